// Displayed texts of numbers under number formats, German display conventions.

#include "workbook/spreadsheet/NumberFormatter.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

// One formatting expectation. The value is formatted under `code` when it is non-empty, otherwise
// under the built-in `id`; both are always passed to format().
struct FormatCase {
    double value;
    int id;           // built-in format id, used when code is empty
    const char* code; // the workbook's own format code
    const char* expected;
};

// All cases share one NumberFormatter and one date system. date1904 defaults to the 1900 system;
// only Date1904System passes true.
void expectFormats(std::initializer_list<FormatCase> cases, bool date1904 = false) {
    const NumberFormatter formatter;
    for (const FormatCase& c : cases) {
        // The trace shows the code, or "id N" when the code is empty, so a failing case can be
        // found among many.
        SCOPED_TRACE(std::to_string(c.value) + " with " + (*c.code ? c.code : "id " + std::to_string(c.id)));
        EXPECT_EQ(formatter.format(c.value, c.id, c.code, date1904), c.expected);
    }
}

// The display uses a decimal comma and no grouping. 1/3 keeps nine digits after "0,", filling
// eleven characters. 123456789012 has twelve digits and switches to scientific notation.
// 99999999999.7 rounds up to 1E+11 rather than show a twelfth digit.
TEST(XlsxNumberFormat, GeneralShowsAtMostElevenCharacters) {
    expectFormats({
        {0, 0, "", "0"},
        {42, 0, "", "42"},
        {-3, 0, "", "-3"},
        {1234.5, 0, "", "1234,5"},
        {-1234.5, 0, "", "-1234,5"},
        {0.1 + 0.2, 0, "", "0,3"},
        {1.0 / 3, 0, "", "0,333333333"},
        {2.0 / 3, 0, "", "0,666666667"},
        {12345678901, 0, "", "12345678901"},
        {123456789012, 0, "", "1,23457E+11"},
        {99999999999.7, 0, "", "1E+11"},
        {1234567.8915, 0, "", "1234567,892"},
        {0.00001234, 0, "", "0,00001234"},
        {0.000001234, 0, "", "1,234E-06"},
        {1e-10, 0, "", "1E-10"},
        {1e100, 0, "", "1E+100"},
        {-1.5e-300, 0, "", "-1,5E-300"},
        {5e-324, 0, "", "4,9407E-324"}, // the smallest subnormal number
        {1.7976931348623157e308, 0, "", "1,7977E+308"},
        {45366, 0, "", "45366"},
        {1.5, 0, "General", "1,5"},
        {42, 49, "", "42"}, // a number in a text-formatted cell shows as General
        {42, 0, "@", "42"},
        {5, 0, "[>100]0;0.0", "5"}, // conditions fall back to General
        {7, 200, "", "7"},      // an id without a known code
    });
}

// Built-in ids use German separators: "." groups thousands and "," marks decimals. Id 3 rounds
// 1234.5 up to 1.235, and id 39 puts negatives in parentheses.
TEST(XlsxNumberFormat, BuiltinNumberFormats) {
    expectFormats({
        {1234.5, 1, "", "1235"},
        {1234.5, 2, "", "1234,50"},
        {2.675, 2, "", "2,68"}, // rounded on 15 significant digits, not on the binary value
        {1234.5, 3, "", "1.235"},
        {-1234.5, 3, "", "-1.235"},
        {1e6, 3, "", "1.000.000"},
        {0, 3, "", "0"},
        {1234.567, 4, "", "1.234,57"},
        {0.5, 9, "", "50%"},
        {0.125, 10, "", "12,50%"},
        {12345, 11, "", "1,23E+04"},
        {0.00012, 11, "", "1,20E-04"},
        {0, 11, "", "0,00E+00"},
        {1234.5, 37, "", "1.235 "},
        {-1234.5, 39, "", "(1.234,50)"},
        {12345, 48, "", "12,3E+3"},
    });
}

