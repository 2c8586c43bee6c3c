#include "names/split/Organisations.h"

#include "names/NameTokens.h"
#include "names/Utf16Text.h"

#include <bit>
#include <cstdint>
#include <iterator>

namespace tallivor::split {

namespace {

// The last parts of compounds that name an organisation. A part that is also a family name of its own («Wehr»,
// «Dienst») counts only at the end of a longer word.
struct OrganisationEnding {
    std::u16string_view ending;
    bool alone;
};

constexpr OrganisationEnding organisationEndings[] = {
    {u"büro", true},         {u"praxis", true},         {u"kanzlei", true},      {u"verwaltung", true},
    {u"verein", true},       {u"verband", true},        {u"gemeinde", true},     {u"schule", true},
    {u"bibliothek", true},   {u"apotheke", true},       {u"klinik", true},       {u"zentrum", true},
    {u"amt", false},         {u"gericht", true},        {u"inspektion", true},   {u"handlung", true},
    {u"werkstatt", true},    {u"betrieb", true},        {u"erei", false},        {u"kasse", false},
    {u"versicherung", true}, {u"agentur", true},        {u"akademie", true},     {u"behörde", true},
    {u"dienst", false},      {u"genossenschaft", true}, {u"gesellschaft", true}, {u"stiftung", true},
    {u"institut", true},     {u"ministerium", true},    {u"museum", true},       {u"theater", true},
    {u"verlag", true},       {u"wehr", false},          {u"werke", false},       {u"kirche", false},
    {u"herberge", true},     {u"beratung", true},       {u"ärzte", true},        {u"anwälte", true},
    {u"studio", true},       {u"salon", false},
};

char16_t lowerAscii(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
}

constexpr std::size_t pairSlot(char16_t beforeLast, char16_t last)
{
    return (static_cast<std::size_t>(beforeLast) * 31u + last) & 255u;
}

// For the last two letters of a word, the endings that may match, one bit each: it runs for every word of every
// cell, and most words end in two letters that no ending has.
struct EndingsByLastLetters {
    std::uint64_t slots[256] = {};

    constexpr EndingsByLastLetters()
    {
        static_assert(std::size(organisationEndings) <= 64);
        for (std::size_t i = 0; i < std::size(organisationEndings); ++i) {
            const std::u16string_view e = organisationEndings[i].ending;
            slots[pairSlot(e[e.size() - 2], e.back())] |= std::uint64_t{1} << i;
        }
    }
};

constexpr EndingsByLastLetters endingsByLastLetters;

char16_t lowered(char16_t unit)
{
    return unit < 0x80 ? lowerAscii(unit) : LowerUnit(unit);
}

} // namespace

bool HasOrganisationEnding(std::u16string_view word)
{
    if (word.size() < 4) {
        return false;
    }
    std::uint64_t candidates =
        endingsByLastLetters.slots[pairSlot(lowerAscii(word[word.size() - 2]), lowerAscii(word.back()))];
    for (; candidates != 0; candidates &= candidates - 1) {
        const OrganisationEnding& e = organisationEndings[std::countr_zero(candidates)];
        const std::size_t n = e.ending.size();
        if (word.size() < n || (!e.alone && word.size() <= n + 2)) {
            continue;
        }
        std::size_t i = 1;
        while (i <= n && lowered(word[word.size() - i]) == e.ending[n - i]) {
            ++i;
        }
        if (i > n) {
            return true;
        }
    }
    return false;
}

bool NamesOrganisation(const std::vector<Word>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        // What follows «c/o» after a name is the address, not the addressee.
        if (i != 0 && HasRole(words[i], WordRole::CareOf)) {
            return false;
        }
        if (words[i].organisationEnding || FindRole(words, i, words.size(), WordRole::LegalForm)) {
            return true;
        }
    }
    return false;
}

std::u16string OrganisationText(std::u16string_view cell)
{
    std::u16string text = CollapseWhiteSpace(cell);
    while (!text.empty() && (text.back() == u',' || text.back() == u';' || text.back() == u' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace tallivor::split
