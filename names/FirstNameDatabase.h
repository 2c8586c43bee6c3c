#pragma once
// The first-name map: lookup keys (upper-case hex MD5 of the normal form) to gender letters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tallivor {

// Returns the normal form of a word: NFD, only ASCII letters and white space kept, spaces trimmed, upper case.
// A word whose decomposed form does not fit into 99 UTF-16 units gives the empty text.
std::u16string NormalizeForLookup(std::u16string_view word);

// Returns the 32-character lookup key of a word: upper-case hex MD5 of its normal form as UTF-16LE.
std::string LookupKey(std::u16string_view word);

// The outcome of loading a stored table.
struct FirstNameLoadResult {
    std::size_t records = 0;       // records stored in the map
    bool allocationFailed = false; // the output buffer could not be allocated
};

class FirstNameDatabase {
public:
    FirstNameDatabase();
    ~FirstNameDatabase();
    FirstNameDatabase(FirstNameDatabase&&) noexcept;
    FirstNameDatabase& operator=(FirstNameDatabase&&) noexcept;

    // Decodes a stored block (LZMA1 with the 5-byte header, 33-byte records) into the map; records counts
    // every complete record decoded. A decoding error leaves the map unchanged and reports 0 records.
    FirstNameLoadResult load(std::span<const std::uint8_t> block);

    // Stores one record; a later record with the same key replaces the earlier one. A key that is not
    // 32 upper-case hex digits, or the letter 0, is ignored: no lookup key could ever equal it.
    void insert(std::string_view key, char letter);

    // Returns the letter stored under a lookup key, if any.
    std::optional<char> findKey(std::string_view key) const;

    // FindFirstName: the whole word, then for a hyphenated word the part before the first hyphen.
    std::optional<char> FindFirstName(std::u16string_view word) const;

    // Number of records in the map.
    std::size_t size() const;

    // Bytes the map holds on the heap.
    std::size_t memoryUsage() const;

    // Attaches the last-name culture table (see LastNameCulture.h) that the full-name analysis consults.
    void setLastNameCultures(FirstNameDatabase cultures);

    // Returns the attached last-name culture table, or nullptr when none is attached.
    const FirstNameDatabase* lastNameCultures() const;

private:
    struct Impl;
    Impl* m_impl;
};

// Returns the first-name table carried inside the program.
std::span<const std::uint8_t> EmbeddedFirstNameTable();

// Returns the last-name culture table carried inside the program.
std::span<const std::uint8_t> EmbeddedLastNameCultureTable();

// Loads the embedded table into a database (LoadFirstNameDatabase without the status field) and attaches
// the embedded last-name culture table; the result counts the first-name records only.
FirstNameLoadResult LoadFirstNameDatabase(FirstNameDatabase& database);

} // namespace tallivor
