/*
 * Reads and writes CSV file bytes in UTF-8 with or without BOM, UTF-16 in either byte order, or
 * Windows-1252, keeping the text in UTF-8 in between. detectEncoding picks the encoding from a
 * BOM, else from whether the bytes are valid UTF-8. decodeText turns the bytes into UTF-8 and
 * rejects NUL characters. canEncode checks in advance whether text fits the chosen encoding.
 * encodeText produces the bytes, and failures in these calls return false with a German message in
 * error.
 */
#include "workbook/csv/CsvEncoding.h"

#include "workbook/spreadsheet/Utf8.h"

#include <array>
#include <cstdint>

namespace tallivor {

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 controls of the same value, so that every
// byte survives a read and a save unchanged.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Four hex digits inside the BMP, six above it: 0x20AC gives "U+20AC" and 0x1F600 gives
// "U+01F600".
std::string hexCodePoint(char32_t c) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        hex += digits[(c >> shift) & 0xF];
    return "U+" + hex;
}

// For the euro sign this gives the character in quotes followed by " (U+20AC)", used in the
// cannot-save message.
std::string describeCharacter(char32_t c) {
    std::string text = "\"";
    appendUtf8(text, c);
    return text + "\" (" + hexCodePoint(c) + ")";
}

// ASCII and 0xA0..0xFF keep their value as the byte. Otherwise the table index gives the byte:
// U+20AC is at index 0, so 0x80. U+0080 is in neither range and gives -1.
int windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

bool decodeUtf16(std::string_view bytes, bool littleEndian, std::string& utf8, std::string& error) {
    // An odd byte count cannot be whole UTF-16 units.
    if (bytes.size() % 2 != 0) {
        error = "keine Textdatei: der UTF-16-Text endet mitten in einem Zeichen";
        return false;
    }
    utf8.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Bytes 0x41 0x00 give unit 0x0041 in little-endian order and 0x4100 in big-endian order.
        return static_cast<char16_t>(littleEndian ? (second << 8 | first) : (first << 8 | second));
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        char32_t c = unit;
        // i + 3 < size makes sure both bytes of the following unit exist. D83D followed by DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i skips the low unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A lone surrogate stays in the D800..DFFF range and is rejected like NUL. The reported
        // byte offset counts from after the BOM, since decodeText passes the text without it.
        if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) {
            error = "keine Textdatei: " + std::string(c == 0 ? "ein NUL-Zeichen" : "ein zerbrochenes Ersatzzeichenpaar") +
                    " bei Byte " + std::to_string(i);
            return false;
        }
        appendUtf8(utf8, c);
    }
    return true;
}

void appendUtf16(std::string& out, char32_t c, bool littleEndian) {
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>((u >> 8) & 0xFF);
        const char low = static_cast<char>(u & 0xFF);
        if (littleEndian)
            out += low, out += high;
        else
            out += high, out += low;
    };
    // Above the BMP a pair is written: U+1F600 becomes 0x0F600 after the subtraction, then D83D
    // and DE00.
    if (c < 0x10000) {
        unit(c);
    } else {
        c -= 0x10000;
        unit(0xD800 + (c >> 10));
        unit(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8Bom:
        return "UTF-8 with byte order mark";
    case TextEncoding::Utf16LittleEndian:
        return "UTF-16LE";
    case TextEncoding::Utf16BigEndian:
        return "UTF-16BE";
    case TextEncoding::Windows1252:
        return "Windows-1252";
    }
    // Only reached for a value outside the listed enumerators.
    return "";
}

