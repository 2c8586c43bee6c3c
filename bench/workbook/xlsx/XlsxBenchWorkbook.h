#pragma once
// A name list workbook for the engine benchmarks, written the way office suites write one.

#include <string>

namespace tallivor::bench {

// Writes a workbook whose active sheet holds `rows` rows: a header, then a name (shared string) in column A
// and a number in column B of every row.
void writeNameListWorkbook(const std::string& path, long long rows);

// Copies a file (to reset the workbook before each cycle).
void copyFile(const std::string& from, const std::string& to);

} // namespace tallivor::bench
