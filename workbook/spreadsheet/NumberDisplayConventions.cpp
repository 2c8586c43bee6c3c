/*
 * Supplies the German display conventions, the codes of the built-in number formats and the
 * 15-digit decimal rounding the formatter uses. Ids 14 to 17 and 22 are answered from the
 * conventions passed in, and the rest from the fixed table, where "\?" is the C++ escape for a
 * question mark.
 */
#include "workbook/spreadsheet/NumberFormatter.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tallivor {

namespace {

// The built-in number formats with a fixed code; 14 to 17 and 22 follow the display language instead.
constexpr std::pair<int, std::string_view> kBuiltinFormats[] = {
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

} // namespace

const DisplayConventions& germanDisplay() {
    // Built once on first use and then shared; the values follow the member order of
    // DisplayConventions.
    static const DisplayConventions conventions{
        ",",
        ".",
        "WAHR",
        "FALSCH",
        ".",
        "dd.mm.yyyy",
        "dd.mm.yyyy hh:mm",
        "dd. mmm yy",
        "dd. mmm",
        "mmm yy",
        {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
         "Dezember"},
        {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
        {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
        {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
        "AM",
        "PM",
    };
    return conventions;
}

std::string_view builtinFormatCode(int numberFormatId, const DisplayConventions& conventions) {
    if (numberFormatId == 14)
        return conventions.shortDateCode;
    if (numberFormatId == 22)
        return conventions.dateTimeCode;
    if (numberFormatId == 15)
        return conventions.dayMonthYearCode;
    if (numberFormatId == 16)
        return conventions.dayMonthCode;
    if (numberFormatId == 17)
        return conventions.monthYearCode;
    for (const auto& [id, code] : kBuiltinFormats)
        if (id == numberFormatId)
            return code;
    // Unlisted ids, General's 0 among them, give an empty view, which callers show as General.
    return {};
}

DecimalDigits roundDecimal(double magnitude, int decimals) {
    char buffer[40];
    // 15 significant digits: what the application keeps of a double before it rounds for display.
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude < 0 ? -magnitude : magnitude);
    std::string digits;
    const char* p = buffer;
    // Collects the mantissa digits without the point: 2.675 prints as 2.67500000000000e+00, giving
    // 267500000000000 and exponent 0.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = *p ? std::atoi(p + 1) : 0;

    // digits holds d1 d2 ... d15 with the decimal point after (exponent + 1) of them; pad so that the point
    // falls inside the string.
    int point = exponent + 1;
    // Below 0.1 the point comes before the first digit: 0.004 has exponent -3, so two zeros go in
    // front and point becomes 0.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    // cut indexes the first dropped digit; 2.675 to two decimals has cut 3, and the '5' there
    // rounds 267 up to 268.
    const auto cut = static_cast<std::size_t>(point + decimals);
    // Zero padding keeps digits[cut] in range when the decimals reach past the 15 digits held.
    if (digits.size() < cut + 1)
        digits.append(cut + 1 - digits.size(), '0');
    const bool roundUp = digits[cut] >= '5';
    digits.resize(cut);
    // Carries through nines: 9.996 to two decimals turns 999 into 000, then the leading 1 makes
    // 1000 and shifts the point, giving 10 and 00.
    if (roundUp) {
        std::size_t i = cut;
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    DecimalDigits result;
    result.integerDigits = digits.substr(0, static_cast<std::size_t>(point));
    result.fractionDigits = digits.substr(static_cast<std::size_t>(point));
    const auto first = result.integerDigits.find_first_not_of('0');
    result.integerDigits.erase(0, first == std::string::npos ? result.integerDigits.size() : first);
    return result;
}

} // namespace tallivor
