#pragma once
// The user's own first-name list: a UTF-8 text file of "name<TAB>letter" lines (letter M, F or ?), lines
// starting with # are comments. Its names take precedence over the embedded first-name table. Qt-free.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The file name of the list in the program's data folder.
inline constexpr std::string_view OwnFirstNamesFileName = "eigene-vornamen.txt";

// One name of the list; name in UTF-8 as the user wrote it, letter 'M', 'F' or '?'.
struct OwnFirstName {
    std::string name;
    char letter = '?';

    friend bool operator==(const OwnFirstName&, const OwnFirstName&) = default;
};

// A line of the file that could not be taken, with its number (from 1) and why, in German.
struct OwnFirstNamesProblem {
    std::size_t line = 0;
    std::string reason;

    friend bool operator==(const OwnFirstNamesProblem&, const OwnFirstNamesProblem&) = default;
};

// What a file gave: the names of its good lines in file order, and each broken line.
struct OwnFirstNamesContent {
    std::vector<OwnFirstName> names;
    std::vector<OwnFirstNamesProblem> problems;
};

// Reads the list from a file's bytes. A byte-order mark at the start is skipped; lines end in LF or CR LF;
// blank lines and lines whose first non-blank character is # are skipped. A line without a tab, with an empty
// name, a name with no letter a lookup could use, a letter other than M, F or ? (upper or lower case), or bytes
// that are not UTF-8 is a problem; the other lines are still read.
OwnFirstNamesContent ParseOwnFirstNames(std::string_view bytes);

// The file's bytes for a list: a comment naming the format, then one "name<TAB>letter" line each, LF.
std::string FormatOwnFirstNames(const std::vector<OwnFirstName>& names);

// The outcome of reading a list file.
struct OwnFirstNamesFile {
    OwnFirstNamesContent content;
    bool missing = false; // no file at the path
    std::string error;    // why an existing file could not be read (German), empty otherwise
};

// Reads a list file; a missing file gives an empty list with `missing` set.
OwnFirstNamesFile ReadOwnFirstNamesFile(const std::string& path);

// Writes a list file in one step (temporary file beside it, renamed over it); false with a German message in
// `error` when it fails, the old file then as it was.
bool WriteOwnFirstNamesFile(const std::string& path, const std::vector<OwnFirstName>& names, std::string& error);

// A problem as the user reads it: "PATH, Zeile N: reason".
std::string OwnFirstNamesProblemText(std::string_view path, const OwnFirstNamesProblem& problem);

// The first thing wrong with a file that the batch and the names tool refuse to start with, worded for the
// user: a file that cannot be read, a missing file that was named explicitly, or the first broken line (and how
// many more there are). Empty when the list can be used.
std::string OwnFirstNamesRefusal(const std::string& path, const OwnFirstNamesFile& file, bool namedExplicitly);

// The letter of a gender as written in the list, or 0 for any other text: M, F and ? in either case.
char OwnFirstNameLetter(std::string_view text);

} // namespace tallivor
