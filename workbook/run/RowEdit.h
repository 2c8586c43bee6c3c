#pragma once
// Changes the user makes to result rows before they are written: a gender or a name part set by hand, and a
// first name remembered for the rest of the list. The lines that follow from them are made again at once, so
// that what is written is what the list shows. Qt-free.

#include "workbook/run/NameForm.h"
#include "workbook/run/ReadStep.h"
#include "workbook/run/ResultRow.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tallivor {

class FirstNameDatabase;

// What the lines of a row are made from besides the row itself: the form its names were read in and the texts
// of the run.
struct RowDerivation {
    NameForm form = NameForm::FullName;
    LineTexts texts;
};

// The five parts of a row as texts, in the order of SplitParts: first, last, title, salutation word, suffix.
using RowParts = std::array<std::string, 5>;

// The parts of a row.
RowParts PartsOfRow(const ResultRow& row);

// Makes the salutation and recipient lines of a row again from its gender value ("M", "F", "?" or empty) and
// its parts. A row edited into a gender of its own names one person, whatever the cell read as (a couple or a
// family greeted as one person); a row without first and last name greets nobody.
void DeriveRowLines(ResultRow& row, const RowDerivation& derivation);

// Sets a row's gender value and makes its lines again; marks the row edited. False when the row already had it.
bool SetRowGender(ResultRow& row, std::string_view gender, const RowDerivation& derivation);

// Sets a row's parts (blanks around each part removed) and makes its lines again; marks the row edited. In the
// first-names-only form the first-names part is the whole name. False when nothing changed.
bool SetRowParts(ResultRow& row, const RowParts& parts, const RowDerivation& derivation);

// The first name of a row worth remembering: the first word of its first names that is no initial or
// abbreviation (at least two units, no period). Empty when there is none.
std::string RememberableFirstName(const ResultRow& row);

// Whether the row's gender would now come from the own-list name `name`: the first word of its first names that
// the database knows (as the analysis looks them up) has that name's lookup key.
class FirstNameMatcher {
public:
    FirstNameMatcher(const FirstNameDatabase& database, std::string_view name);
    bool matches(const ResultRow& row);

private:
    // 0: the database does not know the word, 1: another name, 2: this name.
    int stateOf(std::string_view word);

    const FirstNameDatabase& m_database;
    std::string m_key;
    // Lists repeat their first names: each word is judged once.
    std::unordered_map<std::string, int> m_seen;
};

// Gives the letter of a remembered first name to every row (other than `except`) whose gender would now come
// from it: a person's row whose gender came from no salutation word and that the user did not edit. Returns the
// indices of the rows changed, with their rows as they were before (for undo).
std::vector<std::pair<std::size_t, ResultRow>> ApplyRememberedFirstName(std::vector<ResultRow>& rows,
                                                                         std::size_t except, std::string_view name,
                                                                         char letter,
                                                                         const FirstNameDatabase& database,
                                                                         const RowDerivation& derivation);

// Whether a row is uncertain: a name whose gender is not known, or came only from the last name's culture or from
// a first name used for both sexes. Couples, families, organisations, empty cells and rows whose gender the
// user set never are.
bool IsUncertainRow(const ResultRow& row);

} // namespace tallivor
