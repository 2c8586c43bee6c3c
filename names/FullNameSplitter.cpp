#include "names/FirstNameDatabase.h"
#include "names/NameAnalysis.h"
#include "names/NamePatterns.h"
#include "names/NameTokens.h"
#include "names/NameVocabulary.h"
#include "names/NameWords.h"
#include "names/Utf16Text.h"

#include <algorithm>
#include <optional>

namespace tallivor {

namespace {

constexpr std::size_t maxWordTokens = 3;

// Where a word stands after a comma form has been put into the usual order.
enum class Side : std::uint8_t { Free, FirstNames, LastName };

struct Word {
    std::u16string_view text;
    std::uint32_t segment = 0;
    bool qualifier = false;
    Side side = Side::Free;
};

// A word of the table found at some position, and how many words it spans.
struct Found {
    const NameWord* row = nullptr;
    std::size_t length = 0;
    std::u16string written; // the spanned words joined by single spaces
};

template <typename Accept>
std::optional<Found> findWord(const std::vector<Word>& words, std::size_t at, std::size_t end, Accept accept)
{
    const std::size_t longest = LongestNameWordKey();
    for (std::size_t length = std::min(maxWordTokens, end - at); length >= 1; --length) {
        std::u16string key;
        std::u16string written;
        bool fits = true;
        for (std::size_t i = at; i < at + length; ++i) {
            if (words[i].segment != words[at].segment || words[i].qualifier ||
                key.size() + words[i].text.size() > longest + 1) {
                fits = false;
                break;
            }
            if (i > at) {
                key += u' ';
                written += u' ';
            }
            key += NameWordKey(words[i].text);
            written += words[i].text;
        }
        if (!fits) {
            continue;
        }
        for (const NameWord& row : FindNameWords(key)) {
            if (accept(row) && WrittenAsRequired(row, written)) {
                return Found{&row, length, std::move(written)};
            }
        }
    }
    return std::nullopt;
}

std::optional<Found> findRole(const std::vector<Word>& words, std::size_t at, std::size_t end, WordRole role)
{
    return findWord(words, at, end, [role](const NameWord& row) { return row.role == role; });
}

bool hasRole(std::u16string_view word, WordRole role)
{
    if (word.size() > LongestNameWordKey()) {
        return false;
    }
    for (const NameWord& row : FindNameWords(NameWordKey(word))) {
        if (row.role == role) {
            return true;
        }
    }
    return false;
}

bool hasLetter(std::u16string_view word)
{
    return std::any_of(word.begin(), word.end(),
                       [](char16_t u) { return IsNameLetter(u) || (u >= 0xD800 && u <= 0xDFFF); });
}

// A single letter, written without its period («J»).
bool isBareInitial(std::u16string_view word)
{
    if (word.size() == 1) {
        return IsNameLetter(word[0]);
    }
    return word.size() == 2 && word[0] >= 0xD800 && word[0] <= 0xDBFF && word[1] >= 0xDC00 && word[1] <= 0xDFFF;
}

// «Dr.Ines» and «Prof.Dr.» are written without the space after the period.
void splitRunTogether(std::u16string_view word, std::uint32_t segment, std::vector<Word>& out)
{
    while (true) {
        const std::size_t period = word.find(u'.');
        if (period == std::u16string_view::npos || period + 1 >= word.size() ||
            !FindNameWords(word.size() <= LongestNameWordKey() ? NameWordKey(word) : std::u16string()).empty()) {
            break;
        }
        const std::u16string_view head = word.substr(0, period + 1);
        if (!hasRole(head, WordRole::Title) && !hasRole(head, WordRole::Salutation)) {
            break;
        }
        out.push_back({head, segment});
        word.remove_prefix(period + 1);
    }
    out.push_back({word, segment});
}

std::vector<Word> wordsOf(const NameTokens& tokens)
{
    std::vector<Word> words;
    words.reserve(tokens.tokens.size());
    for (std::size_t i = 0; i < tokens.tokens.size(); ++i) {
        const std::u16string_view word = tokens.word(i);
        const std::uint32_t segment = tokens.tokens[i].segment;
        if (tokens.tokens[i].qualifier) {
            words.push_back({word, segment, true});
        } else if (word.find(u'@') != std::u16string_view::npos) {
            continue; // an e-mail address
        } else if (hasLetter(word)) {
            splitRunTogether(word, segment, words);
        } else if (word == u"&" || word == u"+") {
            words.push_back({word, segment});
        }
    }
    return words;
}

bool namesOrganisation(const std::vector<Word>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (findRole(words, i, words.size(), WordRole::LegalForm)) {
            return true;
        }
    }
    return false;
}

// Leaves out «c/o» with the address after it, «z. Hd.», and a birth name with its marker.
std::vector<Word> withoutNonNameWords(const std::vector<Word>& words)
{
    std::vector<Word> kept;
    kept.reserve(words.size());
    for (std::size_t i = 0; i < words.size();) {
        if (const auto careOf = findRole(words, i, words.size(), WordRole::CareOf)) {
            if (!kept.empty()) {
                break;
            }
            i += careOf->length;
        } else if (const auto attention = findRole(words, i, words.size(), WordRole::ForAttention)) {
            i += attention->length;
        } else if (const auto birth = findRole(words, i, words.size(), WordRole::BirthName)) {
            const std::uint32_t segment = words[i].segment;
            for (i += birth->length; i < words.size() && words[i].segment == segment; ++i) {
            }
        } else {
            kept.push_back(words[i++]);
        }
    }
    return kept;
}

bool onlyRoles(const std::vector<Word>& words, std::initializer_list<WordRole> roles)
{
    for (std::size_t i = 0; i < words.size();) {
        if (words[i].qualifier) {
            ++i;
            continue;
        }
        const auto found = findWord(words, i, words.size(), [&](const NameWord& row) {
            return std::find(roles.begin(), roles.end(), row.role) != roles.end();
        });
        if (!found) {
            return false;
        }
        i += found->length;
    }
    return true;
}

std::size_t countNameWords(const std::vector<Word>& words)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < words.size();) {
        const auto found = findWord(words, i, words.size(), [](const NameWord& row) {
            return row.role == WordRole::Salutation || row.role == WordRole::Title ||
                   row.role == WordRole::TitleModifier;
        });
        if (found) {
            i += found->length;
        } else {
            ++count;
            ++i;
        }
    }
    return count;
}

