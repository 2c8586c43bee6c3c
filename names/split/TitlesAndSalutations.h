#pragma once
// Titles and salutation words of one person: «Herr», «Mme», «Prof. Dr. med.», «Dipl.-Ing. (FH)», «MBA».

#include "names/split/CellWords.h"
#include "names/split/PersonParts.h"

#include <span>

namespace tallivor::split {

// Takes a salutation word into the parts; its gender letter counts while all salutation words agree.
void AddSalutation(const Found& salutation, PersonParts& parts);

// Takes a title with the faculty and honours after it («Dr. rer. nat.», «Dr. h. c.») into the parts; returns
// the position of the first word after them, `next` being the position after the title itself.
std::size_t AddTitle(std::span<const Word> words, const Found& title, std::size_t next, std::size_t end,
                     PersonParts& parts);

// Appends a qualifier («(FH)») to the title taken right before it and returns true; elsewhere a qualifier is
// left out.
bool AddQualifier(const Word& qualifier, bool rightAfterTitle, PersonParts& parts);

} // namespace tallivor::split
