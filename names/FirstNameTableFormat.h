#pragma once
// Writing the stored format of the first-name table: 33-byte records compressed as LZMA1 with the
// 5-byte header (properties 0x5D, 64 MiB dictionary) and an end-of-stream marker, no size field.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallivor {

// Bytes of one record: 32 hexadecimal key digits and the gender letter.
inline constexpr std::size_t FirstNameRecordSize = 33;

// One name with its gender letter ('M', 'F' or '?').
struct FirstNameEntry {
    std::u16string name;
    char letter;
};

// Returns the uncompressed records (key + letter, 33 bytes each) for the entries, in the given order;
// a name whose key occurs earlier is skipped, so no key appears twice, and a name whose normal form is empty
// is skipped, so such words are never found. Throws std::invalid_argument for a letter other than M, F, ?.
std::string EncodeFirstNameRecords(const std::vector<FirstNameEntry>& entries);

// Returns the records of a table stored like the first-name table whose letters are any of `letters`
// (the last-name culture table); otherwise as EncodeFirstNameRecords. Throws std::invalid_argument for
// a letter not in `letters`.
std::string EncodeTableRecords(const std::vector<FirstNameEntry>& entries, std::string_view letters);

// Compresses records into the stored block. Deterministic: the same records give the same bytes.
std::vector<std::uint8_t> CompressFirstNameTable(std::string_view records);

// Decompresses a stored block into its records; returns false on any decoding error or when stop is requested
// (records then empty). Fails with std::bad_alloc when the output cannot be allocated.
bool DecompressFirstNameTable(std::span<const std::uint8_t> block, std::string& records, std::stop_token stop = {});

} // namespace tallivor
