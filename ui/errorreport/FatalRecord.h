#pragma once
// The failure record that a crashed process hands to its report process on the command line:
// "<pid>:<code>:<pc>:<return address>,<return address>,..." with the numbers after the pid in hexadecimal.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tallivor {

// What the crashed process knew about its failure.
struct FailureRecord {
    pid_t pid = 0;
    std::uint32_t code = 0;
    std::uintptr_t programCounter = 0;              // the failing instruction
    std::vector<std::uintptr_t> returnAddresses;    // the callers, innermost first
};

// Writes the record into buffer (async-signal-safe, no allocation); return addresses that do not fit are left
// out. Returns false when not even the fixed part fits.
bool EncodeFailureRecord(char* buffer, std::size_t size, pid_t pid, std::uint32_t code,
                         std::uintptr_t programCounter, const std::uintptr_t* returnAddresses,
                         std::size_t count) noexcept;

// Reads a record; nothing for a text that is not one.
std::optional<FailureRecord> DecodeFailureRecord(std::string_view text);

} // namespace tallivor
