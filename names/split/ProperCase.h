#pragma once
// Proper case: lists exported in capitals or in small letters («BRAUN, SILKE», «dr. jan köhler») give names as
// a letter writes them («Silke», «Braun»). Cells in normal case keep their case exactly.

#include "names/NameAnalysis.h"

#include <string_view>

namespace tallivor::split {

// Returns whether the first names and the last name hold letters of one case only, at least two of them in a
// word: a cell written in capitals or in small letters.
bool WrittenInOneCase(std::u16string_view first, std::u16string_view last);

// Returns false, without a call, for most names: a capital and a small letter start the first or last name.
inline bool MayBeWrittenInOneCase(std::u16string_view first, std::u16string_view last)
{
    const std::u16string_view name = first.size() >= 2 ? first : last;
    return name.size() < 2 || name[0] < u'A' || name[0] > u'Z' || name[1] < u'a' || name[1] > u'z';
}

// Writes every name word with a capital and small letters after it: after a hyphen or an apostrophe a capital
// again («Müller-Lüdenscheidt», «O'Brien»), «Mc» before a capital («McDonald»); particles of the last name in
// small letters («van der Berg») unless one ends it.
void PutIntoProperCase(std::u16string& field, bool lastName);

// Puts the first names and last names of the record and of its partners into proper case.
void PutRecordIntoProperCase(NameRecord& record);

} // namespace tallivor::split
