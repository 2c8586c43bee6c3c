#pragma once
// The displayed text of a number: the number format of its cell applied as a spreadsheet application shows it.

#include <array>
#include <string>
#include <string_view>

namespace tallivor {

// How numbers, truth values and dates are shown: the display language of the application.
struct DisplayConventions {
    std::string decimalSeparator;
    std::string thousandsSeparator;
    std::string trueText;
    std::string falseText;
    std::string shortDateCode; // what number format 14 shows
    std::string dateTimeCode;  // what number format 22 shows
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> monthAbbreviations;
    std::array<std::string, 7> dayNames; // Sunday first
    std::array<std::string, 7> dayAbbreviations;
    std::string am;
    std::string pm;
};

// German display, as the program's users see their workbooks: 1.234,5; WAHR/FALSCH; 13.12.2026; Dezember.
const DisplayConventions& germanDisplay();

// The format code of a built-in number format id; empty for General and for ids without a fixed code.
std::string_view builtinFormatCode(int numberFormatId, const DisplayConventions& conventions);

// Digits of a number rounded to a number of decimals after reducing it to 15 significant digits, as
// spreadsheet applications do (so 2.675 rounds to 2.68).
struct DecimalDigits {
    std::string integerDigits;  // without leading zeros; empty for 0
    std::string fractionDigits; // exactly the requested number of decimals
};
DecimalDigits roundDecimal(double magnitude, int decimals);

// Applies number formats to cell values.
class NumberFormatter {
public:
    // A formatter for these display conventions.
    explicit NumberFormatter(const DisplayConventions& conventions = germanDisplay()) : m_conventions(conventions) {}

    // The displayed text of a number under a cell's number format: code when the workbook defines one,
    // else the built-in format numberFormatId. Anything that cannot be shown falls back to General.
    std::string format(double value, int numberFormatId, std::string_view code, bool date1904) const;

    // The General format: at most 11 characters besides the sign, switching to exponent form when needed.
    std::string general(double value) const;

    // The display conventions in use.
    const DisplayConventions& conventions() const { return m_conventions; }

private:
    bool formatSection(double value, std::string_view section, bool negativeSign, bool date1904,
                       std::string& out) const;

    const DisplayConventions& m_conventions;
};

} // namespace tallivor
