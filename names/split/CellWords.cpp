#include "names/split/CellWords.h"

#include "names/NameTokens.h"
#include "names/RecentWordResults.h"
#include "names/split/Organisations.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>

namespace tallivor::split {

namespace {

constexpr std::size_t maxWordTokens = 3;

// What the word table says about a written word.
struct TableInfo {
    NameWordRows rows;
    WordRoles roles = 0;
    WordRoles phraseRoles = 0;
    bool organisationEnding = false;
};

// Lists write the same words on row after row: the answers for recent words are remembered (per thread; the
// table never changes).
TableInfo tableInfo(std::u16string_view written)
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
    info.organisationEnding = HasOrganisationEnding(written);
    char16_t key[64];
    if (LongestNameWordKey() + 1 <= std::size(key)) {
        if (const std::size_t length = NameWordKeyInto(written, key); length != 0) {
            const NameWordKeyInfo found = LookupNameWordKey({key, length});
            info.rows = found.rows;
            info.roles = RolesOf(found.rows);
            info.phraseRoles = found.phraseRoles;
        }
    }
    recent->remember(tableVersion, written, info);
    return info;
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

} // namespace

Word::Word(std::u16string_view written, std::uint32_t segmentNumber, bool isQualifier)
    : text(written), segment(segmentNumber), qualifier(isQualifier)
{
    if (isQualifier) {
        return;
    }
    const TableInfo info = tableInfo(written);
    rows = info.rows;
    roles = info.roles;
    phraseRoles = info.phraseRoles;
    organisationEnding = info.organisationEnding;
}

std::optional<Found> FindTableWord(std::span<const Word> words, std::size_t at, std::size_t end, WordRoles roles,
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

void DropTrailingMarks(std::vector<Word>& words)
{
    if (words.empty() || words.back().qualifier) {
        return;
    }
    const auto isMark = [](char16_t unit) {
        return unit == u'.' || unit == u':' || unit == u'!' || unit == u'?' || unit == u'/' || unit == u'-';
    };
    std::u16string_view text = words.back().text;
    if (!isMark(text.back())) {
        return;
    }
    std::size_t length = text.size();
    while (length > 0 && isMark(text[length - 1])) {
        --length;
    }
    if (length == 0) {
        return;
    }
    // One period may belong to the word.
    if (text[length] == u'.') {
        const std::u16string_view withPeriod = text.substr(0, length + 1);
        const std::u16string_view letters = text.substr(0, length);
        const std::size_t piece = letters.find_last_of(u".-");
        const std::u16string_view lastPiece = piece == std::u16string_view::npos ? letters : letters.substr(piece + 1);
        if (IsBareInitial(lastPiece) || Word(withPeriod, 0).rows.count != 0) {
            ++length;
        }
    }
    if (length != text.size()) {
        words.back() = Word(text.substr(0, length), words.back().segment);
    }
}

void WordsOfCell(std::u16string_view cleaned, std::vector<Word>& words)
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

} // namespace tallivor::split