// Quoted text and backslash-escaped characters appear literally. A "," after the digits scales by
// a thousand (1234567 gives 1.235 T). "_)" leaves a space where ")" would be, and empty sections
// such as ";;;" hide the value.
TEST(XlsxNumberFormat, CustomNumberFormats) {
    expectFormats({
        {3.14159, 0, "0.0", "3,1"},
        {5, 0, "#.##", "5,"},
        {5.1, 0, "#.##", "5,1"},
        {42, 0, "00000", "00042"},
        {7, 0, "\"Nr. \"000", "Nr. 007"},
        {7, 0, "\\N\\r0", "Nr7"},
        {1234.5, 0, "#,##0.00 \"€\"", "1.234,50 €"},
        {1234.5, 0, "[$€-407] #,##0.00", "€ 1.234,50"},
        {1234567, 0, "#,##0,\" T\"", "1.235 T"},
        {-2.5, 0, "0.00;[Red]-0.00", "-2,50"},
        {-2.5, 0, "0.00_);(0.00)", "(2,50)"},
        {2.5, 0, "0.00_);(0.00)", "2,50 "},
        {0, 0, "0;-0;\"null\"", "null"},
        {5, 0, ";;;", ""},
        {0.1234, 0, "0.0%", "12,3%"},
        {1.5, 0, "???.??", "  1,5 "},
        {12.5, 0, ".00", "12,50"},
        {1.5, 0, "0.0 \"Stück\";;\"keine\"", "1,5 Stück"},
        {12345, 0, "0.0E-0", "1,2E4"},
    });
}

TEST(XlsxNumberFormat, DatesAndTimes) {
    expectFormats({
        {45366, 14, "", "15.03.2024"},
        {45352, 15, "", "01. Mrz 24"},
        {45352, 16, "", "01. Mrz"},
        {45352, 17, "", "Mrz 24"},
        {0.75, 18, "", "6:00 PM"},
        {0.5 + 5.0 / 86400, 19, "", "12:00:05 PM"},
        {45000.75, 20, "", "18:00"},
        {0.5 + 30.0 / 86400, 21, "", "12:00:30"},
        {45000.75, 22, "", "15.03.2023 18:00"},
        {90.0 / 86400, 45, "", "01:30"},
        {1.5, 46, "", "36:00:00"},
        {90.2 / 86400, 47, "", "0130,2"},
        {45366, 0, "dddd, d. mmmm yyyy", "Freitag, 15. März 2024"},
        {45366, 0, "ddd dd.mm.yy", "Fr 15.03.24"},
        {45000.75, 0, "yyyy-mm-dd hh:mm:ss", "2023-03-15 18:00:00"},
        {45366, 0, "mmmmm", "M"},
        {1.25, 0, "hh:mm", "06:00"},
        {0.5, 0, "h:mm a/p", "12:00 p"},
        {0, 0, "dd.mm.yyyy", "00.01.1900"},
        {1, 0, "dd.mm.yyyy", "01.01.1900"},
        {60, 0, "dd.mm.yyyy", "29.02.1900"}, // the day the 1900 date system counts although it never was
        {61, 0, "dd.mm.yyyy", "01.03.1900"},
        {2958465, 0, "dd.mm.yyyy", "31.12.9999"},
        {2958466, 14, "", "2958466"}, // beyond the last date: General
        {-1, 14, "", "-1"},
    });
}

// A "/" in a date is the date separator, which a German display shows as "."; escaped or quoted it stays.
TEST(XlsxNumberFormat, SlashInDatesIsTheDateSeparator) {
    // The first three codes turn "/" into ".". The escaped \/ and the quoted "/" keep the slash,
    // and "AM/PM" is a marker, not a separator.
    expectFormats({
        {45352, 0, "DD/MM/YYYY", "01.03.2024"},
        {45474, 0, "dddd\", \"d/\\ mmmm\\ yyyy", "Montag, 1. Juli 2024"},
        {45352 + 13.0 / 24 + 5.0 / 1440, 0, "dd/mm/yyyy hh:mm", "01.03.2024 13:05"},
        {45352, 0, "d\\/m\\/yyyy", "1/3/2024"},
        {45352, 0, "m\"/\"yy", "3/24"},
        {0.5, 0, "h:mm AM/PM", "12:00 PM"},
    });
}

