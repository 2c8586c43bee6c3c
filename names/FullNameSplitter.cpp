#include "names/FirstNameDatabase.h"
#include "names/NameAnalysis.h"
#include "names/NamePatterns.h"
#include "names/NameVocabulary.h"
#include "names/Utf16Text.h"

#include <algorithm>
#include <cstdint>

namespace tallivor {

namespace {

constexpr char16_t overwriteUnit = u'_';
constexpr std::size_t npos = std::u16string::npos;

bool isWordBoundary(char16_t c)
{
    return c == u' ' || c == u'.' || c == u',';
}

bool equalsSuffixEntry(std::u16string_view text, const NameVocabulary& vocabulary)
{
    for (const VocabularyWord& suffix : vocabulary.suffixes) {
        if (EqualsIgnoreCase(text, suffix.form) ||
            (text.size() == suffix.form.size() + 1 && text.back() == u'.' &&
             EqualsIgnoreCase(text.substr(0, suffix.form.size()), suffix.form))) {
            return true;
        }
    }
    return false;
}

// Last name, comma, first names: the part after the last ", " moves to the front, unless it is a suffix.
void reorderCommaForm(std::u16string& text, const NameVocabulary& vocabulary)
{
    const std::size_t comma = text.rfind(u", ");
    if (comma == npos) {
        return;
    }
    const std::u16string_view remainder = std::u16string_view(text).substr(comma + 2);
    if (!remainder.empty() && equalsSuffixEntry(remainder, vocabulary)) {
        return;
    }
    std::u16string reordered;
    reordered.reserve(text.size());
    reordered.append(remainder);
    reordered.push_back(u' ');
    reordered.append(text, 0, comma);
    text = std::move(reordered);
}

// The working text of steps that overwrite recognised words in place; searches run on a lower-cased copy.
// Position lists reused from name to name, so that a name costs no allocations for them.
struct ScanScratch {
    std::u16string lower;
    std::vector<std::size_t> wordStarts;
    std::vector<std::size_t> separators;
    std::vector<std::uint8_t> boundaryAfter;
    std::vector<std::pair<std::uint16_t, std::size_t>> candidates;
};

class WorkingText {
public:
    explicit WorkingText(std::u16string& text)
        : m_text(text), m_lower(scratch().lower), m_wordStarts(scratch().wordStarts),
          m_separators(scratch().separators), m_boundaryAfter(scratch().boundaryAfter)
    {
        m_lower.resize(text.size());
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            m_lower[pos] = LowerUnit(text[pos]);
        }
        // Only these positions can start a recognised word or a suffix's lead; collecting them once
        // replaces a search of the whole text for every vocabulary entry.
        m_wordStarts.clear();
        m_separators.clear();
        m_boundaryAfter.assign(m_lower.size() + 1, 1);
        for (std::size_t pos = 0; pos < m_lower.size(); ++pos) {
            if (pos == 0 || isWordBoundary(m_lower[pos - 1])) {
                m_wordStarts.push_back(pos);
            }
            if (m_lower[pos] == u' ' || m_lower[pos] == u',') {
                m_separators.push_back(pos);
            }
            m_boundaryAfter[pos] = isWordBoundary(m_lower[pos]) ? 1 : 0;
        }
    }

    bool startsWith(std::u16string_view lowerNeedle) const { return matchesAt(0, lowerNeedle); }

    // First occurrence, at or after `from`, of a needle that begins with a space or a comma.
    std::size_t findAtSeparator(std::u16string_view lowerNeedle, std::size_t from) const
    {
        for (const std::size_t pos : m_separators) {
            if (pos >= from && matchesAt(pos, lowerNeedle)) {
                return pos;
            }
        }
        return npos;
    }

    // Positions that start the text or follow a space, a period or a comma, ascending.
    const std::vector<std::size_t>& wordStarts() const { return m_wordStarts; }

    // Scratch list for the leading-word search.
    std::vector<std::pair<std::uint16_t, std::size_t>>& candidates() { return scratch().candidates; }

    char16_t lowerAt(std::size_t pos) const { return m_lower[pos]; }

    bool matchesAt(std::size_t pos, std::u16string_view lowerNeedle) const
    {
        if (pos + lowerNeedle.size() > m_lower.size()) {
            return false;
        }
        const char16_t* at = m_lower.data() + pos;
        for (std::size_t i = 0; i < lowerNeedle.size(); ++i) {
            if (at[i] != lowerNeedle[i]) {
                return false;
            }
        }
        return true;
    }

