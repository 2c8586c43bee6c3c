#pragma once
// Name lists for the format benchmark, written the way their usual producers write them.

#include <string>

namespace tallivor::bench {

// A semicolon list in UTF-8 with byte order mark and CRLF, as a German spreadsheet export: a header, then a
// name in column A and a number in column B of every row.
void writeNameListCsv(const std::string& path, long long rows);

// An OpenDocument spreadsheet with the same cells, with the declared columns, styles and trailing run of empty
// rows an office suite writes.
void writeNameListOds(const std::string& path, long long rows);

} // namespace tallivor::bench
