#include "names/FirstNameDatabase.h"
#include "names/LastNameCulture.h"
#include "names/NameAnalysis.h"
#include "names/NamePatterns.h"
#include "names/NameTokens.h"
#include "names/NameVocabulary.h"
#include "names/NameWords.h"
#include "names/RecentWordResults.h"
#include "names/Utf16Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <span>
#include <optional>
#include <unordered_map>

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
    WordRoles roles = 0;       // roles of the table rows of this word alone
    WordRoles phraseRoles = 0; // roles of the table words of several tokens that start with this one
    NameWordRows rows;         // the table rows of this word alone

    Word(std::u16string_view written, std::uint32_t segmentNumber, bool isQualifier = false)
        : text(written), segment(segmentNumber), qualifier(isQualifier)
    {
        if (isQualifier) {
            return;
        }
        const TableInfo info = tableInfo(written);
        rows = info.rows;
        roles = info.roles;
        phraseRoles = info.phraseRoles;
    }

private:
    struct TableInfo {
        NameWordRows rows;
        WordRoles roles = 0;
        WordRoles phraseRoles = 0;
    };

    // What the word table says about a written word. Lists write the same words on row after row: the answers
    // for recent words are remembered (per thread; the table never changes).
    static TableInfo tableInfo(std::u16string_view written)
    {
        // Few distinct words are table words; working an answer out costs little more than a remembered answer
        // that is not in the processor's cache.
        constexpr std::size_t recentWordSlots = 1024;
        constexpr std::uint64_t tableVersion = 1;
        thread_local std::unique_ptr<RecentWordResults<TableInfo, recentWordSlots>> recent;
        if (!recent) {
            recent = std::make_unique<RecentWordResults<TableInfo, recentWordSlots>>();
        }
        if (const TableInfo* known = recent->find(tableVersion, written)) {
            return *known;
        }
        TableInfo info;
        char16_t key[64];
        if (LongestNameWordKey() + 1 <= std::size(key)) {
            if (const std::size_t length = NameWordKeyInto(written, key); length != 0) {
                const NameWordKeyInfo found = LookupNameWordKey({key, length});
                info = {found.rows, RolesOf(found.rows), found.phraseRoles};
            }
        }
        recent->remember(tableVersion, written, info);
        return info;
    }
};

// A word of the table found at some position, and how many words it spans.
struct Found {
    const NameWord* row = nullptr;
    std::size_t length = 0;
    std::u16string written; // the spanned words joined by single spaces
};

// The longest table word of one of the roles that starts at `at` and ends before `end`. Words marked LeadOnly
// count only where `lead` holds.
std::optional<Found> findTableWord(std::span<const Word> words, std::size_t at, std::size_t end, WordRoles roles,
                                   bool lead)
{
    const Word& head = words[at];
    const auto accept = [&](const NameWord& row, std::u16string_view written) {
        return (RoleBit(row.role) & roles) && (lead || !(row.checks & LeadOnly)) && WrittenAsRequired(row, written);
    };
    if (head.phraseRoles & roles) {
        // Keys are short: a phrase longer than the buffer is no table word.
        char16_t key[3 * 64];
        for (std::size_t length = std::min(maxWordTokens, end - at); length >= 2; --length) {
            std::size_t keyLength = NameWordKeyInto(head.text, key);
            bool fits = keyLength != 0;
            for (std::size_t i = at + 1; fits && i < at + length; ++i) {
                if (words[i].segment != head.segment || words[i].qualifier) {
                    fits = false;
                    break;
                }
                key[keyLength++] = u' ';
                const std::size_t added = NameWordKeyInto(words[i].text, key + keyLength);
                fits = added != 0 && keyLength + added <= LongestNameWordKey();
                keyLength += added;
            }
            if (!fits) {
                continue;
            }
            for (const NameWord& row : FindNameWords({key, keyLength})) {
                std::u16string written(head.text);
                for (std::size_t i = at + 1; i < at + length; ++i) {
                    written += u' ';
                    written += words[i].text;
                }
                if (accept(row, written)) {
                    return Found{&row, length, std::move(written)};
                }
            }
        }
    }
    for (const NameWord& row : NameWordsOf(head.rows)) {
        if (accept(row, head.text)) {
            return Found{&row, 1, std::u16string(head.text)};
        }
    }
    return std::nullopt;
}