bool holdsFirstName(const std::vector<Word>& words, const FirstNameDatabase& database)
{
    return std::any_of(words.begin(), words.end(), [&](const Word& word) {
        return isBareInitial(word.text) || (word.text.find(u'.') == std::u16string_view::npos &&
                                            database.FindFirstName(word.text).has_value()) ||
               (word.text.size() <= 4 && word.text.ends_with(u'.'));
    });
}

// Puts the segments between commas into the usual order: first names before the last name, suffixes and
// titles after it; a job title after the name is left out.
std::vector<Word> inWrittenOrder(const std::vector<Word>& words, const FirstNameDatabase& database)
{
    std::vector<std::vector<Word>> segments;
    for (const Word& word : words) {
        if (segments.empty() || segments.back().front().segment != word.segment) {
            segments.emplace_back();
        }
        segments.back().push_back(word);
    }
    if (segments.size() < 2) {
        return words;
    }
    std::vector<std::vector<Word>*> names{&segments[0]};
    std::vector<Word> trailing;
    for (std::size_t s = 1; s < segments.size(); ++s) {
        std::vector<Word>& segment = segments[s];
        if (onlyRoles(segment, {WordRole::Suffix}) ||
            onlyRoles(segment, {WordRole::Title, WordRole::TitleModifier})) {
            trailing.insert(trailing.end(), segment.begin(), segment.end());
        } else if (countNameWords(segments[0]) >= 2 && !holdsFirstName(segment, database)) {
            continue; // «Uwe Kern, Geschäftsführer»
        } else {
            names.push_back(&segment);
        }
    }
    std::vector<Word> ordered;
    ordered.reserve(words.size());
    if (names.size() == 1) {
        ordered = segments[0];
    } else {
        for (std::size_t s = 1; s < names.size(); ++s) {
            for (Word word : *names[s]) {
                word.side = Side::FirstNames;
                ordered.push_back(word);
            }
        }
        for (Word word : segments[0]) {
            word.side = Side::LastName;
            ordered.push_back(word);
        }
    }
    ordered.insert(ordered.end(), trailing.begin(), trailing.end());
    // One segment from here on: the order now says what the commas said.
    for (Word& word : ordered) {
        word.segment = 0;
    }
    return ordered;
}

