#pragma once
// The fixed vocabulary of the name analysis: word lists, the salutation gender table and the patterns.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

struct SalutationGender {
    std::u16string_view word; // upper case
    char16_t letter;          // 'M' or 'F'
};

// One entry of a word list with the lower-case search forms the splitter needs.
struct VocabularyWord {
    std::u16string form;          // as written in the list; what goes into the name record
    std::u16string lower;         // every unit lower-cased
    std::u16string lowerSpace;    // lower + " "
    std::u16string lowerDotSpace; // lower + ". "
    std::u16string spaceLower;    // " " + lower
    std::u16string commaLower;    // ", " + lower
    std::u16string spaceLowerSpace; // " " + lower + " "
};

// Entries of a word list grouped by their lower-cased first unit (modulo 128), in list order.
struct FirstUnitIndex {
    std::vector<std::uint16_t> buckets[128];
};

// The vocabulary, built once; read-only afterwards and safe to share between threads.
struct NameVocabulary {
    std::vector<std::u16string> titleWords;
    std::vector<std::u16string> praefixWords;
    std::vector<std::u16string> suffixWords;
    std::vector<std::u16string> conjunctionWords;
    std::vector<std::u16string> familyWords;
    std::u16string suffixWordsText; // the whole comma-separated suffix list, searched as one text
    std::vector<SalutationGender> salutationGenders;

    // The same lists with their search forms, in list order.
    std::vector<VocabularyWord> titles;
    std::vector<VocabularyWord> praefixes;
    std::vector<VocabularyWord> suffixes;
    std::vector<VocabularyWord> conjunctions;
    std::vector<VocabularyWord> families;
    FirstUnitIndex praefixIndex;
    FirstUnitIndex titleIndex;
};

// Builds the vocabulary and compiles the patterns on first call; later calls return the same object.
const NameVocabulary& BuildNameVocabulary();

// Returns the letter of the salutation gender table for an upper-cased Praefix, or 0 when no row equals it.
char16_t SalutationGenderLetter(const NameVocabulary& vocabulary, std::u16string_view upperPraefix);

} // namespace tallivor
