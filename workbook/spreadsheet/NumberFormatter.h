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
    std::string dateSeparator; // what a "/" in a date format shows
    std::string shortDateCode; // what number format 14 shows
    std::string dateTimeCode;  // what number format 22 shows
    std::string dayMonthYearCode; // what number format 15 shows
    std::string dayMonthCode;     // what number format 16 shows
    std::string monthYearCode;    // what number format 17 shows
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

// The serial date of an ISO 8601 date or date and time ("2024-03-01", "2024-03-01T13:05:00.000Z"); a zone
// suffix is ignored, as the cell shows the wall-clock time written. False for anything else.
bool isoDateToSerial(std::string_view text, bool date1904, double& serial);

// Applies number formats to cell values.
class NumberFormatter {
public:
    // A formatter for these display conventions.
    explicit NumberFormatter(const DisplayConventions& conventions = germanDisplay()) : m_conventions(conventions) {}

    // The displayed text of a number under a cell's number format: code when the workbook defines one,
    // else the built-in format numberFormatId. Anything that cannot be shown falls back to General.
    std::string format(double value, int numberFormatId, std::string_view code, bool date1904) const;

    // True when the number format shows a date or a time (its first section has date or time parts).
    bool isDateFormat(int numberFormatId, std::string_view code) const;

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
