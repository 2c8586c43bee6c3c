#pragma once
// Writing the stored format of the first-name table: 33-byte records compressed as LZMA1 with the
// 5-byte header (properties 0x5D, 64 MiB dictionary) and an end-of-stream marker, no size field.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallivor {

// One name with its gender letter ('M', 'F' or '?').
struct FirstNameEntry {
    std::u16string name;
    char letter;
};

// Returns the uncompressed records (key + letter, 33 bytes each) for the entries, in the given order;
// a name whose key occurs earlier is skipped, so no key appears twice.
std::string EncodeFirstNameRecords(const std::vector<FirstNameEntry>& entries);

// Compresses records into the stored block. Deterministic: the same records give the same bytes.
std::vector<std::uint8_t> CompressFirstNameTable(std::string_view records);

} // namespace tallivor
