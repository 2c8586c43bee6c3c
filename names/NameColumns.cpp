#include "names/NameColumns.h"

#include "names/FirstNameDatabase.h"
#include "names/LastNameCulture.h"
#include "names/NameTokens.h"
#include "names/NameWords.h"
#include "names/Utf16Text.h"
#include "names/WordJoin.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tallivor {

namespace {

// Words of a salutation column that say the row names an organisation, as lookup keys.
constexpr std::array<std::u16string_view, 4> organisationWords = {u"firma", u"fa", u"company", u"firm"};

// What the word table says about one written word, counting only rows whose writing it matches.
struct WordInfo {
    WordRoles roles = 0;
    char16_t gender = 0;     // of the first salutation row
    WordRoles phraseRoles = 0; // of the table words of several tokens that start with it
};

// The lookup key of a written word in `key` (lower case, no periods); its room is kept from word to word.
void keyInto(std::u16string_view word, std::u16string& key)
{
    key.clear();
    for (const char16_t unit : word) {
        if (unit != u'.') {
            key += LowerUnit(unit);
        }
    }
}

WordInfo lookUp(std::u16string_view word)
{
    thread_local std::u16string key;
    keyInto(word, key);
    const NameWordKeyInfo found = LookupNameWordKey(key);
    WordInfo info;
    info.phraseRoles = found.phraseRoles;
    for (const NameWord& row : NameWordsOf(found.rows)) {
        if (!WrittenAsRequired(row, word)) {
            continue;
        }
        if (row.role == WordRole::Salutation && (info.roles & RoleBit(WordRole::Salutation)) == 0) {
            info.gender = row.gender;
        }
        info.roles |= RoleBit(row.role);
    }
    return info;
}

bool isOrganisationWord(std::u16string_view word)
{
    thread_local std::u16string key;
    keyInto(word, key);
    return std::find(organisationWords.begin(), organisationWords.end(), key) != organisationWords.end();
}

bool has(WordRoles roles, WordRole role)
{
    return (roles & RoleBit(role)) != 0;
}

// The words of a tidied cell (split at spaces, commas and semicolons), each with what the table says of it.
struct CellWord {
    std::u16string_view text;
    WordInfo info;
};

void wordsOf(std::u16string_view cell, std::vector<CellWord>& words)
{
    words.clear();
    ForEachNameToken(cell, [&words](const NameToken& token) { words.push_back({token.word, lookUp(token.word)}); });
}

// A legal form among the words («GmbH», «e. V.», «& Partner»): the row names an organisation.
bool holdsLegalForm(const std::vector<CellWord>& words)
{
    thread_local std::u16string phrase;
    thread_local std::u16string key;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (has(words[i].info.roles, WordRole::LegalForm)) {
            return true;
        }
        if (!has(words[i].info.phraseRoles, WordRole::LegalForm)) {
            continue;
        }
        // Table words of two or three tokens have their token keys joined by one space.
        keyInto(words[i].text, phrase);
        for (std::size_t k = i + 1; k < words.size() && k < i + 3; ++k) {
            keyInto(words[k].text, key);
            phrase += u' ';
            phrase += key;
            for (const NameWord& row : FindNameWords(phrase)) {
                if (row.role == WordRole::LegalForm) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The position of the conjunction that joins two persons («Hans und Maria»), if any: neither at an end nor inside
// a last name with particles («von und zu»).
std::optional<std::size_t> coupleConjunction(const std::vector<CellWord>& words)
{
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (!has(words[i].info.roles, WordRole::Conjunction)) {
            continue;
        }
        if (has(words[i - 1].info.roles, WordRole::Particle) && has(words[i + 1].info.roles, WordRole::Particle)) {
            continue;
        }
        if (i >= 2 && has(words[i - 2].info.roles, WordRole::Particle)) {
            continue;
        }
        return i;
    }
    return std::nullopt;
}

// The text of the cell before and after the conjunction word, blanks and separators at the ends left out.
std::u16string_view trimSeparators(std::u16string_view text)
{
    const auto separator = [](char16_t unit) { return unit == u' ' || unit == u',' || unit == u';'; };
    while (!text.empty() && separator(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && separator(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

struct Sides {
    std::u16string_view one;
    std::u16string_view two;
};

Sides sidesAt(std::u16string_view cell, const CellWord& conjunction)
{
    const auto at = static_cast<std::size_t>(conjunction.text.data() - cell.data());
    return {trimSeparators(cell.substr(0, at)), trimSeparators(cell.substr(at + conjunction.text.size()))};
}

// What the salutation cell says.
struct SalutationReading {
    NameKind kind = NameKind::Person;
    std::array<char16_t, 2> letters{}; // a person's in [0]; a couple's in written order
    std::size_t salutations = 0;       // salutation words found
    bool lettersDisagree = false;
    bool namesPerson = false;          // a salutation, family or couple word: the row names no organisation
    std::u16string praefix;            // the cell without the titles in it
    std::u16string titles;             // titles written in the salutation cell («Herr Dr.»)
};

bool isTitleWord(const CellWord& word)
{
    return has(word.info.roles, WordRole::Title) || has(word.info.roles, WordRole::TitleModifier);
}

void readSalutation(std::u16string_view cell, const std::vector<CellWord>& words, SalutationReading& reading)
{
    bool coupleWord = false;
    bool conjunction = false;
    bool anyTitle = false;
    for (const CellWord& word : words) {
        const WordRoles roles = word.info.roles;
        if (isTitleWord(word)) {
            AppendWords(reading.titles, word.text);
            anyTitle = true;
        } else if (has(roles, WordRole::Family)) {
            reading.kind = NameKind::Family;
            reading.namesPerson = true;
        } else if (has(roles, WordRole::Couple)) {
            coupleWord = true;
            reading.namesPerson = true;
        } else if (has(roles, WordRole::Salutation)) {
            reading.namesPerson = true;
            if (word.info.gender != 0) {
                if (reading.salutations < reading.letters.size()) {
                    reading.letters[reading.salutations] = word.info.gender;
                }
                reading.lettersDisagree = reading.lettersDisagree || reading.letters[0] != word.info.gender;
                ++reading.salutations;
            }
        } else if (has(roles, WordRole::Conjunction)) {
            conjunction = reading.salutations > 0;
        } else if (reading.kind == NameKind::Person && isOrganisationWord(word.text)) {
            reading.kind = NameKind::Organisation;
        }
    }
    // The salutation words stay as written; only titles written among them move to the titles.
    if (!anyTitle) {
        reading.praefix.assign(cell);
    } else {
        for (const CellWord& word : words) {
            if (!isTitleWord(word)) {
                AppendWords(reading.praefix, word.text);
            }
        }
    }
    if (reading.kind == NameKind::Person && (coupleWord || (reading.salutations >= 2 && conjunction))) {
        reading.kind = NameKind::Couple;
    }
}

// The gender letter of first names: the first word the table knows; initials and abbreviations are not looked up.
// `known` receives that word.
char16_t firstNameLetter(std::u16string_view first, const FirstNameDatabase& database, std::u16string_view& known,
                         GenderSource& source)
{
    char16_t letter = 0;
    ForEachNameToken(first, [&](const NameToken& token) {
        if (letter != 0 || token.word.size() < 2 || token.word.find(u'.') != std::u16string_view::npos) {
            return;
        }
        if (const std::optional<FoundFirstName> found = database.FindFirstNameWithSource(token.word)) {
            letter = static_cast<char16_t>(found->letter);
            known = token.word;
            source = found->source == FirstNameSource::OwnList ? GenderSource::OwnList : GenderSource::Table;
        }
    });
    return letter;
}

// The letter of a first name, changed to the usage of the last name's culture where that differs (unless the
// user's own list gave it); `source` receives where it came from.
char16_t letterOfNames(std::u16string_view first, std::u16string_view last, const FirstNameDatabase& database,
                       GenderSource& source)
{
    std::u16string_view known;
    source = GenderSource::None;
    const char16_t letter = firstNameLetter(first, database, known, source);
    if ((letter == u'M' || letter == u'F') && source != GenderSource::OwnList) {
        if (const std::optional<char> byCulture = GenderOfFirstNameByLastNameCulture(known, last, database)) {
            source = GenderSource::LastNameCulture;
            return static_cast<char16_t>(*byCulture);
        }
    }
    return letter;
}

std::u16string letterText(char16_t letter)
{
    return letter == 0 ? std::u16string() : std::u16string(1, letter);
}

void fillCouple(const SalutationReading& salutation, bool coupleWord, std::u16string_view first,
                std::u16string_view last, const FirstNameDatabase& database, NameRecord& record)
{
    thread_local std::vector<CellWord> words;
    wordsOf(first, words);
    Sides firsts{first, {}};
    if (const auto at = coupleConjunction(words)) {
        firsts = sidesAt(first, words[*at]);
    }
    wordsOf(last, words);
    Sides lasts{last, last};
    if (const auto at = coupleConjunction(words)) {
        lasts = sidesAt(last, words[*at]);
    }
    std::array<char16_t, 2> letters{};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::u16string_view names = i == 0 ? firsts.one : firsts.two;
        GenderSource source = GenderSource::None;
        letters[i] = salutation.salutations >= 2
                         ? salutation.letters[i]
                         : letterOfNames(names, i == 0 ? lasts.one : lasts.two, database, source);
    }
    if (salutation.salutations == 1 && letters[0] == 0) {
        letters[0] = salutation.letters[0];
    }
    if (coupleWord) {
        // «Eheleute», «Ehepaar»: a woman and a man, where the names do not say who is who.
        if (letters[0] == 0 && letters[1] == 0) {
            letters = {u'F', u'M'};
        } else if (letters[0] == 0 && (letters[1] == u'M' || letters[1] == u'F')) {
            letters[0] = letters[1] == u'M' ? u'F' : u'M';
        } else if (letters[1] == 0 && (letters[0] == u'M' || letters[0] == u'F')) {
            letters[1] = letters[0] == u'M' ? u'F' : u'M';
        }
    }
    record.Partners.push_back({record.Title, std::u16string(firsts.one), std::u16string(lasts.one),
                               letterText(letters[0])});
    record.Partners.push_back({u"", std::u16string(firsts.two), std::u16string(lasts.two), letterText(letters[1])});
}

} // namespace

void SplitNameColumnsInto(const NameCells& cells, const FirstNameDatabase& database, const GenderValues& values,
                          NameRecord& record)
{
    record.Praefix.clear();
    record.Title.clear();
    record.First.clear();
    record.Last.clear();
    record.Suffix.clear();
    record.Gender.clear();
    record.Partners.clear();
    record.Kind = NameKind::Nobody;
    record.Source = GenderSource::None;

    // The cells as written, tidied of extra blanks; the room of the texts is kept from row to row.
    thread_local std::u16string salutationCell;
    thread_local std::vector<CellWord> words;
    thread_local SalutationReading salutation;
    salutationCell = CollapseWhiteSpace(cells.salutation);
    record.First = CollapseWhiteSpace(cells.first);
    record.Last = CollapseWhiteSpace(cells.last);

    salutation = SalutationReading{};
    wordsOf(salutationCell, words);
    readSalutation(salutationCell, words, salutation);
    const bool coupleWord = salutation.kind == NameKind::Couple && salutation.salutations < 2;
    record.Praefix = std::move(salutation.praefix);
    record.Title = std::move(salutation.titles);
    AppendWords(record.Title, cells.title);

    NameKind kind = salutation.kind;
    if (kind == NameKind::Person && !salutation.namesPerson) {
        wordsOf(record.Last, words);
        bool organisation = holdsLegalForm(words);
        if (!organisation) {
            wordsOf(record.First, words);
            organisation = holdsLegalForm(words);
        }
        if (organisation) {
            kind = NameKind::Organisation;
        }
    }
    if (kind == NameKind::Person) {
        wordsOf(record.First, words);
        if (coupleConjunction(words)) {
            kind = NameKind::Couple;
        }
    }

    char16_t letter = 0;
    GenderSource source = GenderSource::None;
    switch (kind) {
    case NameKind::Person:
        if (salutation.salutations > 0 && !salutation.lettersDisagree) {
            letter = salutation.letters[0];
            source = GenderSource::SalutationWord;
        } else {
            letter = letterOfNames(record.First, record.Last, database, source);
        }
        break;
    case NameKind::Couple:
        fillCouple(salutation, coupleWord, record.First, record.Last, database, record);
        break;
    case NameKind::Family:
    case NameKind::Organisation:
    case NameKind::Nobody:
        break;
    }
    if (!HasWords(record.First) && !HasWords(record.Last)) {
        kind = NameKind::Nobody;
        record.Partners.clear();
        source = GenderSource::None;
        letter = 0;
        if (salutation.salutations > 0 && !salutation.lettersDisagree && salutation.kind == NameKind::Person) {
            letter = salutation.letters[0];
            source = GenderSource::SalutationWord;
        }
    }
    if (letter == 0) {
        source = GenderSource::None;
    }
    record.Kind = kind;
    record.Source = source;
    record.Gender = GenderValue(letter == 0 ? std::u16string_view{} : std::u16string_view(&letter, 1), values);
}

NameRecord SplitNameColumns(const NameCells& cells, const FirstNameDatabase& database, const GenderValues& values)
{
    NameRecord record;
    SplitNameColumnsInto(cells, database, values, record);
    return record;
}

} // namespace tallivor