// Most words are no table word of the roles asked for: that is told from the word's role bits, inline.
inline std::optional<Found> findWord(std::span<const Word> words, std::size_t at, std::size_t end, WordRoles roles,
                                     bool lead = true)
{
    const Word& head = words[at];
    if (((head.roles | head.phraseRoles) & roles) == 0) {
        return std::nullopt;
    }
    return findTableWord(words, at, end, roles, lead);
}

std::optional<Found> findRole(std::span<const Word> words, std::size_t at, std::size_t end, WordRole role)
{
    return findWord(words, at, end, RoleBit(role));
}

bool hasRole(const Word& word, WordRole role)
{
    return (word.roles & RoleBit(role)) != 0;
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
        if (period == std::u16string_view::npos || period + 1 >= word.size()) {
            break;
        }
        Word whole(word, segment);
        if (whole.rows.count != 0) {
            out.push_back(whole);
            return;
        }
        const Word head(word.substr(0, period + 1), segment);
        if (!(head.roles & (RoleBit(WordRole::Title) | RoleBit(WordRole::Salutation)))) {
            out.push_back(whole);
            return;
        }
        out.push_back(head);
        word.remove_prefix(period + 1);
    }
    out.emplace_back(word, segment);
}

// What one pass over a token tells about it.
struct TokenKinds {
    bool at = false;     // an «@»: an e-mail address
    bool letter = false; // a letter of a name
    bool period = false;
};

TokenKinds kindsOf(std::u16string_view word)
{
    TokenKinds kinds;
    for (const char16_t unit : word) {
        if (unit < 0x80) {
            kinds.at = kinds.at || unit == u'@';
            kinds.period = kinds.period || unit == u'.';
            kinds.letter = kinds.letter || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
        } else {
            kinds.letter = kinds.letter || IsNameLetter(unit) || (unit >= 0xD800 && unit <= 0xDFFF);
        }
    }
    return kinds;
}

void addToken(const NameToken& token, const TokenKinds& kinds, std::vector<Word>& words)
{
    if (token.qualifier) {
        words.emplace_back(token.word, token.segment, true);
    } else if (kinds.at) {
        // an e-mail address
    } else if (kinds.letter && kinds.period) {
        splitRunTogether(token.word, token.segment, words);
    } else if (kinds.letter) {
        words.emplace_back(token.word, token.segment);
    } else if (token.word == u"&" || token.word == u"+") {
        words.emplace_back(token.word, token.segment);
    }
}

#if defined(__SSE2__)
// One bit per unit of a cell of up to 64 units, for each kind of unit the split asks about.
struct UnitMasks {
    std::uint64_t separator = 0; // space, comma, semicolon
    std::uint64_t comma = 0;     // comma or semicolon: a new segment
    std::uint64_t at = 0;
    std::uint64_t period = 0;
    std::uint64_t letter = 0;    // ASCII letters
    std::uint64_t nonAscii = 0;
};

// Eight units at a time: most cells are short and plain, and a unit-by-unit pass over every token cost more than
// the rest of the split.
UnitMasks unitMasksOf(std::u16string_view cell)
{
    UnitMasks masks;
    const auto bits = [](__m128i compared) {
        return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(compared, _mm_setzero_si128())));
    };
    const std::size_t n = cell.size();
    for (std::size_t chunk = 0; chunk * 8 < n; ++chunk) {
        // A cell of eight units or more is read in place, its last piece overlapping the one before (a unit told
        // twice sets the same bits); a shorter one from a copy, with zero units after it: no unit of any kind.
        std::size_t first = chunk * 8;
        __m128i v;
        if (first + 8 <= n) {
            v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell.data() + first));
        } else if (n >= 8) {
            first = n - 8;
            v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell.data() + first));
        } else {
            char16_t units[8] = {};
            std::memcpy(units, cell.data(), n * sizeof(char16_t));
            v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
        }
        const __m128i commas = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u',')),
                                            _mm_cmpeq_epi16(v, _mm_set1_epi16(u';')));
        const __m128i folded = _mm_or_si128(v, _mm_set1_epi16(0x20));
        // Signed compares: units from 0x8000 up count as negative and are no ASCII letter.
        const __m128i letters = _mm_and_si128(_mm_cmpgt_epi16(folded, _mm_set1_epi16(u'a' - 1)),
                                              _mm_cmplt_epi16(folded, _mm_set1_epi16(u'z' + 1)));
        const __m128i nonAscii = _mm_or_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x7F)),
                                              _mm_cmplt_epi16(v, _mm_setzero_si128()));
        const int shift = static_cast<int>(first);
        masks.comma |= bits(commas) << shift;
        masks.separator |= bits(_mm_or_si128(commas, _mm_cmpeq_epi16(v, _mm_set1_epi16(u' ')))) << shift;
        masks.at |= bits(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'@'))) << shift;
        masks.period |= bits(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'.'))) << shift;
        masks.letter |= bits(letters) << shift;
        masks.nonAscii |= bits(nonAscii) << shift;
    }
    return masks;
}

