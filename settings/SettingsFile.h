#pragma once
// The settings file format shared by the main settings file, the system settings file and configuration files:
// "key = value" lines, read tolerantly and written as UTF-8 with a byte-order mark and CR LF. Qt-free.

#include <string>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tallivor {

// Keys with their values in the order they are written.
using SettingsEntries = std::vector<std::pair<std::string, std::string>>;

// The values of one settings file as the program sees them: only the keys ahead of the first group line,
// keys matched without regard to letter case, and of two equal keys the first one.
class SettingsFile {
public:
    // Reads a settings file; a missing, unreadable or oversized file gives no values, so every read yields its
    // default. When problem is given, it receives why an existing file could not be read (empty otherwise).
    static SettingsFile read(const std::string& path, std::string* problem = nullptr);

    // Reads settings from a file's bytes: UTF-8 after a byte-order mark, Latin-1 without one.
    static SettingsFile parse(std::string_view bytes);

    // True when the key has a line of its own (letter case ignored).
    bool contains(std::string_view key) const;

    // The key's value (UTF-8, blanks and tabs around it removed), or the fallback when the key is missing.
    std::string text(std::string_view key, std::string_view fallback = {}) const;

    // The leading decimal number of the key's value (0 when the value does not start with one), or the
    // fallback when the key is missing.
    int integer(std::string_view key, int fallback = 0) const;

    // The keys and values seen, in file order, keys as written.
    const SettingsEntries& entries() const { return m_entries; }

private:
    const std::string* find(std::string_view key) const;

    SettingsEntries m_entries;
    // Entry positions by key with ASCII letters in lower case, so that a lookup does not scan every entry.
    std::unordered_map<std::string, std::size_t> m_positions;
};

// Settings and configuration files hold a few dozen short lines; anything larger than this is not one of them and
// is refused rather than read.
inline constexpr std::size_t MaximumSettingsFileSize = 4 * 1024 * 1024;

// True when two keys are equal apart from the letter case of ASCII letters (how settings keys are matched).
bool SettingsKeysMatch(std::string_view a, std::string_view b);

// The integer a value text stands for: an optional "+" or "-" directly followed by decimal digits; anything
// else reads as 0. Digits stop at the first other character; values beyond the int range are clamped.
int ParseSettingsInteger(std::string_view value);

// The bytes of a settings file: EF BB BF, CR LF, then "key = value" CR LF for each entry in order.
std::string FormatSettingsFile(const SettingsEntries& entries);

// Writes a settings file through a temporary file beside it that is flushed, synced and renamed over it.
// Returns false (and a message in error, if given) on failure; the old file is then left as it was.
bool WriteSettingsFile(const std::string& path, const SettingsEntries& entries, std::string* error = nullptr);

// Copies a regular file over another one through a temporary file beside the target (applying or saving a
// configuration). Returns false (with a message) on failure, leaving the target as it was.
bool CopySettingsFile(const std::string& from, const std::string& to, std::string* error = nullptr);

// Replaces a file's content atomically: temporary file beside it, flushed, synced, renamed over it.
// Returns false (with a message) on failure; the old file stays intact and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

} // namespace tallivor
