/*
 * Writes and reads the failure record text without allocating on the writing side. The encoder
 * appends into a caller buffer with std::to_chars. The decoder consumes a string_view with
 * std::from_chars. For example, pid 1234, code 0xC0000005, pc 0x401000 and returns 0x402010 and
 * 0x403020 encode as "1234:c0000005:401000:402010,403020". Decoding that text gives the same
 * values back.
 */
#include "ui/errorreport/FatalRecord.h"

#include <charconv>

namespace tallivor {

namespace {

// Appends text to the buffer at position; false when it does not fit (with room for the terminating zero).
bool append(char* buffer, std::size_t size, std::size_t& position, const char* begin, const char* end) noexcept
{
    const auto length = static_cast<std::size_t>(end - begin);
    // The +1 keeps room for the terminating zero. With size 8, position 5 and length 3, 9 > 8
    // gives false and leaves the buffer untouched.
    if (position + length + 1 > size)
        return false;
    for (const char* c = begin; c != end; ++c)
        buffer[position++] = *c;
    buffer[position] = '\0';
    return true;
}

bool appendSeparator(char* buffer, std::size_t size, std::size_t& position, char separator) noexcept
{
    return append(buffer, size, position, &separator, &separator + 1);
}

bool appendNumber(char* buffer, std::size_t size, std::size_t& position, std::uintmax_t value, int base,
                  char separator) noexcept
{
    // Enough for a separator plus the 20 decimal digits of the largest 64-bit value.
    char digits[32];
    char* end = digits;
    // A separator of '\0' means no separator is written.
    if (separator != '\0')
        *end++ = separator;
    end = std::to_chars(end, digits + sizeof digits, value, base).ptr;
    return append(buffer, size, position, digits, end);
}

template <typename Number>
bool readNumber(std::string_view& text, Number& value, int base)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Rejects text with no digits at the front (a leading "+", a space or "0x") and values too
    // large for Number. "0x10" fails, because from_chars reads 0 and stops at 'x'.
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool readSeparator(std::string_view& text, char separator)
{
    if (text.empty() || text.front() != separator)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

bool EncodeFailureRecord(char* buffer, std::size_t size, pid_t pid, std::uint32_t code,
                         std::uintptr_t programCounter, const std::uintptr_t* returnAddresses,
                         std::size_t count) noexcept
{
    std::size_t position = 0;
    if (size == 0)
        return false;
    buffer[0] = '\0';
    if (!appendNumber(buffer, size, position, static_cast<std::uintmax_t>(pid), 10, '\0')
        || !appendNumber(buffer, size, position, code, 16, ':')
        || !appendNumber(buffer, size, position, programCounter, 16, ':')
        || !appendSeparator(buffer, size, position, ':'))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        // The first address that does not fit ends the list. Later ones are dropped, yet the
        // record still counts as written.
        if (!appendNumber(buffer, size, position, returnAddresses[i], 16, i == 0 ? '\0' : ','))
            break;
    }
    return true;
}

std::optional<FailureRecord> DecodeFailureRecord(std::string_view text)
{
    FailureRecord record;
    long long pid = 0;
    // The pid is read as long long so that zero or a negative value is rejected before the
    // narrowing to pid_t. The colon after the pc is required even with no return addresses:
    // "1:5:10:" decodes with an empty list.
    if (!readNumber(text, pid, 10) || pid <= 0 || !readSeparator(text, ':') || !readNumber(text, record.code, 16)
        || !readSeparator(text, ':') || !readNumber(text, record.programCounter, 16) || !readSeparator(text, ':'))
        return std::nullopt;
    record.pid = static_cast<pid_t>(pid);
    while (!text.empty()) {
        std::uintptr_t address = 0;
        // The first address needs no comma, and every later one does. A trailing comma fails,
        // because the number after it is missing.
        if (!record.returnAddresses.empty() && !readSeparator(text, ','))
            return std::nullopt;
        if (!readNumber(text, address, 16))
            return std::nullopt;
        record.returnAddresses.push_back(address);
    }
    return record;
}

} // namespace tallivor