// The words of a cell of up to 64 units, split as ForEachNameToken splits, each token told from the masks.
void shortCellWords(std::u16string_view cleaned, std::vector<Word>& words)
{
    const UnitMasks masks = unitMasksOf(cleaned);
    const std::size_t n = cleaned.size();
    std::uint32_t segment = 0;
    std::size_t start = 0;
    const auto finishWord = [&](std::size_t end) {
        if (end <= start) {
            return;
        }
        const std::u16string_view word = cleaned.substr(start, end - start);
        const std::uint64_t upToEnd = end == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
        const std::uint64_t range = upToEnd & ~((std::uint64_t{1} << start) - 1);
        TokenKinds kinds{(masks.at & range) != 0, (masks.letter & range) != 0, (masks.period & range) != 0};
        if (!kinds.letter && (masks.nonAscii & range) != 0) {
            kinds.letter = kindsOf(word).letter;
        }
        addToken(NameToken{word, segment, word.front() == u'(' && word.back() == u')'}, kinds, words);
    };
    for (std::uint64_t separators = masks.separator; separators != 0; separators &= separators - 1) {
        const auto pos = static_cast<std::size_t>(std::countr_zero(separators));
        finishWord(pos);
        start = pos + 1;
        if ((masks.comma >> pos) & 1) {
            ++segment;
        }
    }
    finishWord(n);
}
#endif

// Fills `words` (emptied first, its room kept) with the words of a cleaned cell.
void wordsOf(std::u16string_view cleaned, std::vector<Word>& words)
{
    words.clear();
#if defined(__SSE2__)
    if (cleaned.size() <= 64) {
        shortCellWords(cleaned, words);
        return;
    }
#endif
    ForEachNameToken(cleaned, [&words](const NameToken& token) { addToken(token, kindsOf(token.word), words); });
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
void dropNonNameWords(std::vector<Word>& words)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < words.size();) {
        if (const auto careOf = findRole(words, i, words.size(), WordRole::CareOf)) {
            if (kept != 0) {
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
            // Most cells drop nothing: a word is only copied when one before it was dropped.
            if (kept != i) {
                words[kept] = words[i];
            }
            ++kept;
            ++i;
        }
    }
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(kept), words.end());
}

bool onlyRoles(std::span<const Word> words, WordRoles roles)
{
    for (std::size_t i = 0; i < words.size();) {
        if (words[i].qualifier) {
            ++i;
            continue;
        }
        const auto found = findWord(words, i, words.size(), roles);
        if (!found) {
            return false;
        }
        i += found->length;
    }
    return true;
}

std::size_t countNameWords(std::span<const Word> words)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < words.size();) {
        const auto found = findWord(words, i, words.size(),
                                    RoleBit(WordRole::Salutation) | RoleBit(WordRole::Title) |
                                        RoleBit(WordRole::TitleModifier));
        if (found) {
            i += found->length;
        } else {
            ++count;
            ++i;
        }
    }
    return count;
}

