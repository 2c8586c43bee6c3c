/*
 * Produces a cell's display text. format resolves the code from the workbook or the built-in
 * table, splits it at ';' and picks a section by the value's sign; formatSection then tokenises
 * that section for the date, fraction or number renderer. Non-finite values give a fixed error
 * text. Whatever cannot be shown falls back to general, the General form of at most 11 characters
 * besides the sign.
 */
#include "workbook/spreadsheet/NumberFormatter.h"

#include "workbook/spreadsheet/NumberFormatTokens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tallivor {

namespace {

// The sections of a format code, split at ";" outside quotes, escapes and brackets.
std::vector<std::string_view> splitSections(std::string_view code) {
    // Always yields at least one entry: "0;" gives "0" and an empty section, and a ';' inside
    // quotes or brackets, or right after '\\', '_' or '*', does not split.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (bracket) {
            bracket = c != ']';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracket = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == ';') {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(code.substr(start));
    return sections;
}

bool isGeneralCode(std::string_view code) {
    // Only the bare word counts, in any case, with | 0x20 folding ASCII capitals; "General" within
    // a longer code is left to the tokenizer.
    if (code.size() != 7)
        return false;
    constexpr std::string_view general = "general";
    for (std::size_t i = 0; i < 7; ++i)
        if ((code[i] | 0x20) != general[i])
            return false;
    return true;
}

} // namespace

std::string NumberFormatter::format(double value, int numberFormatId, std::string_view code, bool date1904) const {
    if (!std::isfinite(value))
        return "#ZAHL!";
    if (code.empty())
        code = builtinFormatCode(numberFormatId, m_conventions);
    if (code.empty() || isGeneralCode(code) || code == "@")
        return general(value);

    const std::vector<std::string_view> sections = splitSections(code);
    std::string_view section = sections[0];
    bool negativeSign = value < 0;
    if (sections.size() > 4)
        return general(value);
    // A negative value with its own section loses the '-', which that section shows itself: -5
    // under "0;(0)" gives (5). An empty chosen section gives empty text, so "0;;" hides negatives
    // and zeros.
    if (value < 0 && sections.size() >= 2) {
        section = sections[1];
        negativeSign = false;
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    std::string out;
    if (!formatSection(std::fabs(value), section, negativeSign, date1904, out))
        return general(value);
    return out;
}

bool NumberFormatter::formatSection(double magnitude, std::string_view section, bool negativeSign, bool date1904,
                                    std::string& out) const {
    FormatTokens tokens;
    if (!tokenizeFormatSection(section, tokens))
        return false;
    if (tokens.isDate)
        return renderDateTime(negativeSign ? -magnitude : magnitude, tokens, date1904, m_conventions, out);
    if (tokens.isFraction)
        return renderFraction(magnitude, negativeSign, tokens, out);
    return renderNumber(magnitude, negativeSign, tokens, *this, out);
}

bool NumberFormatter::isDateFormat(int numberFormatId, std::string_view code) const {
    if (code.empty())
        code = builtinFormatCode(numberFormatId, m_conventions);
    if (code.empty() || isGeneralCode(code))
        return false;
    FormatTokens tokens;
    // Only the first section decides, and a first section that fails to tokenise counts as no
    // date.
    return tokenizeFormatSection(splitSections(code)[0], tokens) && tokens.isDate;
}

std::string NumberFormatter::general(double value) const {
    if (!std::isfinite(value))
        return "#ZAHL!";
    if (value == 0)
        return "0";
    // Displayed width of the General format, the sign not counted.
    constexpr int width = 11;
    std::string out = value < 0 ? "-" : "";
    const double magnitude = std::fabs(value);
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // log10 can be off by one right at powers of ten; the 15-digit rounding decides.
    if (std::pow(10.0, exponent + 1) <= magnitude)
        ++exponent;

    // Fixed form covers exponents -5 to 10, and the decimals leave room for the integer digits and
    // the separator. 1234.5678901234 gets 6, rounds to 1234.567890 and shows as 1234,56789;
    // 0.000012345 gets 9 and shows in full.
    if (exponent >= -5 && exponent < width) {
        const int decimals = exponent >= 0 ? std::max(width - (exponent + 1) - 1, 0) : width - 2;
        const DecimalDigits digits = roundDecimal(magnitude, decimals);
        std::string fraction = digits.fractionDigits;
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        const std::string integer = digits.integerDigits.empty() ? "0" : digits.integerDigits;
        // Rounding can push past 11 digits, as 99999999999.6 becomes 100000000000, which then
        // takes the exponent form.
        if (static_cast<int>(integer.size()) <= width && (integer != "0" || !fraction.empty())) {
            out += integer;
            if (!fraction.empty())
                out += m_conventions.decimalSeparator + fraction;
            return out;
        }
    }

    // Exponent form: one digit, the separator, as many decimals as fit beside "E+XX". The mantissa comes
    // from the C library, so that subnormal numbers need no power of ten that underflows.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    double reduced = std::strtod(buffer, nullptr); // 15 significant digits, as elsewhere
    if (!std::isfinite(reduced))
        reduced = magnitude; // the largest doubles round up beyond the range
    // Five decimals fit beside a two-digit exponent and four beside a three-digit one:
    // 123456789012 prints as 1.23457e+11 and shows as 1,23457E+11.
    const int decimals = width - 2 - (2 + (std::abs(exponent) >= 99 ? 3 : 2));
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, reduced);
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    std::string fraction = text.substr(std::min<std::size_t>(2, e), e - std::min<std::size_t>(2, e));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    out += text[0];
    if (!fraction.empty())
        out += m_conventions.decimalSeparator + fraction;
    // The exponent is read from the printed text, so any rounding carry is included, and it pads
    // to two digits.
    const int shown = std::atoi(text.c_str() + e + 1);
    out += shown < 0 ? "E-" : "E+";
    std::string exponentText = std::to_string(std::abs(shown));
    if (exponentText.size() < 2)
        exponentText = "0" + exponentText;
    out += exponentText;
    return out;
}

} // namespace tallivor