    // First occurrence of a needle that begins with a space or a comma, at or after `from`, that the end
    // of the text, a space, a period or a comma follows.
    std::size_t findBeforeBoundary(std::u16string_view lowerNeedle, std::size_t from) const
    {
        for (const std::size_t pos : m_separators) {
            if (pos >= from && matchesAt(pos, lowerNeedle) && m_boundaryAfter[pos + lowerNeedle.size()]) {
                return pos;
            }
        }
        return npos;
    }

    void overwrite(std::size_t pos, std::size_t length)
    {
        std::fill_n(m_text.begin() + static_cast<std::ptrdiff_t>(pos), length, overwriteUnit);
        std::fill_n(m_lower.begin() + static_cast<std::ptrdiff_t>(pos), length, overwriteUnit);
    }

    char16_t at(std::size_t pos) const { return pos < m_text.size() ? m_text[pos] : u'\0'; }

    std::size_t size() const { return m_text.size(); }

private:
    static ScanScratch& scratch()
    {
        thread_local ScanScratch instance;
        return instance;
    }

    std::u16string& m_text;
    std::u16string& m_lower;
    // Word boundaries are judged on the text as it was before any word was overwritten, so that a word
    // right after a removed one ("Herr Dr.") still counts as following a space.
    std::vector<std::size_t>& m_wordStarts;
    std::vector<std::size_t>& m_separators;
    std::vector<std::uint8_t>& m_boundaryAfter;
};

void removeFamilyWord(WorkingText& text, const NameVocabulary& vocabulary)
{
    for (const VocabularyWord& family : vocabulary.families) {
        if (text.startsWith(family.lowerSpace)) {
            text.overwrite(0, family.lowerSpace.size());
        }
    }
}

void removeConjunctions(WorkingText& text, const NameVocabulary& vocabulary)
{
    for (const VocabularyWord& conjunction : vocabulary.conjunctions) {
        const std::u16string& needle = conjunction.spaceLowerSpace;
        for (std::size_t pos = text.findAtSeparator(needle, 0); pos != npos;
             pos = text.findAtSeparator(needle, pos + needle.size())) {
            // The leading space stays; the word and the space after it go.
            text.overwrite(pos + 1, needle.size() - 1);
        }
    }
}

// Salutation words or titles: "word. " before "word ", each entry at most once, collected in list order.
void collectLeadingWords(WorkingText& text, const std::vector<VocabularyWord>& words, const FirstUnitIndex& index,
                         std::u16string& field)
{
    // Only entries whose first unit starts a word can occur; pair each with those positions and visit the
    // entries in list order. A word overwritten meanwhile fails the check at its turn.
    std::vector<std::pair<std::uint16_t, std::size_t>>& candidates = text.candidates();
    candidates.clear();
    for (const std::size_t pos : text.wordStarts()) {
        for (const std::uint16_t entry : index.buckets[text.lowerAt(pos) & 127]) {
            candidates.emplace_back(entry, pos);
        }
    }
    if (candidates.empty()) {
        return;
    }
    std::sort(candidates.begin(), candidates.end());
    for (std::size_t first = 0; first < candidates.size();) {
        std::size_t end = first;
        while (end < candidates.size() && candidates[end].first == candidates[first].first) {
            ++end;
        }
        const VocabularyWord& word = words[candidates[first].first];
        const auto findAt = [&](std::u16string_view needle) {
            for (std::size_t i = first; i < end; ++i) {
                if (text.matchesAt(candidates[i].second, needle)) {
                    return candidates[i].second;
                }
            }
            return npos;
        };
        if (const std::size_t pos = findAt(word.lowerDotSpace); pos != npos) {
            field += word.form;
            field += u". ";
            text.overwrite(pos, word.lowerDotSpace.size());
        } else if (const std::size_t pos2 = findAt(word.lowerSpace); pos2 != npos) {
            field += word.form;
            field += u' ';
            text.overwrite(pos2, word.lowerSpace.size());
        }
        first = end;
    }
}

// Suffixes must start in the second half of the text; a period right after one belongs to it.
void collectSuffixes(WorkingText& text, const NameVocabulary& vocabulary, std::u16string& field)
{
    const std::size_t half = text.size() / 2;
    const std::size_t from = half == 0 ? 0 : half - 1;
    for (const VocabularyWord& suffix : vocabulary.suffixes) {
        std::size_t pos = text.findBeforeBoundary(suffix.commaLower, from);
        std::size_t length = suffix.commaLower.size();
        std::u16string_view lead = u", ";
        if (pos == npos) {
            pos = text.findBeforeBoundary(suffix.spaceLower, from);
            length = suffix.spaceLower.size();
            lead = u" ";
        }
        if (pos == npos) {
            continue;
        }
        field += lead;
        field += suffix.form;
        text.overwrite(pos, length);
        if (text.at(pos + length) == u'.') {
            field += u'.';
            text.overwrite(pos + length, 1);
        }
    }
}

void replaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    std::u16string result;
    std::size_t start = 0;
    for (std::size_t pos = text.find(from); pos != npos; pos = text.find(from, start)) {
        result.append(text, start, pos - start);
        result.append(to);
        start = pos + from.size();
    }
    if (start == 0) {
        return;
    }
    result.append(text, start, npos);
    text = std::move(result);
}

