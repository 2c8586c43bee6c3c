/*
 * Turns one section of a number format code into tokens, flags it as a date or a fraction, and
 * renders numbers through the tokens of a plain numeric section. The tokenizer merges quoted,
 * escaped and other plain characters into Literal tokens, and returns false for what cannot be
 * shown. renderNumber then finds the decimal point and the exponent, and sorts placeholders into
 * integer and fraction places. It derives grouping, scaling and percent, rounds once through
 * roundDecimal, and walks the tokens again to emit text with the formatter's separators.
 */
#include "workbook/spreadsheet/NumberFormatTokens.h"

#include "workbook/spreadsheet/NumberFormatter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tallivor {

namespace {

// The unsigned char cast keeps bytes above 127 within the range std::tolower accepts.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (at + prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[at + i]) != lower(prefix[i]))
            return false;
    return true;
}

// Extends a preceding literal instead of adding a new token, so a run of plain characters is one
// token; the fraction check reads the first character of the literal after a slash, as in "# ?/8".
void addLiteral(FormatTokens& result, std::string_view text) {
    if (!result.tokens.empty() && result.tokens.back().kind == FormatToken::Kind::Literal) {
        result.tokens.back().text += text;
        return;
    }
    FormatToken token;
    token.text = std::string(text);
    result.tokens.push_back(std::move(token));
}

void addToken(FormatTokens& result, FormatToken::Kind kind, std::string text = {}, char symbol = 0) {
    FormatToken token;
    token.kind = kind;
    token.text = std::move(text);
    token.symbol = symbol;
    result.tokens.push_back(std::move(token));
}

} // namespace

bool tokenizeFormatSection(std::string_view section, FormatTokens& result) {
    result = FormatTokens();
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        const char l = lower(c);
        if (c == '"') {
            const std::size_t close = section.find('"', i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            addLiteral(result, section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < section.size())
                addLiteral(result, section.substr(++i, 1));
        } else if (c == '_') {
            // Room for the width of the next character: shown as one space.
            addLiteral(result, " ");
            ++i;
        } else if (c == '*') {
            ++i; // fill character: the cell's width is not known, so nothing is repeated
        } else if (c == '[') {
            // An unclosed bracket fails the section, so the value shows as General.
            const std::size_t close = section.find(']', i);
            if (close == std::string_view::npos)
                return false;
            const std::string_view inner = section.substr(i + 1, close - i - 1);
            i = close;
            if (inner.empty())
                continue;
            // A "[$...]" marker shows its text after '$' up to the first '-', or all of it when
            // there is no dash.
            if (inner[0] == '$') {
                const std::size_t dash = inner.find('-');
                addLiteral(result, inner.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1));
            } else if (inner[0] == '<' || inner[0] == '>' || inner[0] == '=') {
                return false;
            } else {
                const char unit = lower(inner[0]);
                // Elapsed time needs every bracketed character to be the same h, m or s: "[hh]"
                // counts, "[h:mm]" does not; the token keeps one letter, as "[h]".
                bool elapsed = unit == 'h' || unit == 'm' || unit == 's';
                for (const char k : inner)
                    elapsed = elapsed && lower(k) == unit;
                if (elapsed) {
                    addToken(result, FormatToken::Kind::DatePart, std::string("[") + unit + "]");
                    result.isDate = true;
                }
                // Anything else in brackets is a colour or a locale: it does not change the text.
            }
        } else if (c == '0' || c == '#' || c == '?') {
            addToken(result, FormatToken::Kind::Digit, {}, c);
        } else if (c == '.') {
            addToken(result, FormatToken::Kind::Point);
        } else if (c == ',') {
            addToken(result, FormatToken::Kind::Comma);
        } else if (c == '%') {
            addToken(result, FormatToken::Kind::Percent);
        } else if (l == 'e' && i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
            // Tested before the date letters so that the 'E' of "0.00E+00" is not read as a year;
            // the sign and the following run of '0' or '#' form one token, with count 2 for
            // "E+00".
            FormatToken token;
            token.kind = FormatToken::Kind::Exponent;
            token.symbol = section[i + 1];
            i += 2;
            while (i < section.size() && (section[i] == '0' || section[i] == '#')) {
                ++token.count;
                ++i;
            }
            // Steps back one because the loop's ++i follows.
            --i;
            result.tokens.push_back(std::move(token));
        } else if (c == '@') {
            addToken(result, FormatToken::Kind::TextValue);
        } else if (startsWithNoCase(section, i, "general")) {
            // Tested before the era check, so "General" within a section is not rejected for its
            // 'g'; i moves 6 here and the loop adds the seventh.
            addToken(result, FormatToken::Kind::General);
            i += 6;
        } else if (startsWithNoCase(section, i, "am/pm") || startsWithNoCase(section, i, "a/p")) {
            const std::size_t length = startsWithNoCase(section, i, "am/pm") ? 5 : 3;
            addToken(result, FormatToken::Kind::AmPm, std::string(section.substr(i, length)));
            result.isDate = true;
            i += length - 1;
        } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's' || l == 'e') {
            // A run of one letter becomes one token, so "mmm" gives three m's; 'e' always gives
            // "yyyy" whatever its run.
            std::size_t run = 1;
            while (i + run < section.size() && lower(section[i + run]) == l)
                ++run;
            const char unit = l == 'e' ? 'y' : l;
            addToken(result, FormatToken::Kind::DatePart, std::string(l == 'e' ? 4 : run, unit));
            result.isDate = true;
            i += run - 1;
        } else if (l == 'g' || l == 'b') {
            return false; // eras and Buddhist years
        } else if (c == '/') {
            // The date separator in a date, the fraction bar in a number; an escaped or quoted one is a literal.
            addToken(result, FormatToken::Kind::Slash);
        } else {
            // Digits 1 to 9, spaces, '-' and ':' fall here and show as written.
            addLiteral(result, section.substr(i, 1));
        }
    }
    // Outside dates, a slash makes a fraction when a digit placeholder precedes it and a
    // placeholder or a literal starting with a digit follows. "# ?/?" gives Digit, Literal " ",
    // Digit, Slash, Digit and qualifies, while "0/x" stays a number with a literal slash.
    if (!result.isDate) {
        for (std::size_t i = 0; i < result.tokens.size(); ++i) {
            if (result.tokens[i].kind != FormatToken::Kind::Slash || i == 0)
                continue;
            const FormatToken& before = result.tokens[i - 1];
            const bool denominator = i + 1 < result.tokens.size() &&
                                     (result.tokens[i + 1].kind == FormatToken::Kind::Digit ||
                                      (result.tokens[i + 1].kind == FormatToken::Kind::Literal &&
                                       std::isdigit(static_cast<unsigned char>(result.tokens[i + 1].text[0]))));
            if (before.kind == FormatToken::Kind::Digit && denominator) {
                result.isFraction = true;
                break;
            }
        }
    }
    return true;
}

