#pragma once
// The first-name table as the program carries it: the stored block decoded once when the program is built,
// its records sorted by digest behind a directory of 65,536 buckets, so that a lookup reads a few bytes
// of it in place and nothing has to be decoded when the program starts.

#include "names/LookupDigest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tallivor {

// Returns the index of decoded records (33 bytes each: 32 key digits and the letter). As when records are
// stored in the map, a later record with the same key replaces the earlier one and a key that is not 32
// upper-case hex digits, or the letter 0, is left out; `recordCount` is what loading reports (every complete
// record). Throws std::bad_alloc when memory runs out.
std::vector<std::uint8_t> BuildFirstNameIndex(std::string_view records);

// A read-only view of an index held elsewhere (the program's data).
class FirstNameIndexView {
public:
    // The empty index.
    FirstNameIndexView() = default;

    // Checks the layout of `bytes` and views them; returns false (and views nothing) for a damaged index.
    bool attach(std::span<const std::uint8_t> bytes);

    // Returns the letter stored under a digest, if any.
    std::optional<char> find(const LookupDigestBytes& digest) const;

    // Number of distinct keys.
    std::size_t size() const { return m_count; }

    // Number of records the index was built from (what loading reports).
    std::size_t recordCount() const { return m_recordCount; }

private:
    const std::uint32_t* m_buckets = nullptr; // bucket b holds entries [m_buckets[b], m_buckets[b + 1])
    const std::uint8_t* m_digests = nullptr;  // 16 bytes per entry, sorted
    const std::uint8_t* m_letters = nullptr;  // one letter per entry
    std::size_t m_count = 0;
    std::size_t m_recordCount = 0;
};

} // namespace tallivor