// Whether the first word that is no salutation word or title is a known first name («Frau Anna Vogt»).
bool startsWithFirstName(std::span<const Word> words, const FirstNameDatabase& database)
{
    for (std::size_t i = 0; i < words.size();) {
        const auto found = findWord(words, i, words.size(),
                                    RoleBit(WordRole::Salutation) | RoleBit(WordRole::Title) |
                                        RoleBit(WordRole::TitleModifier));
        if (!found) {
            return !hasRole(words[i], WordRole::Particle) && database.FindFirstName(words[i].text).has_value();
        }
        i += found->length;
    }
    return false;
}

bool holdsFirstName(std::span<const Word> words, const FirstNameDatabase& database)
{
    return std::any_of(words.begin(), words.end(), [&](const Word& word) {
        return isBareInitial(word.text) || (word.text.find(u'.') == std::u16string_view::npos &&
                                            database.FindFirstName(word.text).has_value()) ||
               (word.text.size() <= 4 && word.text.ends_with(u'.'));
    });
}

// Puts the segments between commas into the usual order: first names before the last name, suffixes and
// titles after it; a job title after the name is left out.
void putInWrittenOrder(std::vector<Word>& words, const FirstNameDatabase& database)
{
    if (words.empty() || words.front().segment == words.back().segment) {
        return;
    }
    // Lists per thread, emptied for every cell: comma forms are common, and their room is made once.
    thread_local std::vector<std::span<const Word>> segments;
    thread_local std::vector<std::size_t> names; // the segments that name the person, by position
    thread_local std::vector<Word> trailing;
    thread_local std::vector<Word> ordered;
    segments.clear();
    names.clear();
    trailing.clear();
    ordered.clear();
    for (std::size_t i = 0; i < words.size();) {
        std::size_t end = i + 1;
        while (end < words.size() && words[end].segment == words[i].segment) {
            ++end;
        }
        segments.emplace_back(words.data() + i, end - i);
        i = end;
    }
    if (segments.size() < 2) {
        return;
    }
    names.push_back(0);
    // «Uwe Kern, Geschäftsführer»: a first segment that is a whole name makes what follows a job title.
    const bool fullNameFirst = countNameWords(segments[0]) >= 2;
    const bool firstNameFirst = fullNameFirst && startsWithFirstName(segments[0], database);
    for (std::size_t s = 1; s < segments.size(); ++s) {
        const std::span<const Word> segment = segments[s];
        if (onlyRoles(segment, RoleBit(WordRole::Suffix)) ||
            onlyRoles(segment, RoleBit(WordRole::Title) | RoleBit(WordRole::TitleModifier))) {
            trailing.insert(trailing.end(), segment.begin(), segment.end());
        } else if (firstNameFirst || (fullNameFirst && !holdsFirstName(segment, database))) {
            continue;
        } else {
            names.push_back(s);
        }
    }
    if (names.size() == 1) {
        ordered.assign(segments[0].begin(), segments[0].end());
    } else {
        for (std::size_t s = 1; s < names.size(); ++s) {
            for (Word word : segments[names[s]]) {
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
    words.assign(ordered.begin(), ordered.end());
}

// First-name lookups of one cell. A cell of many words asks for the same word again and again; each word is
// looked up once.
class FirstNameLookup {
public:
    FirstNameLookup(const FirstNameDatabase& database, bool remember) : m_database(database), m_remember(remember) {}

    std::optional<char> find(std::u16string_view word)
    {
        if (!m_remember) {
            return m_database.FindFirstName(word);
        }
        if (!m_known) {
            m_known.emplace();
        }
        const auto [entry, added] = m_known->try_emplace(word);
        if (added) {
            entry->second = m_database.FindFirstName(word);
        }
        return entry->second;
    }

private:
    const FirstNameDatabase& m_database;
    const bool m_remember;
    // Made on first use: most cells have too few words to need it.
    std::optional<std::unordered_map<std::u16string_view, std::optional<char>>> m_known;
};

// A word with the position of its table row, for fields that list their words in table order.
struct Listed {
    std::uint16_t order;
    std::u16string text;
};

// Writes the words into `text` (its room kept), in table order, separated by `separator`.
void joinListedInto(std::u16string& text, const std::vector<Listed>& items, std::u16string_view separator = u" ")
{
    text.clear();
    // Most fields hold no word or one: those need neither a sorted copy nor a joined text.
    if (items.size() < 2) {
        if (!items.empty()) {
            text.assign(items.front().text);
        }
        return;
    }
    std::vector<const Listed*> sorted;
    sorted.reserve(items.size());
    for (const Listed& item : items) {
        sorted.push_back(&item);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Listed* a, const Listed* b) { return a->order < b->order; });
    for (const Listed* item : sorted) {
        if (!text.empty()) {
            text += separator;
        }
        text += item->text;
    }
}

std::u16string joinListed(const std::vector<Listed>& items, std::u16string_view separator = u" ")
{
    std::u16string text;
    joinListedInto(text, items, separator);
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
    std::u16string_view knownFirst; // the first known first name that went into the first names
    char16_t nobilityLetter = 0;   // from the first title of nobility
    char16_t salutationLetter = 0; // from the salutation words, when they agree
    bool salutationsDisagree = false;

    // Empties the parts for the next person; the room of the lists and texts is kept.
    void reset()
    {
        salutations.clear();
        titles.clear();
        suffixes.clear();
        first.clear();
        last.clear();
        nameLetter = 0;
        knownFirst = {};
        nobilityLetter = 0;
        salutationLetter = 0;
        salutationsDisagree = false;
    }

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
    // Reads into `parts`, which it empties first.
    PersonReader(const std::vector<Word>& words, std::size_t begin, std::size_t end, FirstNameLookup& database,
                 bool knownNamesStayFirst, PersonParts& parts)
        : m_words(words), m_begin(begin), m_end(end), m_database(database), m_knownNamesStayFirst(knownNamesStayFirst),
          m_parts(parts)
    {
        m_parts.reset();
    }

    void read()
    {
        // The positions of the name words; a cell of a few words needs no vector for them.
        std::array<std::size_t, 16> few;
        std::vector<std::size_t> many;
        std::size_t* names = few.data();
        if (m_end - m_begin > few.size()) {
            many.resize(m_end - m_begin);
            names = many.data();
        }
        std::size_t nameCount = 0;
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
            if (const auto title = findWord(m_words, i, m_end, RoleBit(WordRole::Title), lead)) {
                i = addTitle(*title, i + title->length);
                continue;
            }
            if (nameCount != 0) {
                if (const auto suffix = findRole(m_words, i, m_end, WordRole::Suffix)) {
                    m_parts.suffixes.push_back({suffix->row->order, InFormCase(*suffix->row, suffix->written)});
                    i += suffix->length;
                    continue;
                }
            }
            if (hasRole(word, WordRole::Conjunction) && !joinsParticles(i)) {
                ++i;
                continue;
            }
            names[nameCount++] = i++;
            lead = false;
        }
        classify({names, nameCount});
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

    // «von und zu», «von Thurn und Taxis»: an «und» inside a last name with particles belongs to it.
    bool joinsParticles(std::size_t i) const
    {
        if (i <= m_begin || i + 1 >= m_end || !hasRole(m_words[i], WordRole::Conjunction)) {
            return false;
        }
        return (hasRole(m_words[i - 1], WordRole::Particle) && hasRole(m_words[i + 1], WordRole::Particle)) ||
               (i >= m_begin + 2 && hasRole(m_words[i - 2], WordRole::Particle));
    }

    bool isParticle(std::size_t index, bool firstNameWord) const
    {
        const std::u16string_view text = m_words[index].text;
        if (!hasRole(m_words[index], WordRole::Particle) && !joinsParticles(index)) {
            return false;
        }
        // «Al Pacino»: a capitalised first word that is a known first name is a first name.
        return !(firstNameWord && m_words[index].side == Side::Free && text[0] != LowerUnit(text[0]) &&
                 m_database.find(text).has_value());
    }

    void noteFirstName(char letter)
    {
        if (m_parts.nameLetter == 0) {
            m_parts.nameLetter = static_cast<char16_t>(letter);
        }
    }

    void classify(std::span<const std::size_t> names)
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
            } else if (const std::optional<char> found = m_database.find(text)) {
                noteFirstName(*found);
                // A known first name that ends the name is the last name when nothing else took that place.
                const bool asLast = lastWord && m_parts.last.empty() && word.side == Side::Free && !m_knownNamesStayFirst;
                appendWord(asLast ? m_parts.last : m_parts.first, text);
                if (!asLast && m_parts.knownFirst.empty()) {
                    m_parts.knownFirst = text;
                }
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
    FirstNameLookup& m_database;
    const bool m_knownNamesStayFirst;
    PersonParts& m_parts;
    bool m_lastWasTitle = false;
};

// The conjunction that joins the two persons of a couple, if the words name two.
std::optional<std::size_t> coupleConjunction(const std::vector<Word>& words)
{
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (!hasRole(words[i], WordRole::Conjunction)) {
            continue;
        }
        if (hasRole(words[i - 1], WordRole::Particle) && hasRole(words[i + 1], WordRole::Particle)) {
            continue; // «von und zu»
        }
        if (i >= 2 && hasRole(words[i - 2], WordRole::Particle)) {
            continue; // «von Thurn und Taxis»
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
    record.Suffix = joinListed(suffixes);
}

// Takes the person's first and last names over; its letters stay.
void fillPerson(const PersonParts& person, NameRecord& record)
{
    joinListedInto(record.Praefix, person.salutations);
    joinListedInto(record.Title, person.titles);
    joinListedInto(record.Suffix, person.suffixes);
    record.First.assign(person.first);
    record.Last.assign(person.last);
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
    SplitFullNameInto(fullName, database, values, record);
    return record;
}

void SplitFullNameInto(std::u16string_view fullName, const FirstNameDatabase& database, const GenderValues& values,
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
    if (fullName.empty()) {
        return;
    }
    BuildNameVocabulary();
    // The words point into the cleaned text: the cell itself when it needs no cleaning.
    std::u16string cleanedText;
    std::u16string_view cleaned = fullName;
    if (!IsCleanNameText(fullName)) {
        cleanedText = CleanNameText(fullName);
        cleaned = cleanedText;
    }
    // One list of words and the parts of two persons per thread, emptied for every cell: their room is made
    // once, not for every name of a long list.
    thread_local std::vector<Word> words;
    thread_local PersonParts persons[2];
    wordsOf(cleaned, words);
    if (namesOrganisation(words)) {
        record.Kind = NameKind::Organisation;
        record.Last = organisationName(fullName);
        return;
    }
    dropNonNameWords(words);
    if (words.empty() && cleaned.size() < fullName.size()) {
        // Nothing but quoted text: then the quotes hold the name itself.
        cleanedText = CleanNameText(fullName, true);
        cleaned = cleanedText;
        wordsOf(cleaned, words);
        dropNonNameWords(words);
    }
    putInWrittenOrder(words, database);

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

    FirstNameLookup lookup(database, words.size() > 16);
    char16_t letter = 0;
    if (const std::optional<std::size_t> conjunction = coupleConjunction(words)) {
        PersonParts& one = persons[0];
        PersonParts& two = persons[1];
        PersonReader(words, 0, *conjunction, lookup, true, one).read();
        PersonReader(words, *conjunction + 1, words.size(), lookup, false, two).read();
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
        PersonParts& person = persons[0];
        PersonReader(words, 0, words.size(), lookup, false, person).read();
        fillPerson(person, record);
        if (kind == NameKind::Couple) {
            // «Ehepaar Brandt»: two persons of the same last name, neither named.
            for (int i = 0; i < 2; ++i) {
                record.Partners.push_back({i == 0 ? record.Title : std::u16string(), u"", record.Last, u""});
            }
        } else if (kind == NameKind::Person) {
            letter = person.letter();
            const bool fromFirstName = letter != 0 && letter == person.nameLetter &&
                                       (person.salutationLetter == 0 || person.salutationsDisagree);
            // A first name whose gender differs by country takes the usage of the last name's culture. The first
            // names hold no other known name before it: initials and abbreviations carry a period, the rest
            // were looked up in vain.
            if (const std::optional<char> byCulture =
                    fromFirstName && !person.knownFirst.empty()
                        ? GenderOfFirstNameByLastNameCulture(person.knownFirst, record.Last, database)
                        : std::nullopt) {
                letter = static_cast<char16_t>(*byCulture);
            }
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
