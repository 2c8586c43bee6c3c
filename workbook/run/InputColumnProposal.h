#pragma once
// The columns of names in separate columns as a list's headings name them: «Anrede | Titel | Vorname | Nachname»,
// «Salutation | Title | First Name | Last Name», and the headings of the common contact exports. Qt-free.

#include "workbook/run/NameForm.h"

#include <string>
#include <vector>

namespace tallivor {

// The columns whose headings name a salutation, titles, first names or a last name (headings[0] is column A = 1);
// 0 where no heading does. Letter case, blanks, hyphens, underscores, dots and colons do not count; the leftmost
// heading wins. «Name» alone is the last name, as German lists write «Name | Vorname».
InputColumns ProposedInputColumns(const std::vector<std::string>& headings);

} // namespace tallivor
