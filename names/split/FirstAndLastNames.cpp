#include "names/split/FirstAndLastNames.h"

#include "names/LastNameCulture.h"
#include "names/split/ParticlesAndNobility.h"
#include "names/split/VietnameseOrder.h"

#include <algorithm>

namespace tallivor::split {

namespace {

// Whether a word can be a last name: neither an initial nor an abbreviation with a period.
bool canBeLastName(const Word& word)
{
    return !IsBareInitial(word.text) && word.text.find(u'.') == std::u16string_view::npos;
}

} // namespace

void ChooseFirstAndLastNames(std::span<const Word> words, std::span<const std::size_t> names, std::size_t begin,
                             std::size_t end, FirstNameLookup& lookup, bool knownNamesStayFirst, PersonParts& parts)
{
    // Without a comma the first names come first: the last name starts with a particle, a title of nobility or
    // the first word the table does not know as a first name, and every name word after that start is part of
    // it («Petra Schulte Hermann»). The first word is a first name even when the table does not know it, unless
    // no other word could be the last name.
    bool inLastName = false;
    if (names.size() >= 2 && words[names[0]].side == Side::Free && words[names[1]].side == Side::Free &&
        IsVietnameseFamilyName(words[names[0]].text)) {
        AppendWord(parts.last, words[names[0]].text);
        parts.nameLetter = VietnameseMiddleNameLetter(words[names[1]].text);
        for (std::size_t k = 1; k < names.size(); ++k) {
            const std::u16string_view text = words[names[k]].text;
            AppendWord(parts.first, text);
            if (parts.nameLetter == 0) {
                if (const std::optional<char> found = lookup.find(text)) {
                    parts.nameLetter = static_cast<char16_t>(*found);
                    parts.knownFirst = text;
                }
            }
        }
        return;
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        const Word& word = words[names[k]];
        const std::u16string_view text = word.text;
        const bool lastWord = k + 1 == names.size();
        if (word.side == Side::LastName) {
            AppendWord(parts.last, text);
        } else if (IsParticle(words, names[k], begin, end, k == 0, lookup)) {
            AppendWord(parts.last, text);
            inLastName = word.side == Side::Free;
        } else if (const std::optional<char16_t> nobility = NobilityLetter(words, names[k])) {
            AppendWord(parts.last, text);
            inLastName = word.side == Side::Free;
            if (parts.nobilityLetter == 0) {
                parts.nobilityLetter = *nobility;
            }
        } else if (IsBareInitial(text)) {
            AppendWord(parts.first, text);
            parts.first += u'.';
        } else if (text.find(u'.') != std::u16string_view::npos) {
            AppendWord(parts.first, text);
        } else if (inLastName) {
            AppendWord(parts.last, text);
        } else if (const std::optional<FoundFirstName> found = lookup.findWithSource(text)) {
            if (parts.nameLetter == 0) {
                parts.nameLetter = static_cast<char16_t>(found->letter);
                parts.nameFromOwnList = found->source == FirstNameSource::OwnList;
            }
            // A known first name that ends the name is the last name when nothing else took that place; alone,
            // without a salutation word or a title, it is a first name («Jutta»).
            const bool alone = names.size() == 1 && parts.salutations.empty() && parts.titles.empty();
            const bool asLast =
                lastWord && parts.last.empty() && word.side == Side::Free && !knownNamesStayFirst && !alone;
            AppendWord(asLast ? parts.last : parts.first, text);
            if (!asLast && parts.knownFirst.empty()) {
                parts.knownFirst = text;
            }
        } else if (word.side == Side::FirstNames) {
            AppendWord(parts.first, text);
        } else if (k == 0 && std::any_of(names.begin() + 1, names.end(),
                                         [&](std::size_t at) { return canBeLastName(words[at]); })) {
            AppendWord(parts.first, text);
        } else {
            AppendWord(parts.last, text);
            inLastName = true;
        }
    }
}

char16_t PersonLetter(const PersonParts& person, const FirstNameDatabase& database, GenderSource& source)
{
    const char16_t letter = person.letter();
    const bool fromFirstName = letter != 0 && letter == person.nameLetter &&
                               (person.salutationLetter == 0 || person.salutationsDisagree);
    source = letter == 0        ? GenderSource::None
             : !fromFirstName   ? GenderSource::SalutationWord
             : person.nameFromOwnList ? GenderSource::OwnList
                                      : GenderSource::Table;
    // The first names hold no other known name before the one that decided: initials and abbreviations carry a
    // period, the rest were looked up in vain. What the user's own list says is not second-guessed.
    if (fromFirstName && !person.nameFromOwnList && !person.knownFirst.empty()) {
        if (const std::optional<char> byCulture =
                GenderOfFirstNameByLastNameCulture(person.knownFirst, person.last, database)) {
            source = GenderSource::LastNameCulture;
            return static_cast<char16_t>(*byCulture);
        }
    }
    return letter;
}

} // namespace tallivor::split