// A word with the position of its table row, for fields that list their words in table order.
struct Listed {
    std::uint16_t order;
    std::u16string text;
};

std::u16string joinListed(std::vector<Listed> items, std::u16string_view separator = u" ")
{
    std::stable_sort(items.begin(), items.end(), [](const Listed& a, const Listed& b) { return a.order < b.order; });
    std::u16string text;
    for (const Listed& item : items) {
        if (!text.empty()) {
            text += separator;
        }
        text += item.text;
    }
    return text;
}

void appendWord(std::u16string& field, std::u16string_view word)
{
    if (!field.empty()) {
        field += u' ';
    }
    field += word;
}

// The parts of one person (or of the one side of a couple).
struct PersonParts {
    std::vector<Listed> salutations;
    std::vector<Listed> titles;
    std::vector<Listed> suffixes;
    std::u16string first;
    std::u16string last;
    char16_t nameLetter = 0;       // from the first known first name
    char16_t nobilityLetter = 0;   // from the first title of nobility
    char16_t salutationLetter = 0; // from the salutation words, when they agree
    bool salutationsDisagree = false;

    char16_t letter() const
    {
        if (salutationLetter != 0 && !salutationsDisagree) {
            return salutationLetter;
        }
        return nameLetter != 0 ? nameLetter : nobilityLetter;
    }
};

class PersonReader {
public:
    PersonReader(const std::vector<Word>& words, std::size_t begin, std::size_t end, const FirstNameDatabase& database,
                 bool knownNamesStayFirst)
        : m_words(words), m_begin(begin), m_end(end), m_database(database), m_knownNamesStayFirst(knownNamesStayFirst)
    {
    }

    PersonParts read()
    {
        std::vector<std::size_t> names;
        bool lead = true;
        for (std::size_t i = m_begin; i < m_end;) {
            const Word& word = m_words[i];
            if (word.qualifier) {
                if (!m_parts.titles.empty() && m_lastWasTitle) {
                    m_parts.titles.back().text += u' ';
                    m_parts.titles.back().text += word.text;
                }
                ++i;
                continue;
            }
            m_lastWasTitle = false;
            if (lead) {
                if (const auto salutation = findRole(m_words, i, m_end, WordRole::Salutation)) {
                    addSalutation(*salutation);
                    i += salutation->length;
                    continue;
                }
            }
            if (const auto title = findWord(m_words, i, m_end, [lead](const NameWord& row) {
                    return row.role == WordRole::Title && (lead || !(row.checks & LeadOnly));
                })) {
                i = addTitle(*title, i + title->length);
                continue;
            }
            if (!names.empty()) {
                if (const auto suffix = findRole(m_words, i, m_end, WordRole::Suffix)) {
                    m_parts.suffixes.push_back({suffix->row->order, InFormCase(*suffix->row, suffix->written)});
                    i += suffix->length;
                    continue;
                }
            }
            if (hasRole(word.text, WordRole::Conjunction) && !joinsParticles(i)) {
                ++i;
                continue;
            }
            names.push_back(i++);
            lead = false;
        }
        classify(names);
        return std::move(m_parts);
    }

private:
    void addSalutation(const Found& found)
    {
        m_parts.salutations.push_back({found.row->order, InFormCase(*found.row, found.written)});
        if (found.row->gender != 0) {
            if (m_parts.salutationLetter != 0 && m_parts.salutationLetter != found.row->gender) {
                m_parts.salutationsDisagree = true;
            }
            m_parts.salutationLetter = found.row->gender;
        }
    }

    // A title with the faculty and honours after it («Dr. rer. nat.», «Dr. h. c.»); returns the next position.
    std::size_t addTitle(const Found& found, std::size_t next)
    {
        Listed title{found.row->order, InFormCase(*found.row, found.written)};
        while (next < m_end) {
            const auto modifier = findRole(m_words, next, m_end, WordRole::TitleModifier);
            // Without a period a faculty word only counts when a name still follows («Dr. Pol» is a name).
            if (!modifier || (modifier->written.find(u'.') == std::u16string::npos && next + modifier->length >= m_end)) {
                break;
            }
            title.text += u' ';
            title.text += modifier->written;
            next += modifier->length;
        }
        m_parts.titles.push_back(std::move(title));
        m_lastWasTitle = true;
        return next;
    }

