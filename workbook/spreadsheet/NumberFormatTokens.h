#pragma once
// One section of a number format code, split into tokens, and the two ways of rendering it:
// as a number (digit placeholders) or as a date and time.

#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

struct DisplayConventions;
class NumberFormatter;

// One element of a format section.
struct FormatToken {
    enum class Kind { Literal, Digit, Point, Comma, Percent, Exponent, TextValue, General, DatePart, AmPm, Slash };
    Kind kind = Kind::Literal;
    std::string text; // Literal: the text; DatePart: lower-case code ("yyyy", "mm", "[h]", "ss"); AmPm: as written
    char symbol = 0;  // Digit: '0', '#' or '?'; Exponent: '+' or '-'
    int count = 0;    // Exponent: number of exponent digits
};

// A tokenised section and what it is.
struct FormatTokens {
    std::vector<FormatToken> tokens;
    bool isDate = false;
    bool isFraction = false; // digit placeholders on both sides of a "/"
};

// Splits a section into tokens; false for what this formatter does not show (conditions, eras), which then
// falls back to General.
bool tokenizeFormatSection(std::string_view section, FormatTokens& result);

// Renders a non-negative number with digit placeholders; negativeSign puts "-" in front.
bool renderNumber(double magnitude, bool negativeSign, const FormatTokens& tokens, const NumberFormatter& formatter,
                  std::string& out);

// Renders a non-negative number as a fraction ("# ?/?" shows 1.5 as "1 1/2"); negativeSign puts "-" in front.
bool renderFraction(double magnitude, bool negativeSign, const FormatTokens& tokens, std::string& out);

// Renders a serial date and time; false for serials that are no date (negative, beyond the year 9999).
bool renderDateTime(double serial, const FormatTokens& tokens, bool date1904, const DisplayConventions& conventions,
                    std::string& out);

} // namespace tallivor
