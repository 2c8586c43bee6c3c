#include "names/split/Organisations.h"

#include "names/NameTokens.h"
#include "names/Utf16Text.h"

#include <algorithm>
#include <cstdint>

namespace tallivor::split {

namespace {

// Compound words that name an organisation by their last part: «Steuerbüro», «Kreisverwaltung»,
// «Schützenverein», «Bäckerei». A part that is also a family name of its own («Wehr», «Dienst») counts only at
// the end of a longer word.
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

constexpr std::size_t longestEnding = 14;

// The last two letters of the endings, one bit each: most words end in none of them and are ruled out at once.
constexpr std::uint32_t pairBit(char16_t a, char16_t b)
{
    return ((static_cast<std::uint32_t>(a) * 31u + b) >> 0) % 1024u;
}

struct EndingPairs {
    std::uint64_t bits[16] = {};
    constexpr EndingPairs()
    {
        for (const OrganisationEnding& e : organisationEndings) {
            const std::uint32_t bit = pairBit(e.ending[e.ending.size() - 2], e.ending.back());
            bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
    constexpr bool has(char16_t a, char16_t b) const
    {
        const std::uint32_t bit = pairBit(a, b);
        return (bits[bit / 64] >> (bit % 64)) & 1;
    }
};

constexpr EndingPairs endingPairs;

char16_t lowerAscii(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
}

bool hasOrganisationEnding(std::u16string_view word)
{
    if (word.size() < 3 || !endingPairs.has(lowerAscii(word[word.size() - 2]), lowerAscii(word.back()))) {
        return false;
    }
    char16_t lowered[longestEnding + 2];
    const std::size_t tail = std::min(word.size(), longestEnding + 1);
    for (std::size_t i = 0; i < tail; ++i) {
        lowered[i] = LowerUnit(word[word.size() - tail + i]);
    }
    const std::u16string_view end(lowered, tail);
    for (const OrganisationEnding& e : organisationEndings) {
        if (end.ends_with(e.ending) && (word.size() > e.ending.size() + 2 || (e.alone && word.size() >= e.ending.size()))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool NamesOrganisation(const std::vector<Word>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        // What follows «c/o» after a name is the address, not the addressee.
        if (i != 0 && HasRole(words[i], WordRole::CareOf)) {
            return false;
        }
        if (FindRole(words, i, words.size(), WordRole::LegalForm) || hasOrganisationEnding(words[i].text)) {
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