// What LibreOffice shows for the same values and codes in a German locale.
TEST(XlsxNumberFormat, Fractions) {
    // "?" pads with spaces where a digit is missing, so a whole number leaves blanks in place of
    // its fraction (2 gives "2    "). A fixed denominator such as /8 rounds to eighths (1.37 gives
    // 1 3/8). Without a whole-number part, 5.25 folds into the numerator as 21/4.
    expectFormats({
        {1.5, 12, "", "1 1/2"},
        {1.5, 13, "", "1  1/2 "},
        {1.5, 0, "# ?/?", "1 1/2"},
        {0.5, 0, "# ?/?", " 1/2"},
        {2, 0, "# ?/?", "2    "},
        {0, 0, "# ?/?", "0    "},
        {-1.5, 0, "# ?/?", "-1 1/2"},
        {0.3333333, 0, "# ?\?/?\?", "  1/3 "},
        {5.25, 0, "?/?", "21/4"},
        {1.37, 0, "# ?/8", "1 3/8"},
        {3.75, 0, "0 ?/4", "3 3/4"},
        {2.999, 0, "# ?/?", "3    "},
        {1.3, 0, "# ?/10 \"kg\"", "1 3/10 kg"},
        {3.14159265, 0, "# ??\?/??\?", "3  16/113"},
    });
}

TEST(XlsxNumberFormat, IsoDatesBecomeSerials) {
    struct IsoCase {
        const char* text;
        bool date1904;
        double serial; // -1: not a date
    };
    // Both a trailing Z and an offset are accepted, but the offset is not applied: 06:00+01:00
    // gives 45352.25, which is 06:00. 1900-03-01 is 61, skipping 60. Rejected are an impossible
    // day, month 13, the German order, a space instead of T, and any date before 1900.
    const IsoCase cases[] = {
        {"2024-03-01", false, 45352},
        {"2024-03-01T00:00:00.000Z", false, 45352},
        {"2024-03-01T13:05:00", false, 45352 + 13.0 / 24 + 5.0 / 1440},
        {"2024-03-01T06:00+01:00", false, 45352.25},
        {"1900-01-01", false, 1},
        {"1900-02-28", false, 59},
        {"1900-03-01", false, 61},
        {"1904-01-01", true, 0},
        {"2024-03-15", true, 43904},
        {"2023-02-29", false, -1},
        {"2024-13-01", false, -1},
        {"01.03.2024", false, -1},
        {"2024-03-01 13:05", false, -1},
        {"1899-12-31", false, -1},
    };
    for (const IsoCase& c : cases) {
        SCOPED_TRACE(c.text);
        // -1 is only a starting value. The serial is compared only when the text was accepted as a
        // date.
        double serial = -1;
        const bool isDate = isoDateToSerial(c.text, c.date1904, serial);
        EXPECT_EQ(isDate, c.serial >= 0);
        if (isDate) {
            EXPECT_NEAR(serial, c.serial, 1e-9);
        }
    }
}

// Serial 0 is 1 January 1904. The same date is 1462 lower than in the 1900 system (45366 − 43904
// for 15 March 2024).
TEST(XlsxNumberFormat, Date1904System) {
    expectFormats({
                      {0, 14, "", "01.01.1904"},
                      {43904, 14, "", "15.03.2024"},
                      {43904, 0, "dddd", "Freitag"},
                  },
                  true);
}

// roundDecimal returns the rounded digits as two strings. A carry runs into the integer part:
// 9.995 gives "10" and "00", although its binary value lies just below 9.995. A zero integer part
// is an empty string, 0.0005 rounds up to "001", and 1e20 keeps all 21 integer digits.
TEST(XlsxNumberFormat, RoundDecimalCarries) {
    const struct {
        double value;
        int decimals;
        const char* integer;
        const char* fraction;
    } cases[] = {
        {9.995, 2, "10", "00"}, {0.0004, 3, "", "000"}, {0.0005, 3, "", "001"}, {123.456, 0, "123", ""},
        {0, 2, "", "00"},       {1e20, 1, "100000000000000000000", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const DecimalDigits digits = roundDecimal(c.value, c.decimals);
        EXPECT_EQ(digits.integerDigits, c.integer);
        EXPECT_EQ(digits.fractionDigits, c.fraction);
    }
}

} // namespace
} // namespace tallivor
