#pragma once
// The fixed vocabulary of the name analysis: word lists, the salutation gender table and the patterns.

#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

struct SalutationGender {
    std::u16string_view word; // upper case
    char16_t letter;          // 'M' or 'F'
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
};

// Builds the vocabulary and compiles the patterns on first call; later calls return the same object.
const NameVocabulary& BuildNameVocabulary();

} // namespace tallivor
