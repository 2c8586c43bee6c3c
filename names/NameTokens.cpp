#include "names/NameTokens.h"
#include "names/Utf16Text.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallivor {

namespace {

struct QuotePair {
    char16_t open;
    std::u16string_view closers;
};

// Quotes as German, French, English and Swiss lists write them, and parentheses and brackets.
constexpr QuotePair quotePairs[] = {
    {u'"', u"\"\u201C\u201D"},     {u'\u201E', u"\u201C\u201D\""}, {u'\u201C', u"\u201D\u201C\""},
    {u'\u201D', u"\u201D"},        {u'\u00AB', u"\u00BB"},          {u'\u00BB', u"\u00AB"},
    {u'\u201A', u"\u2018\u2019"},  {u'\u2018', u"\u2019"},          {u'\u2039', u"\u203A"},
    {u'\u203A', u"\u2039"},        {u'(', u")"},                    {u'[', u"]"},
};

// Parenthesised words that belong to the title before them.
constexpr std::u16string_view titleQualifiers[] = {u"fh", u"tu", u"th", u"univ", u"uni", u"ba", u"dh", u"htl",
                                                   u"hs"};

int quoteKind(char16_t unit)
{
    for (std::size_t kind = 0; kind < std::size(quotePairs); ++kind) {
        if (quotePairs[kind].open == unit) {
            return static_cast<int>(kind);
        }
    }
    return -1;
}

bool isTitleQualifier(std::u16string_view inner)
{
    if (inner.empty() || inner.size() > 6) {
        return false;
    }
    std::u16string key;
    for (const char16_t unit : inner) {
        if (unit != u'.') {
            key += LowerUnit(unit);
        }
    }
    for (const std::u16string_view qualifier : titleQualifiers) {
        if (key == qualifier) {
            return true;
        }
    }
    return false;
}

// Leaves out quoted and parenthesised text. A quote opens only at the start of a word, so that apostrophes
// inside names («O’Brien») stay. Once a kind of quote has found no closer, no later one of that kind looks
// again: the text is scanned a bounded number of times.
std::u16string withoutQuotedText(std::u16string_view text, bool keepQuoted)
{
    std::array<bool, std::size(quotePairs)> unclosed{};
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char16_t unit = text[pos];
        const int kind = quoteKind(unit);
        const bool wordStart = pos == 0 || text[pos - 1] == u' ' || text[pos - 1] == u',' || text[pos - 1] == u';';
        if (kind < 0 || !wordStart) {
            out += unit;
            continue;
        }
        std::size_t close = std::u16string_view::npos;
        if (!unclosed[static_cast<std::size_t>(kind)]) {
            close = text.find_first_of(quotePairs[kind].closers, pos + 1);
            unclosed[static_cast<std::size_t>(kind)] = close == std::u16string_view::npos;
        }
        if (close == std::u16string_view::npos) {
            continue; // a lone opening quote is dropped on its own
        }
        const std::u16string_view inner = text.substr(pos + 1, close - pos - 1);
        if (unit == u'(' && isTitleQualifier(inner)) {
            out.append(text.substr(pos, close - pos + 1));
        } else if (keepQuoted) {
            out.append(inner);
        } else {
            out += u' ';
        }
        pos = close;
    }
    return out;
}

} // namespace

bool IsNameWhiteSpace(char16_t unit)
{
    switch (unit) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020: case 0x0085: case 0x00A0:
    case 0x1680: case 0x180E: case 0x200B: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

std::u16string CollapseWhiteSpace(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const char16_t unit : text) {
        if (IsNameWhiteSpace(unit)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (unit == u'\uFEFF') {
            continue;
        }
        if (pendingSpace) {
            out += u' ';
            pendingSpace = false;
        }
        out += unit;
    }
    return out;
}

bool IsCleanNameText(std::u16string_view cell)
{
    if (cell.empty() || cell.front() == u' ' || cell.back() == u' ') {
        return cell.empty();
    }
    // ASCII by table: 0 needs no cleaning, 1 is the space (clean when single), 2 needs cleaning (control
    // characters, underscore, quote, parenthesis, bracket).
    static constexpr auto asciiKinds = [] {
        std::array<std::uint8_t, 0x80> kinds{};
        for (std::size_t unit = 0; unit < u' '; ++unit) {
            kinds[unit] = 2;
        }
        kinds[u' '] = 1;
        kinds[u'_'] = kinds[u'"'] = kinds[u'('] = kinds[u'['] = 2;
        return kinds;
    }();
    char16_t previous = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Eight units at a time while they are printable ASCII; the first chunk of anything else goes unit by unit.
    for (; i + 8 <= cell.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell.data() + i));
        // Signed compares: units from 0x8000 up count as negative and fail the first one.
        const __m128i ascii =
            _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x1F)), _mm_cmplt_epi16(units, _mm_set1_epi16(0x80)));
        if (_mm_movemask_epi8(ascii) != 0xFFFF) {
            break;
        }
        const __m128i marks = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'_')), _mm_cmpeq_epi16(units, _mm_set1_epi16(u'"'))),
            _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'(')), _mm_cmpeq_epi16(units, _mm_set1_epi16(u'['))));
        if (_mm_movemask_epi8(marks) != 0) {
            return false;
        }
        // Two mask bits per unit: a space right after a space, inside the chunk or across its start.
        const int spaces = _mm_movemask_epi8(_mm_cmpeq_epi16(units, _mm_set1_epi16(u' ')));
        if ((spaces & (spaces << 2)) != 0 || (previous == u' ' && (spaces & 1) != 0)) {
            return false;
        }
        previous = cell[i + 7];
    }
#endif
    for (; i < cell.size(); ++i) {
        const char16_t unit = cell[i];
        if (unit < 0x80) {
            const std::uint8_t kind = asciiKinds[unit];
            if (kind == 2 || (kind == 1 && previous == u' ')) {
                return false;
            }
        } else if (IsNameWhiteSpace(unit) || unit == u'\uFEFF' || quoteKind(unit) >= 0) {
            return false;
        }
        previous = unit;
    }
    return true;
}

std::u16string CleanNameText(std::u16string_view cell, bool keepQuoted)
{
    if (IsCleanNameText(cell)) {
        return std::u16string(cell);
    }
    std::u16string collapsed = CollapseWhiteSpace(cell);
    std::erase(collapsed, u'_');
    return withoutQuotedText(collapsed, keepQuoted);
}

std::size_t CountNameTokens(std::u16string_view cleaned)
{
    return 1 + static_cast<std::size_t>(std::count_if(cleaned.begin(), cleaned.end(), [](char16_t u) {
               return u == u' ' || u == u',' || u == u';';
           }));
}

} // namespace tallivor
