#include "names/WordAccount.h"

#include "names/NamePatterns.h"
#include "names/NameTokens.h"
#include "names/Utf16Text.h"
#include "names/split/SplitAccount.h"

#include <algorithm>

namespace tallivor {

namespace {

bool endsToken(char16_t unit)
{
    return unit == u',' || unit == u';' || IsNameWhiteSpace(unit);
}

// Appends the comparable words of a text: tokens between white space, commas and semicolons, without e-mail
// addresses, taken apart at periods, letters only, lower-cased; pieces without a letter are skipped.
void addWords(std::u16string_view text, std::vector<std::u16string>& words)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !endsToken(text[end])) {
            ++end;
        }
        const std::u16string_view token = text.substr(start, end - start);
        start = end + 1;
        if (token.find(u'@') != std::u16string_view::npos) {
            continue;
        }
        std::u16string word;
        for (std::size_t i = 0; i <= token.size(); ++i) {
            if (i == token.size() || token[i] == u'.') {
                if (!word.empty()) {
                    words.push_back(std::move(word));
                    word.clear();
                }
            } else if (IsNameLetter(token[i]) || (token[i] >= 0xD800 && token[i] <= 0xDFFF)) {
                // Through the capital, so that proper case («ſ» → «S», «ı» → «I») keeps the letter.
                word += LowerUnit(UpperUnit(token[i]));
            }
        }
    }
}

// Returns the words of `from` that `against` does not hold, each as often as it is missing.
std::vector<std::u16string> missing(std::vector<std::u16string> from, std::vector<std::u16string> against)
{
    std::sort(from.begin(), from.end());
    std::sort(against.begin(), against.end());
    std::vector<std::u16string> result;
    std::set_difference(from.begin(), from.end(), against.begin(), against.end(), std::back_inserter(result));
    return result;
}

void removeRepeats(std::vector<std::u16string>& words)
{
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

} // namespace

WordAccountResult AccountForWords(std::u16string_view cell, const FirstNameDatabase& database)
{
    NameRecord record;
    split::SplitAccount account;
    split::SplitFullNameAccounted(cell, database, {}, record, &account);
    std::vector<std::u16string> read;
    addWords(account.readText, read);
    std::vector<std::u16string> kept;
    for (const std::u16string* field : {&record.Praefix, &record.Title, &record.First, &record.Last, &record.Suffix}) {
        addWords(*field, kept);
    }
    std::vector<std::u16string> left;
    for (const std::u16string& word : account.leftOut) {
        addWords(word, left);
    }
    const bool shared = account.couple || record.Kind == NameKind::Couple || record.Kind == NameKind::Family;
    if (shared) {
        removeRepeats(read);
        removeRepeats(kept);
        removeRepeats(left);
    }
    std::vector<std::u16string> accounted = kept;
    accounted.insert(accounted.end(), left.begin(), left.end());
    if (shared) {
        removeRepeats(accounted);
    }
    WordAccountResult result;
    result.lost = missing(read, accounted);
    result.added = missing(accounted, read);
    if (shared) {
        std::erase(result.added, u"und");
    }
    return result;
}

} // namespace tallivor
