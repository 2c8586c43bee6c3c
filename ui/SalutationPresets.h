#pragma once
// The ready sets of the list «Vorlage»: the three address phrases, the family phrase, the two recipient words and
// the name the salutation line greets with, as one kind of letter writes them.

#include <array>
#include <optional>
#include <span>
#include <string>

namespace tallivor {

// The texts a ready set fills, in the main window's fields, and the salutation line's name (0 last, 1 first).
struct SalutationTextSet {
    std::string male;
    std::string female;
    std::string unknown;
    std::string family;
    std::string recipientMale;
    std::string recipientFemale;
    int salutationName = 0;

    bool operator==(const SalutationTextSet&) const = default;
};

// One ready set: the text key of its name in the list and its texts.
struct SalutationPreset {
    const char* nameKey;
    SalutationTextSet texts;
};

// The ready sets in the order of the list; the list's last entry, «Eigene», follows them.
std::span<const SalutationPreset> SalutationPresets();

// The position of the ready set whose texts are exactly these (blanks at either end do not count), or nothing:
// the user's own texts.
std::optional<int> MatchingSalutationPreset(const SalutationTextSet& texts);

} // namespace tallivor
