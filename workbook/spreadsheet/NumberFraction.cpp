#include "workbook/spreadsheet/NumberFormatTokens.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tallivor {

namespace {

using Kind = FormatToken::Kind;

// Where the parts of a fraction format stand among its tokens.
struct FractionLayout {
    std::size_t numeratorBegin = 0; // first numerator placeholder
    std::size_t slash = 0;
    std::size_t denominatorEnd = 0; // one past the last token of the denominator
    std::size_t integerPlaces = 0;  // placeholders of a whole-number part ahead of the numerator
    int numeratorWidth = 0;         // "?" placeholders of the numerator, shown as blanks when unused
    int denominatorWidth = 0;       // placeholders of the denominator
    long long fixedDenominator = 0; // a denominator written as digits ("# ?/8"), else 0
    std::string afterDenominator;   // the rest of a literal that begins with the fixed denominator
};

bool isLiteralDigits(const FormatToken& token)
{
    return token.kind == Kind::Literal && !token.text.empty() && std::isdigit(static_cast<unsigned char>(token.text[0]));
}

FractionLayout layoutOf(const std::vector<FormatToken>& tokens)
{
    FractionLayout layout;
    while (tokens[layout.slash].kind != Kind::Slash)
        ++layout.slash;
    layout.numeratorBegin = layout.slash;
    while (layout.numeratorBegin > 0 && tokens[layout.numeratorBegin - 1].kind == Kind::Digit)
        --layout.numeratorBegin;
    for (std::size_t i = layout.numeratorBegin; i < layout.slash; ++i)
        layout.numeratorWidth += tokens[i].symbol == '?' ? 1 : 0;
    for (std::size_t i = 0; i < layout.numeratorBegin; ++i)
        layout.integerPlaces += tokens[i].kind == Kind::Digit ? 1 : 0;

    std::size_t i = layout.slash + 1;
    if (i < tokens.size() && isLiteralDigits(tokens[i])) {
        // Digits after the bar fix the denominator; a "0" among them is tokenised as a placeholder.
        std::string digits;
        for (; i < tokens.size(); ++i) {
            if (tokens[i].kind == Kind::Digit && tokens[i].symbol == '0') {
                digits += '0';
                continue;
            }
            if (!isLiteralDigits(tokens[i]))
                break;
            std::size_t length = 0;
            while (length < tokens[i].text.size() && std::isdigit(static_cast<unsigned char>(tokens[i].text[length])))
                ++length;
            digits += tokens[i].text.substr(0, length);
            if (length < tokens[i].text.size()) {
                layout.afterDenominator = tokens[i].text.substr(length);
                ++i;
                break;
            }
        }
        layout.fixedDenominator = std::stoll(digits.substr(0, 9));
        layout.denominatorEnd = i;
        return layout;
    }
    for (; i < tokens.size() && tokens[i].kind == Kind::Digit; ++i)
        ++layout.denominatorWidth;
    layout.denominatorEnd = i;
    return layout;
}

// The closest fraction with a denominator up to the given bound; of equally close ones the smaller denominator.
void closestFraction(double value, long long maxDenominator, long long& numerator, long long& denominator)
{
    numerator = std::llround(value);
    denominator = 1;
    double best = std::fabs(value - static_cast<double>(numerator));
    for (long long d = 2; d <= maxDenominator && best > 0; ++d) {
        const long long n = std::llround(value * static_cast<double>(d));
        const double error = std::fabs(value - static_cast<double>(n) / static_cast<double>(d));
        if (error < best - 1e-12) {
            best = error;
            numerator = n;
            denominator = d;
        }
    }
}

std::string padLeft(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// The number of characters a token takes when the fraction is blanked out.
std::size_t shownWidth(const FormatToken& token)
{
    if (token.kind == Kind::Literal) {
        std::size_t characters = 0;
        for (const char c : token.text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return characters;
    }
    return 1;
}

} // namespace

bool renderFraction(double magnitude, bool negativeSign, const FormatTokens& format, std::string& out)
{
    const std::vector<FormatToken>& tokens = format.tokens;
    const FractionLayout layout = layoutOf(tokens);
    if (magnitude >= 1e15)
        return false;

    const bool mixed = layout.integerPlaces > 0;
    long long whole = mixed ? static_cast<long long>(std::floor(magnitude)) : 0;
    const double rest = magnitude - static_cast<double>(whole);
    long long numerator = 0;
    long long denominator = 1;
    if (layout.fixedDenominator > 0) {
        denominator = layout.fixedDenominator;
        numerator = std::llround(rest * static_cast<double>(denominator));
    } else {
        const int width = std::min(layout.denominatorWidth, 4); // a longer search costs more than it shows
        long long bound = 1;
        for (int k = 0; k < width; ++k)
            bound *= 10;
        closestFraction(rest, bound - 1, numerator, denominator);
    }
    if (mixed && numerator >= denominator) {
        whole += numerator / denominator;
        numerator %= denominator;
    }
    const bool blankFraction = mixed && numerator == 0;

    if (negativeSign && (whole != 0 || numerator != 0))
        out += '-';
    // The whole-number part: its digits at the last placeholder, "0" only when nothing else would show.
    std::size_t firstPlace = tokens.size();
    std::size_t lastPlace = tokens.size();
    for (std::size_t i = 0; i < layout.numeratorBegin; ++i)
        if (tokens[i].kind == Kind::Digit) {
            if (firstPlace == tokens.size())
                firstPlace = i;
            lastPlace = i;
        }
    const std::string wholeText = whole != 0 || blankFraction ? std::to_string(whole) : std::string();
    std::size_t fractionStart = layout.numeratorBegin;
    if (blankFraction) {
        // The literal between the whole number and the numerator is blanked with the fraction.
        fractionStart = lastPlace + 1;
    }
    for (std::size_t i = 0; i < fractionStart; ++i) {
        const FormatToken& token = tokens[i];
        if (token.kind == Kind::Literal) {
            out += token.text;
        } else if (token.kind == Kind::Digit) {
            if (i == lastPlace) {
                const auto placesLeft = static_cast<std::size_t>(
                    std::count_if(tokens.begin() + static_cast<std::ptrdiff_t>(firstPlace),
                                  tokens.begin() + static_cast<std::ptrdiff_t>(lastPlace) + 1,
                                  [](const FormatToken& t) { return t.kind == Kind::Digit; }));
                std::string shown = wholeText;
                // Placeholders beyond the digits: "0" pads with zeros, "?" with blanks, "#" with nothing.
                std::string padding;
                std::size_t place = 0;
                for (std::size_t k = firstPlace; k <= lastPlace; ++k) {
                    if (tokens[k].kind != Kind::Digit)
                        continue;
                    if (placesLeft - place > shown.size()) {
                        if (tokens[k].symbol == '0')
                            padding += '0';
                        else if (tokens[k].symbol == '?')
                            padding += ' ';
                    }
                    ++place;
                }
                out += padding + shown;
            }
        } else if (token.kind == Kind::Point || token.kind == Kind::Comma) {
            // Grouping and decimals have no place in a fraction.
        } else if (token.kind == Kind::Percent) {
            out += '%';
        }
    }

    if (blankFraction) {
        std::size_t blanks = 0;
        for (std::size_t i = fractionStart; i < layout.denominatorEnd; ++i)
            blanks += shownWidth(tokens[i]);
        out.append(blanks, ' ');
    } else {
        out += padLeft(std::to_string(numerator), layout.numeratorWidth);
        out += '/';
        std::string denominatorText = std::to_string(denominator);
        if (layout.fixedDenominator == 0 && static_cast<int>(denominatorText.size()) < layout.denominatorWidth)
            denominatorText.append(static_cast<std::size_t>(layout.denominatorWidth) - denominatorText.size(), ' ');
        out += denominatorText;
    }
    out += layout.afterDenominator;
    for (std::size_t i = layout.denominatorEnd; i < tokens.size(); ++i) {
        const FormatToken& token = tokens[i];
        if (token.kind == Kind::Literal)
            out += token.text;
        else if (token.kind == Kind::Slash)
            out += '/';
        else if (token.kind == Kind::Percent)
            out += '%';
    }
    return true;
}

} // namespace tallivor
