#pragma once
// Reading the tab-separated name lists of the generator: the merged names and the check list.

#include "names/FirstNameTableFormat.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor::firstnames {

// One name of the check list with the letter it must get.
struct CheckedName {
    std::string name; // UTF-8, as written in the list
    char expected; // 'M', 'F', '?', or '-' for a word that must not be found
};

// Reads name<TAB>letter lines (UTF-8; empty lines and lines starting with '#' skipped).
// Throws std::runtime_error naming the file and line for unreadable files, malformed lines, invalid
// UTF-8 and letters other than those in `letters`.
std::vector<FirstNameEntry> ReadNameList(const std::filesystem::path& path, std::string_view letters = "MF?");

// Reads the check list, in the same format as the name list; the letter '-' marks a word the table must
// not know (a family name).
std::vector<CheckedName> ReadCheckList(const std::filesystem::path& path);

} // namespace tallivor::firstnames
