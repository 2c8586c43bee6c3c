#include "workbook/run/RowEdit.h"

#include "names/FirstNameDatabase.h"
#include "names/FirstNameSalutation.h"
#include "names/RecipientLine.h"
#include "names/Utf8.h"

namespace tallivor {

namespace {

// The parts text of five parts, empty parts at the end left out as the reading leaves them out.
std::string joinParts(const RowParts& parts)
{
    std::size_t used = parts.size();
    while (used > 0 && parts[used - 1].empty())
        --used;
    std::string text;
    for (std::size_t i = 0; i < used; ++i) {
        if (i > 0)
            text += PartSeparatorUtf8;
        text += parts[i];
    }
    return text;
}

// Calls `each` with the words of first names, split at blanks, until it returns false.
template <typename Each>
void forEachWord(std::string_view text, const Each& each)
{
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        if (!word.empty() && !each(word))
            return;
        if (blank == std::string_view::npos)
            return;
        text.remove_prefix(blank + 1);
    }
}

// An initial or abbreviation, which no lookup is made for. One UTF-8 byte is one unit, a letter of two bytes
// (an umlaut) is one unit too.
bool isInitialOrAbbreviation(std::string_view word)
{
    if (word.find('.') != std::string_view::npos)
        return true;
    return Utf8ToUtf16(word).size() < 2;
}

} // namespace

RowParts PartsOfRow(const ResultRow& row)
{
    const auto split = SplitParts(row.parts);
    RowParts parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = std::string(split[i]);
    return parts;
}

void DeriveRowLines(ResultRow& row, const RowDerivation& derivation)
{
    const std::u16string gender = Utf8ToUtf16(row.gender);
    const LineTexts& texts = derivation.texts;
    if (derivation.form == NameForm::FirstNamesOnly) {
        const std::u16string names = Utf8ToUtf16(PartsOfRow(row)[0]);
        row.salutation = Utf16ToUtf8(
            FirstNamesSalutationLineByName(texts.salutationName, gender, names, texts.salutations));
        row.recipient = Utf16ToUtf8(FirstNamesRecipientLine(gender, names, texts.recipients));
        row.kind = names.empty() ? NameKind::Nobody : NameKind::Person;
        return;
    }
    const RowParts parts = PartsOfRow(row);
    NameRecord record;
    record.First = Utf8ToUtf16(parts[0]);
    record.Last = Utf8ToUtf16(parts[1]);
    record.Title = Utf8ToUtf16(parts[2]);
    record.Praefix = Utf8ToUtf16(parts[3]);
    record.Suffix = Utf8ToUtf16(parts[4]);
    record.Gender = gender;
    NameKind kind = row.kind;
    // A couple's partners are not in the row: edited, it is greeted as the one person its parts now name. A
    // gender given to a family or an organisation says the same.
    if (kind == NameKind::Couple || kind == NameKind::Nobody || row.gender == "M" || row.gender == "F")
        kind = NameKind::Person;
    if (record.First.empty() && record.Last.empty())
        kind = NameKind::Nobody;
    record.Kind = kind;
    row.kind = kind;
    std::u16string line;
    SalutationLineByNameInto(line, texts.salutationName, record, texts.salutations, Utf8ToUtf16(row.cellText));
    row.salutation = Utf16ToUtf8(line);
    RecipientLineInto(line, record, texts.recipients);
    row.recipient = Utf16ToUtf8(line);
}

bool SetRowGender(ResultRow& row, std::string_view gender, const RowDerivation& derivation)
{
    if (row.gender == gender && row.genderByHand)
        return false;
    row.edited = true;
    row.genderByHand = true;
    if (row.gender == gender) {
        // The same gender confirmed by hand: the row is no longer in doubt, its lines stay.
        return true;
    }
    row.gender = std::string(gender);
    DeriveRowLines(row, derivation);
    return true;
}

bool SetRowParts(ResultRow& row, const RowParts& parts, const RowDerivation& derivation)
{
    RowParts trimmed;
    for (std::size_t i = 0; i < parts.size(); ++i)
        trimmed[i] = std::string(TrimBlanks(parts[i]));
    std::string text = joinParts(trimmed);
    if (text == row.parts)
        return false;
    row.parts = std::move(text);
    row.edited = true;
    DeriveRowLines(row, derivation);
    return true;
}

std::string RememberableFirstName(const ResultRow& row)
{
    std::string found;
    forEachWord(PartsOfRow(row)[0], [&found](std::string_view word) {
        if (isInitialOrAbbreviation(word))
            return true;
        found = std::string(word);
        return false;
    });
    return found;
}

FirstNameMatcher::FirstNameMatcher(const FirstNameDatabase& database, std::string_view name)
    : m_database(database), m_key(LookupKey(Utf8ToUtf16(name)))
{
}

int FirstNameMatcher::stateOf(std::string_view word)
{
    const auto [entry, added] = m_seen.try_emplace(std::string(word), 0);
    if (!added)
        return entry->second;
    const std::u16string text = Utf8ToUtf16(word);
    if (!m_database.FindFirstName(text))
        return 0;
    // The key that answered: the whole word's, or else that of its part before the first hyphen.
    const std::size_t hyphen = text.find(u'-');
    const std::string wholeKey = LookupKey(text);
    const bool whole = hyphen == std::u16string::npos || m_database.findKey(wholeKey).has_value();
    const std::string key = whole ? wholeKey : LookupKey(std::u16string_view(text).substr(0, hyphen));
    entry->second = key == m_key ? 2 : 1;
    return entry->second;
}

bool FirstNameMatcher::matches(const ResultRow& row)
{
    int state = 0;
    // The first known word decides the gender, as in the analysis.
    forEachWord(SplitParts(row.parts)[0], [&](std::string_view word) {
        if (isInitialOrAbbreviation(word))
            return true;
        state = stateOf(word);
        return state == 0;
    });
    return state == 2;
}

std::vector<std::pair<std::size_t, ResultRow>> ApplyRememberedFirstName(std::vector<ResultRow>& rows,
                                                                         std::size_t except, std::string_view name,
                                                                         char letter,
                                                                         const FirstNameDatabase& database,
                                                                         const RowDerivation& derivation)
{
    std::vector<std::pair<std::size_t, ResultRow>> changed;
    FirstNameMatcher matcher(database, name);
    const std::string gender(1, letter);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ResultRow& row = rows[i];
        if (i == except || row.edited || row.kind != NameKind::Person ||
            row.genderSource == GenderSource::SalutationWord || row.cellText.empty())
            continue;
        if (row.genderSource == GenderSource::OwnList && row.gender == gender)
            continue;
        if (!matcher.matches(row))
            continue;
        changed.emplace_back(i, row);
        row.genderSource = GenderSource::OwnList;
        if (row.gender != gender) {
            row.gender = gender;
            DeriveRowLines(row, derivation);
        }
    }
    return changed;
}

bool IsUncertainRow(const ResultRow& row)
{
    // A gender set by hand was looked at, whatever it is.
    if (row.kind != NameKind::Person || row.cellText.empty() || row.genderByHand)
        return false;
    if (row.gender.empty() || row.gender == "?")
        return true;
    return row.genderSource == GenderSource::LastNameCulture;
}

} // namespace tallivor