void markInitials(std::u16string& text)
{
    if (const std::size_t letter = MatchInitialAtStart(text); letter != 0) {
        text.insert(letter, 1, u'.');
    }
    if (MatchInitialAtEnd(text)) {
        text.push_back(u'.');
    }
    const std::vector<UnitSpan> inside = MatchInitialInside(text);
    if (inside.empty()) {
        return;
    }
    std::vector<std::u16string> matched;
    matched.reserve(inside.size());
    for (const UnitSpan& span : inside) {
        matched.push_back(text.substr(span.position, span.length));
    }
    for (const std::u16string& initial : matched) {
        // The leading space and the letter stay; the closing space becomes ". ".
        std::u16string replacement = initial.substr(0, initial.size() - 1);
        replacement += u". ";
        replaceAll(text, initial, replacement);
    }
}

void appendWord(std::u16string& field, std::u16string_view word)
{
    field += word;
    field += u' ';
}

void classifyWords(std::u16string_view text, const FirstNameDatabase& database, NameRecord& record,
                   char16_t& letter)
{
    bool afterParticle = false;
    for (std::size_t start = 0, space = 0; space != npos; start = space + 1) {
        space = text.find(u' ', start);
        const std::u16string_view word = text.substr(start, space == npos ? npos : space - start);
        const bool lastWord = space == npos;
        if (IsParticleWord(word)) {
            appendWord(record.Last, word);
            afterParticle = true;
        } else if (afterParticle) {
            appendWord(record.Last, word);
            afterParticle = false;
        } else if (word.find(u'.') != std::u16string_view::npos) {
            appendWord(record.First, word);
        } else if (const std::optional<char> found = database.FindFirstName(word)) {
            if (letter == 0) {
                letter = static_cast<char16_t>(*found);
            }
            // A known first name that ends the name is the last name when nothing else took that place.
            appendWord(lastWord && record.Last.empty() ? record.Last : record.First, word);
        } else {
            appendWord(record.Last, word);
        }
    }
}

} // namespace

NameRecord SplitFullName(std::u16string_view fullName, const FirstNameDatabase& database, const GenderValues& values)
{
    NameRecord record;
    if (fullName.empty()) {
        return record;
    }
    const NameVocabulary& vocabulary = BuildNameVocabulary();
    std::u16string text(fullName);
    reorderCommaForm(text, vocabulary);
    {
        WorkingText working(text);
        removeFamilyWord(working, vocabulary);
        removeConjunctions(working, vocabulary);
        collectLeadingWords(working, vocabulary.praefixes, vocabulary.praefixIndex, record.Praefix);
        collectLeadingWords(working, vocabulary.titles, vocabulary.titleIndex, record.Title);
        collectSuffixes(working, vocabulary, record.Suffix);
    }
    std::erase(text, overwriteUnit);

    record.Praefix.resize(TrimRightSpaces(record.Praefix).size());
    record.Title.resize(TrimRightSpaces(record.Title).size());
    const std::size_t commas = record.Suffix.find_first_not_of(u',');
    record.Suffix.erase(0, commas == npos ? record.Suffix.size() : commas);
    const std::size_t spaces = record.Suffix.find_first_not_of(u' ');
    record.Suffix.erase(0, spaces == npos ? record.Suffix.size() : spaces);

    markInitials(text);

    char16_t letter = 0;
    classifyWords(text, database, record, letter);
    record.First.resize(TrimRightSpaces(record.First).size());
    record.Last.resize(TrimRightSpaces(record.Last).size());

    if (const char16_t salutation = SalutationGenderLetter(vocabulary, ToUpperUnits(record.Praefix));
        salutation != 0) {
        letter = salutation;
    }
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
