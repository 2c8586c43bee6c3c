#pragma once
// The version answer: its first line, its fields and the comparison of build numbers.

#include <string>
#include <string_view>

namespace tallivor {

// The first line of an answer body (up to the first CR or LF), without a leading UTF-8 byte order mark.
std::string FirstLineOf(std::string_view body);

// The fields of the answer line that the check uses, both trimmed of blanks.
struct VersionAnswer {
    std::string build;   // field 1: the server's build number
    std::string version; // field 2: the server's version text; empty when the line has one field
};

// Splits the answer line at ","; fields after the second are ignored.
VersionAnswer ParseVersionAnswer(std::string_view line);

// Where the server's build stands against the own one.
enum class BuildOrder { Older, Equal, Newer };

// Compares the server's build number with the own one as texts, by UTF-16 code unit, both trimmed of blanks
// first; so "10" is older than "9".
BuildOrder CompareBuildNumbers(std::string_view serverBuild, std::string_view ownBuild);

// The text of the question that offers the update (texts TXT00020 to TXT00023 with both versions).
std::string UpdateOfferMessage(std::string_view ownVersion, std::string_view serverVersion);

} // namespace tallivor