    // «von und zu»: the «und» between two particles belongs to the last name.
    bool joinsParticles(std::size_t i) const
    {
        return i > m_begin && i + 1 < m_end && hasRole(m_words[i - 1].text, WordRole::Particle) &&
               hasRole(m_words[i + 1].text, WordRole::Particle);
    }

    bool isParticle(std::size_t index, bool firstNameWord) const
    {
        const std::u16string_view text = m_words[index].text;
        if (!hasRole(text, WordRole::Particle) && !joinsParticles(index)) {
            return false;
        }
        // «Al Pacino»: a capitalised first word that is a known first name is a first name.
        return !(firstNameWord && m_words[index].side == Side::Free && text[0] != LowerUnit(text[0]) &&
                 m_database.FindFirstName(text).has_value());
    }

    void noteFirstName(char letter)
    {
        if (m_parts.nameLetter == 0) {
            m_parts.nameLetter = static_cast<char16_t>(letter);
        }
    }

    void classify(const std::vector<std::size_t>& names)
    {
        bool afterParticle = false;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const Word& word = m_words[names[k]];
            const std::u16string_view text = word.text;
            const bool lastWord = k + 1 == names.size();
            if (word.side == Side::LastName) {
                appendWord(m_parts.last, text);
                afterParticle = false;
            } else if (isParticle(names[k], k == 0)) {
                appendWord(m_parts.last, text);
                afterParticle = true;
            } else if (afterParticle) {
                appendWord(m_parts.last, text);
                afterParticle = false;
            } else if (const auto nobility = findRole(m_words, names[k], names[k] + 1, WordRole::Nobility)) {
                appendWord(m_parts.last, text);
                if (m_parts.nobilityLetter == 0) {
                    m_parts.nobilityLetter = nobility->row->gender;
                }
            } else if (isBareInitial(text)) {
                appendWord(m_parts.first, text);
                m_parts.first += u'.';
            } else if (text.find(u'.') != std::u16string_view::npos) {
                appendWord(m_parts.first, text);
            } else if (const std::optional<char> found = m_database.FindFirstName(text)) {
                noteFirstName(*found);
                // A known first name that ends the name is the last name when nothing else took that place.
                const bool asLast = lastWord && m_parts.last.empty() && word.side == Side::Free && !m_knownNamesStayFirst;
                appendWord(asLast ? m_parts.last : m_parts.first, text);
            } else if (word.side == Side::FirstNames) {
                appendWord(m_parts.first, text);
            } else {
                appendWord(m_parts.last, text);
            }
        }
    }

    const std::vector<Word>& m_words;
    const std::size_t m_begin;
    const std::size_t m_end;
    const FirstNameDatabase& m_database;
    const bool m_knownNamesStayFirst;
    PersonParts m_parts;
    bool m_lastWasTitle = false;
};

// The conjunction that joins the two persons of a couple, if the words name two.
std::optional<std::size_t> coupleConjunction(const std::vector<Word>& words)
{
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (!hasRole(words[i].text, WordRole::Conjunction)) {
            continue;
        }
        if (hasRole(words[i - 1].text, WordRole::Particle) && hasRole(words[i + 1].text, WordRole::Particle)) {
            continue; // «von und zu»
        }
        return i;
    }
    return std::nullopt;
}

std::u16string joinDistinct(const std::u16string& a, const std::u16string& b, std::u16string_view separator)
{
    if (a.empty() || a == b) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    std::u16string joined = a;
    joined += separator;
    joined += b;
    return joined;
}

std::u16string letterText(char16_t letter)
{
    return letter == 0 ? std::u16string() : std::u16string(1, letter);
}

void fillCouple(const PersonParts& one, const PersonParts& two, NameRecord& record)
{
    const std::u16string& shared = two.last.empty() ? one.last : two.last;
    for (const PersonParts* person : {&one, &two}) {
        NamePartner partner;
        partner.Title = joinListed(person->titles);
        partner.First = person->first;
        partner.Last = person->last.empty() ? shared : person->last;
        partner.Gender = letterText(person->letter());
        record.Partners.push_back(std::move(partner));
    }
    record.Praefix = joinDistinct(joinListed(one.salutations), joinListed(two.salutations), u" und ");
    record.Title = joinDistinct(joinListed(one.titles), joinListed(two.titles), u" ");
    record.First = joinDistinct(one.first, two.first, u" ");
    if (!one.first.empty() && one.first == two.first) {
        record.First = one.first + u" " + two.first;
    }
    record.Last = one.last.empty() || two.last.empty() ? shared : joinDistinct(one.last, two.last, u" und ");
    std::vector<Listed> suffixes = one.suffixes;
    suffixes.insert(suffixes.end(), two.suffixes.begin(), two.suffixes.end());
    record.Suffix = joinListed(std::move(suffixes));
}