bool renderNumber(double magnitude, bool negativeSign, const FormatTokens& format, const NumberFormatter& formatter,
                  std::string& out) {
    const std::vector<FormatToken>& tokens = format.tokens;
    const DisplayConventions& conventions = formatter.conventions();
    using Kind = FormatToken::Kind;

    // Only the first Point ahead of any Exponent is the decimal point; size() means none was
    // found.
    std::size_t pointAt = tokens.size();
    std::size_t exponentAt = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Point && pointAt == tokens.size() && exponentAt == tokens.size())
            pointAt = i;
        if (tokens[i].kind == Kind::Exponent && exponentAt == tokens.size())
            exponentAt = i;
    }
    // Placeholders before integerEnd are integer places, those up to the exponent are fraction
    // places, and later ones are ignored. "0.00E+00" has one and two; its exponent zeros sit in
    // the Exponent token.
    const std::size_t integerEnd = std::min(pointAt, exponentAt);
    std::vector<std::size_t> integerPlaces;
    std::vector<std::size_t> fractionPlaces;
    std::size_t lastIntegerPlace = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Digit)
            continue;
        if (i < integerEnd) {
            integerPlaces.push_back(i);
            lastIntegerPlace = i;
        } else if (i < exponentAt) {
            fractionPlaces.push_back(i);
        }
    }

    // Commas between integer placeholders group thousands; commas right after the last placeholder scale.
    bool grouping = false;
    int scaling = 0;
    std::vector<bool> silentComma(tokens.size(), false);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Comma)
            continue;
        silentComma[i] = true;
        // In "#,##0" the comma at index 1 lies between the places at 0 and 4, so grouping is on.
        if (i < integerEnd && !integerPlaces.empty() && i > integerPlaces.front() && i < lastIntegerPlace)
            grouping = true;
        else if (lastIntegerPlace != tokens.size() && i > lastIntegerPlace && i < integerEnd + 1) {
            bool onlyCommasBetween = true;
            for (std::size_t k = lastIntegerPlace + 1; k < i; ++k)
                onlyCommasBetween = onlyCommasBetween && tokens[k].kind == Kind::Comma;
            if (onlyCommasBetween)
                ++scaling;
        }
    }

    double value = magnitude;
    // Each '%' multiplies by 100, and this happens before the scaling commas divide.
    for (const FormatToken& token : tokens)
        if (token.kind == Kind::Percent)
            value *= 100;
    for (int i = 0; i < scaling; ++i)
        value /= 1000;

    int exponent = 0;
    if (exponentAt != tokens.size() && value != 0) {
        // With several integer places and a leading '#', as in "##0.0E+0", the exponent is kept to
        // a multiple of the place count; otherwise the mantissa fills every integer place.
        const int places = std::max<int>(static_cast<int>(integerPlaces.size()), 1);
        const bool engineering = places > 1 && tokens[integerPlaces.front()].symbol == '#';
        const auto exponentFor = [&](double v) {
            // floor(log10) can fall one short at exact powers of ten, hence the check. Engineering
            // form rounds e down to a multiple: with three places, 12345 gets exponent 3 and e -1
            // gets -3.
            int e = static_cast<int>(std::floor(std::log10(v)));
            if (std::pow(10.0, e + 1) <= v)
                ++e;
            if (engineering)
                return (e >= 0 ? e / places : -((-e + places - 1) / places)) * places;
            return e - (places - 1);
        };
        exponent = exponentFor(value);
        DecimalDigits probe = roundDecimal(value / std::pow(10.0, exponent), static_cast<int>(fractionPlaces.size()));
        // Rounding can add a mantissa digit: 9.996 under "0.00E+00" probes as 10.00, so the
        // exponent becomes 1 and the mantissa 1.00.
        if (static_cast<int>(probe.integerDigits.size()) > places)
            exponent += engineering ? places : 1;
        value /= std::pow(10.0, exponent);
    }

    const DecimalDigits digits = roundDecimal(value, static_cast<int>(fractionPlaces.size()));
    const std::string& integer = digits.integerDigits;
    const std::string& fraction = digits.fractionDigits;
    // The last fraction digit that shows: a significant one, or one held by a "0" placeholder.
    int lastShown = -1;
    // Under "0.0#", 1.50 has fraction 50 and shows as 1,5; under "0.00" both digits show.
    for (std::size_t j = 0; j < fractionPlaces.size(); ++j)
        if (fraction[j] != '0' || tokens[fractionPlaces[j]].symbol == '0')
            lastShown = static_cast<int>(j);

    if (negativeSign)
        out += '-';
    const auto emitIntegerDigit = [&](char digit, std::size_t position) {
        out += digit;
        if (grouping && position > 0 && position % 3 == 0)
            out += conventions.thousandsSeparator;
    };
    const std::size_t placeCount = integerPlaces.size();
    std::size_t integerIndex = 0;
    std::size_t fractionIndex = 0;
    bool integerShown = placeCount > 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const FormatToken& token = tokens[i];
        switch (token.kind) {
        case Kind::Literal:
            out += token.text;
            break;
        case Kind::Digit:
            if (i < integerEnd) {
                // Digits fill places from the right, and integer digits beyond the place count all
                // go out before the first place. 1234567 under "#,##0" writes 1, 2 and 3 there,
                // then 4 to 7, giving 1.234.567.
                const std::size_t position = placeCount - 1 - integerIndex;
                if (integerIndex == 0)
                    for (std::size_t k = 0; k + placeCount < integer.size(); ++k)
                        emitIntegerDigit(integer[k], integer.size() - 1 - k);
                // A place without a digit shows '0' for a '0', a space for a '?' and nothing for a
                // '#': 5 under "000" is 005.
                if (position < integer.size())
                    emitIntegerDigit(integer[integer.size() - 1 - position], position);
                else if (token.symbol == '0')
                    emitIntegerDigit('0', position);
                else if (token.symbol == '?')
                    out += ' ';
                ++integerIndex;
            } else if (i < exponentAt) {
                const auto j = static_cast<int>(fractionIndex++);
                if (j <= lastShown)
                    out += fraction[static_cast<std::size_t>(j)];
                else if (token.symbol == '?')
                    out += ' ';
            }
            break;
        case Kind::Point:
            // Points after the first print nothing. Without integer places, as in ".00", the
            // integer digits go here: 12.5 shows as 12,50 and 0.5 as ,50.
            if (i == pointAt) {
                if (!integerShown && !integer.empty())
                    out += integer;
                integerShown = true;
                out += conventions.decimalSeparator;
            }
            break;
        case Kind::Exponent: {
            if (!integerShown && !integer.empty())
                out += integer;
            integerShown = true;
            out += 'E';
            // A negative exponent always shows '-', and a positive one shows '+' only for "E+".
            // The digits pad to the count, so 3 under "E+00" is E+03.
            if (exponent < 0)
                out += '-';
            else if (token.symbol == '+')
                out += '+';
            std::string text = std::to_string(exponent < 0 ? -exponent : exponent);
            if (static_cast<int>(text.size()) < token.count)
                text.insert(0, static_cast<std::size_t>(token.count) - text.size(), '0');
            out += text;
            break;
        }
        case Kind::Percent:
            out += '%';
            break;
        case Kind::General:
            // General receives the unscaled magnitude, without percent or scaling applied.
            out += formatter.general(magnitude);
            integerShown = true;
            break;
        case Kind::Slash:
            out += '/';
            break;
        case Kind::Comma:
        case Kind::TextValue:
        case Kind::DatePart:
        case Kind::AmPm:
            break;
        }
    }
    if (!integerShown && !integer.empty() && fractionPlaces.empty()) {
        // A section of literals only shows no number at all; a section with placeholders but no integer
        // places still shows the integer digits.
        bool anyPlace = false;
        for (const FormatToken& token : tokens)
            anyPlace = anyPlace || token.kind == Kind::Digit;
        if (anyPlace)
            out += integer;
    }
    return true;
}

} // namespace tallivor