TextEncoding detectEncoding(std::string_view bytes) {
    // BOMs are checked before UTF-8 validity. UTF-16 without a BOM is therefore never detected and
    // falls to one of the two byte encodings.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    if (bytes.starts_with("\xFF\xFE"))
        return TextEncoding::Utf16LittleEndian;
    if (bytes.starts_with("\xFE\xFF"))
        return TextEncoding::Utf16BigEndian;
    // Windows-1252 is the fallback because every byte sequence decodes in it.
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

bool decodeText(std::string_view bytes, TextEncoding encoding, std::string& utf8, std::string& error) {
    utf8.clear();
    switch (encoding) {
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        // substr(2) drops the BOM, so this encoding expects the bytes that detectEncoding found it
        // in.
        return decodeUtf16(bytes.substr(2), encoding == TextEncoding::Utf16LittleEndian, utf8, error);
    case TextEncoding::Utf8Bom:
        // Utf8Bom expects the three BOM bytes to be present.
        bytes.remove_prefix(3);
        [[fallthrough]];
    case TextEncoding::Utf8:
        if (!isValidUtf8(bytes)) {
            error = "keine Textdatei: die Bytes sind kein gültiges UTF-8";
            return false;
        }
        utf8.assign(bytes);
        break;
    case TextEncoding::Windows1252:
        utf8.reserve(bytes.size() + bytes.size() / 8);
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            // Only 0x80..0x9F go through the table: byte 0x80 becomes U+20AC, and every other byte
            // becomes the code point of the same value.
            appendUtf8(utf8, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b);
        }
        break;
    }
    // Catches 0x00 bytes from the UTF-8 and Windows-1252 branches, which pass them through. utf8
    // is cleared so the caller never keeps partial text.
    if (const auto nul = utf8.find('\0'); nul != std::string::npos) {
        error = "keine Textdatei: sie enthält NUL-Bytes";
        utf8.clear();
        return false;
    }
    return true;
}

bool canEncode(std::string_view utf8, TextEncoding encoding, std::string& error) {
    // Only Windows-1252 has characters it cannot store; the other encodings cover every code
    // point.
    if (encoding != TextEncoding::Windows1252)
        return true;
    std::size_t position = 0;
    char32_t c = 0;
    while (position < utf8.size()) {
        if (!decodeUtf8(utf8, position, c)) {
            error = "der Text ist kein gültiges UTF-8";
            return false;
        }
        if (windows1252Byte(c) < 0) {
            error = describeCharacter(c) + " lässt sich in der Kodierung der Datei nicht speichern: " +
                    encodingName(encoding);
            return false;
        }
    }
    return true;
}

// On failure, bytes keeps whatever was written before the offending character.
bool encodeText(std::string_view utf8, TextEncoding encoding, std::string& bytes, std::string& error) {
    bytes.clear();
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        bytes = "\xEF\xBB\xBF";
        [[fallthrough]];
    case TextEncoding::Utf8:
        // UTF-8 output copies the text without checking it, unlike the other branches.
        bytes.append(utf8);
        return true;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian: {
        const bool little = encoding == TextEncoding::Utf16LittleEndian;
        bytes.reserve(utf8.size() * 2 + 2);
        // The BOM is always written (FF FE or FE FF), so detectEncoding finds the byte order again
        // on the next read.
        appendUtf16(bytes, 0xFEFF, little);
        std::size_t position = 0;
        char32_t c = 0;
        while (position < utf8.size()) {
            if (!decodeUtf8(utf8, position, c)) {
                error = "der Text ist kein gültiges UTF-8";
                return false;
            }
            appendUtf16(bytes, c, little);
        }
        return true;
    }
    case TextEncoding::Windows1252: {
        bytes.reserve(utf8.size());
        std::size_t position = 0;
        char32_t c = 0;
        while (position < utf8.size()) {
            // ASCII bytes are copied directly without decoding.
            if (static_cast<unsigned char>(utf8[position]) < 0x80) {
                bytes += utf8[position++];
                continue;
            }
            if (!decodeUtf8(utf8, position, c)) {
                error = "der Text ist kein gültiges UTF-8";
                return false;
            }
            const int byte = windows1252Byte(c);
            if (byte < 0) {
                error = describeCharacter(c) + " lässt sich in der Kodierung der Datei nicht speichern: " + encodingName(encoding);
                return false;
            }
            bytes += static_cast<char>(byte);
        }
        return true;
    }
    }
    // Only reached for a value outside the enumerators; error is left unset then.
    return false;
}

} // namespace tallivor