void fillPerson(const PersonParts& person, NameRecord& record)
{
    record.Praefix = joinListed(person.salutations);
    record.Title = joinListed(person.titles);
    record.Suffix = joinListed(person.suffixes);
    record.First = person.first;
    record.Last = person.last;
}

// The text of an organisation as the cell writes it, without the separators a list leaves at its end.
std::u16string organisationName(std::u16string_view cell)
{
    std::u16string text = CollapseWhiteSpace(cell);
    while (!text.empty() && (text.back() == u',' || text.back() == u';' || text.back() == u' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

NameRecord SplitFullName(std::u16string_view fullName, const FirstNameDatabase& database, const GenderValues& values)
{
    NameRecord record;
    record.Kind = NameKind::Nobody;
    if (fullName.empty()) {
        return record;
    }
    BuildNameVocabulary();
    const NameTokens tokens = TokeniseName(fullName);
    const std::vector<Word> allWords = wordsOf(tokens);
    if (namesOrganisation(allWords)) {
        record.Kind = NameKind::Organisation;
        record.Last = organisationName(fullName);
        return record;
    }
    std::vector<Word> words = inWrittenOrder(withoutNonNameWords(allWords), database);

    NameKind kind = NameKind::Person;
    if (!words.empty()) {
        if (findRole(words, 0, words.size(), WordRole::Family)) {
            kind = NameKind::Family;
            words.erase(words.begin());
        } else if (const auto couple = findRole(words, 0, words.size(), WordRole::Couple)) {
            kind = NameKind::Couple;
            words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(couple->length));
        }
    }

    char16_t letter = 0;
    if (const std::optional<std::size_t> conjunction = coupleConjunction(words)) {
        PersonParts one = PersonReader(words, 0, *conjunction, database, true).read();
        const PersonParts two = PersonReader(words, *conjunction + 1, words.size(), database, false).read();
        if (one.first.empty() && !two.first.empty() && !two.last.empty() &&
            one.last.find(u' ') == std::u16string::npos) {
            // «Jonas und Lea Brandt»: a lone word before the conjunction is a first name the table lacks.
            std::swap(one.first, one.last);
        }
        fillCouple(one, two, record);
        if (kind == NameKind::Person) {
            kind = NameKind::Couple;
        }
    } else {
        const PersonParts person = PersonReader(words, 0, words.size(), database, false).read();
        fillPerson(person, record);
        if (kind == NameKind::Couple) {
            // «Ehepaar Brandt»: two persons of the same last name, neither named.
            for (int i = 0; i < 2; ++i) {
                record.Partners.push_back({i == 0 ? record.Title : std::u16string(), u"", record.Last, u""});
            }
        } else if (kind == NameKind::Person) {
            letter = person.letter();
        }
    }
    if (record.First.empty() && record.Last.empty()) {
        kind = NameKind::Nobody;
        record.Partners.clear();
    }
    if (kind != NameKind::Couple) {
        record.Partners.clear();
    }
    record.Kind = kind;
    record.Gender = GenderValue(letter == 0 ? std::u16string_view{} : std::u16string_view(&letter, 1), values);
    return record;
}

std::u16string AnalyseFullName(std::u16string_view fullName, const FirstNameDatabase& database,
                               const GenderValues& values)
{
    if (fullName.empty()) {
        return u"\n";
    }
    const NameRecord record = SplitFullName(fullName, database, values);
    std::u16string line;
    line.reserve(record.Gender.size() + record.First.size() + record.Last.size() + record.Title.size() +
                 record.Praefix.size() + record.Suffix.size() + 1 + 4 * PartSeparator.size());
    line += record.Gender;
    line += u'\n';
    line += record.First;
    line += PartSeparator;
    line += record.Last;
    line += PartSeparator;
    line += record.Title;
    line += PartSeparator;
    line += record.Praefix;
    line += PartSeparator;
    line += record.Suffix;
    return line;
}

} // namespace tallivor
