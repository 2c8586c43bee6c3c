#pragma once
// The first-name map: lookup keys (upper-case hex MD5 of the normal form) to gender letters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// Returns the normal form of a word: NFD, only ASCII letters and white space kept, spaces trimmed, upper case.
// A word whose decomposed form does not fit into 99 UTF-16 units gives the empty text.
std::u16string NormalizeForLookup(std::u16string_view word);

// Returns the 32-character lookup key of a word: upper-case hex MD5 of its normal form as UTF-16LE.
std::string LookupKey(std::u16string_view word);

struct OwnFirstName;

// Where the letter of a first name came from.
enum class FirstNameSource { OwnList, Table };

// A first name's letter with its source.
struct FoundFirstName {
    char letter = 0;
    FirstNameSource source = FirstNameSource::Table;
};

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
    // every complete record decoded. A decoding error or a stop request leaves the map unchanged and reports
    // 0 records.
    FirstNameLoadResult load(std::span<const std::uint8_t> block, std::stop_token stop = {});

    // Views a first-name index (the table as the program carries it) beside the map; records is the count the
    // index was built from. A damaged index views nothing and reports 0 records. The bytes must outlive this.
    FirstNameLoadResult attachIndex(std::span<const std::uint8_t> index);

    // Stores one record; a later record with the same key replaces the earlier one. A key that is not
    // 32 upper-case hex digits, or the letter 0, is ignored: no lookup key could ever equal it.
    void insert(std::string_view key, char letter);

    // Returns the letter stored under a lookup key, if any.
    std::optional<char> findKey(std::string_view key) const;

    // FindFirstName: the whole word, then for a hyphenated word the part before the first hyphen.
    std::optional<char> FindFirstName(std::u16string_view word) const;

    // FindFirstName, telling also whether the user's own names or the table answered.
    std::optional<FoundFirstName> FindFirstNameWithSource(std::u16string_view word) const;

    // Puts the user's own names before the table: a word whose lookup key is one of theirs gets their letter,
    // whatever the table holds. Replaces the own names set before; a later name with the same key wins. Not while
    // another thread looks up.
    void setOwnFirstNames(const std::vector<OwnFirstName>& names);

    // Number of distinct own names.
    std::size_t ownSize() const;

    // Number of keys in the map and the attached index.
    std::size_t size() const;

    // Bytes the map holds on the heap.
    std::size_t memoryUsage() const;

    // Attaches the last-name culture table (see LastNameCulture.h) that the full-name analysis consults.
    void setLastNameCultures(FirstNameDatabase cultures);

    // Returns a number that no other content of any table had: answers worked out from this table may be
    // remembered under it, as it changes whenever the content changes.
    std::uint64_t contentVersion() const;

    // Returns the attached last-name culture table, or nullptr when none is attached.
    const FirstNameDatabase* lastNameCultures() const;

private:
    // FindFirstName with ownMark set on an answer of the own names.
    std::optional<char> findMarked(std::u16string_view word) const;

    // Returns the letter stored under the key of the whole word; remembers recent answers.
    std::optional<char> findWholeWord(std::u16string_view word) const;

    struct Impl;
    Impl* m_impl;
};

// Returns the stored first-name table (the compressed block).
std::span<const std::uint8_t> EmbeddedFirstNameTable();

// Returns the last-name culture table carried inside the program.
std::span<const std::uint8_t> EmbeddedLastNameCultureTable();

// Returns the first-name index the program carries: the stored table decoded when the program was built.
std::span<const std::uint8_t> EmbeddedFirstNameIndex();

// Returns the last-name culture index the program carries, made from its stored table in the same way.
std::span<const std::uint8_t> EmbeddedLastNameCultureIndex();

// Loads the embedded table into a database (LoadFirstNameDatabase without the status field): attaches the
// embedded indexes of the first names and of the last-name cultures, so nothing is decoded and the cost does
// not grow with the tables; the result counts the first-name records only. A stop request leaves the culture
// table out (the program is ending).
FirstNameLoadResult LoadFirstNameDatabase(FirstNameDatabase& database, std::stop_token stop = {});

} // namespace tallivor
