#pragma once
// The check that the full-name split loses no word of a cell and adds none. Qt-free; all text is UTF-16.

#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

class FirstNameDatabase;

// The words of a cell that the split lost and the words it added. Both are empty when every word of the cell
// ends in some field or among the words the split leaves out on purpose (the conjunction and the leading word
// of a couple or a family, «c/o» and the address after it, «z. Hd.», a birth name with its marker, a job title
// after the name, a qualifier in parentheses that follows no title), and the fields hold no other word.
// Words are compared after the changes the split may make: text in quotes or parentheses and underscores are
// left out as CleanNameText leaves them out (unless the quotes hold the whole name); e-mail addresses are left
// out; words are taken apart at spaces, commas, semicolons and periods and compared by their letters only, in
// lower case, so that case («HERRN» → «Herrn»), periods («J» → «J.», «Kühn.» → «Kühn») and marks without a
// letter («&», «-», «/») do not count; proper case of a cell in one case counts as the same letters. The fields of a couple or a family name shared words once and join two
// last names or salutation words with «und»: there every word must be accounted for, but not how often.
struct WordAccountResult {
    std::vector<std::u16string> lost;
    std::vector<std::u16string> added;

    bool balanced() const { return lost.empty() && added.empty(); }
};

WordAccountResult AccountForWords(std::u16string_view cell, const FirstNameDatabase& database);

} // namespace tallivor
