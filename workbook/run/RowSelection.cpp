#include "workbook/run/RowSelection.h"

#include <limits>
#include <string>

namespace tallivor {

namespace {

// The leading decimal digits of a text; anything after them is ignored, and a text without them reads as 0.
// Numbers beyond the 32-bit range saturate rather than wrap, so a typed huge row number still means "far down".
std::int32_t leadingNumber(std::string_view text)
{
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

RowRange parseField(std::string_view field)
{
    const auto firstDash = field.find('-');
    if (firstDash == std::string_view::npos) {
        const auto number = leadingNumber(field);
        return {number, number};
    }
    const auto rest = field.substr(firstDash + 1);
    // Text after a second dash is ignored: "2-4-9" is the range 2 to 4.
    const auto high = rest.substr(0, rest.find('-'));
    // Nothing after the dash leaves the range open: "3-" runs to the last row.
    if (high.empty())
        return {leadingNumber(field.substr(0, firstDash)), std::numeric_limits<std::int32_t>::max()};
    return {leadingNumber(field.substr(0, firstDash)), leadingNumber(high)};
}

} // namespace

RowSelection RowSelection::parse(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ')
            compact.push_back(c);
    }

    RowSelection selection;
    if (compact.empty())
        return selection;

    std::string_view rest = compact;
    while (true) {
        const auto comma = rest.find(',');
        selection.m_ranges.push_back(parseField(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return selection;
}

bool RowSelection::selects(long long row) const
{
    if (m_ranges.empty())
        return true;
    for (const auto& range : m_ranges) {
        if (range.low <= row && row <= range.high)
            return true;
    }
    return false;
}

} // namespace tallivor
