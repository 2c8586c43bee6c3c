#include "names/Utf8.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallivor {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Writes one code point as UTF-16 at `p`; returns the position after it.
char16_t* encodeUtf16(char32_t c, char16_t* p)
{
    if (c < 0x10000) {
        *p++ = static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        *p++ = static_cast<char16_t>(0xD800 + (c >> 10));
        *p++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    return p;
}

// Writes one code point as UTF-8 at `p`; returns the position after it.
char* encodeUtf8(char32_t c, char* p)
{
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8, bool* ok)
{
    std::u16string out;
    const bool valid = Utf8ToUtf16Into(utf8, out);
    if (ok) {
        *ok = valid;
    }
    return out;
}

bool Utf8ToUtf16Into(std::string_view utf8, std::u16string& out)
{
    out.clear();
    const std::size_t n = utf8.size();
    // No text takes more UTF-16 units than it has UTF-8 bytes: the units are written straight into room for
    // that many, and the rest is cut off at the end.
    out.resize(n);
    char16_t* w = out.data();
    // Most names are ASCII through and through: one unit per byte, eight at a time while there are eight.
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8, w += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(utf8.data() + i));
        if (_mm_movemask_epi8(bytes) != 0) {
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    }
#endif
    for (; i < n && static_cast<std::uint8_t>(utf8[i]) < 0x80; ++i) {
        *w++ = static_cast<char16_t>(utf8[i]);
    }
    if (i == n) {
        return true;
    }
    bool valid = true;
    while (i < n) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            *w++ = lead;
            ++i;
            continue;
        }
        int trail = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            c = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            c = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            c = lead & 0x07;
            minimum = 0x10000;
        } else {
            valid = false;
            *w++ = static_cast<char16_t>(replacementCharacter);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 0; k < trail; ++k, ++j) {
            if (j >= n || (static_cast<std::uint8_t>(utf8[j]) & 0xC0) != 0x80) {
                complete = false;
                break;
            }
            c = (c << 6) | (static_cast<std::uint8_t>(utf8[j]) & 0x3F);
        }
        if (!complete || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // One replacement per maximal bad prefix; resynchronise on the next byte that is not a trail byte.
            valid = false;
            *w++ = static_cast<char16_t>(replacementCharacter);
            i = j;
            continue;
        }
        w = encodeUtf16(c, w);
        i = j;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return valid;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    AppendUtf8(utf16, out);
    return out;
}

char* EncodeUtf8(std::u16string_view utf16, char* p)
{
    const std::size_t n = utf16.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Four ASCII units at a time: names are mostly ASCII.
        while (i + 4 <= n && (utf16[i] | utf16[i + 1] | utf16[i + 2] | utf16[i + 3]) < 0x80) {
            p[0] = static_cast<char>(utf16[i]);
            p[1] = static_cast<char>(utf16[i + 1]);
            p[2] = static_cast<char>(utf16[i + 2]);
            p[3] = static_cast<char>(utf16[i + 3]);
            p += 4;
            i += 4;
        }
        if (i == n) {
            break;
        }
        char32_t c = utf16[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacementCharacter;
        }
        p = encodeUtf8(c, p);
    }
    return p;
}

void AppendUtf8(std::u16string_view utf16, std::string& out)
{
    // Encoded into a buffer on the stack and appended in one piece: a push_back per byte costs more than the
    // encoding. Pieces of a long text end between two units of a pair only where the text itself does.
    char local[384];
    std::size_t begin = 0;
    while (begin < utf16.size()) {
        std::size_t end = std::min(utf16.size(), begin + sizeof local / 3 - 1);
        if (end < utf16.size() && utf16[end - 1] >= 0xD800 && utf16[end - 1] <= 0xDBFF && utf16[end] >= 0xDC00 &&
            utf16[end] <= 0xDFFF) {
            ++end;
        }
        const char* written = EncodeUtf8(utf16.substr(begin, end - begin), local);
        out.append(local, static_cast<std::size_t>(written - local));
        begin = end;
    }
}

} // namespace tallivor
