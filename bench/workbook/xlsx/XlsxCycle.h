#pragma once
// One run over a workbook as the program performs it: read one column, then write seven text cells per row.

#include <string>

namespace tallivor::bench {

// Times of the steps of one cycle, in seconds.
struct CycleTimes {
    double read = 0;  // open read-only, last used row, displayed text of column A, quit
    double write = 0; // open for writing, text format and value of seven cells per row
    double save = 0;  // save and quit
};

// Runs the cycle on the workbook at path; throws with the engine's message on failure.
CycleTimes runCycle(const std::string& path);

} // namespace tallivor::bench
