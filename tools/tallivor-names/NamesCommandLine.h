#pragma once
// The tallivor-names program: names from arguments or standard input, one tab-separated line per name.

#include <iosfwd>
#include <string>
#include <vector>

namespace tallivor {

class FirstNameDatabase;

// Runs the program on the given arguments (without the program name); returns the exit code:
// 0 when every name was analysed, 1 when a name was not valid UTF-8 or (with --columns) had another number of
// fields (its line then has empty fields) or when the own-names file cannot be used (nothing is then analysed),
// 2 for a usage error. With --own-names the file's names are set into `database`.
int RunNamesCommandLine(const std::vector<std::string>& arguments, FirstNameDatabase& database,
                        std::istream& in, std::ostream& out, std::ostream& err);

} // namespace tallivor
