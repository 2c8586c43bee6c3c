#pragma once
// The whole letter salutation of an analysed name, «Sehr geehrter Herr Dr. Müller», built from the user's phrases
// after German letter convention. Qt-free; all text is UTF-16.

#include "names/NameAnalysis.h"

#include <string>
#include <string_view>

namespace tallivor {

// The five texts a salutation line is built from: the three address phrases and the greetings of a family and
// of an organisation or nobody.
struct SalutationTexts {
    AddressPhrases phrases;
    std::u16string family = u"Sehr geehrte Familie";
    std::u16string nobody = u"Sehr geehrte Damen und Herren";
};

// Returns the titles that belong in a salutation, "Prof.", "Dr." or "Prof. Dr.", from titles as written: every
// form of a doctorate («Dr. med.», «Dr.-Ing.», «Dr. h. c.») counts as "Dr.", each rank appears once, and all
// other titles (Dipl.-Ing., MBA, M.Sc.) are left out. Empty when there is none.
std::u16string SalutationTitle(std::u16string_view titles);

// Returns the salutation line of an analysed name, without punctuation at the end. The record's Gender is a
// gender value ("M" and "F" choose the male and female phrase, as for the address phrase); a partner's Gender
// is a gender letter. cellText, the cell as written, supplies the conjunction («und», «and», «&») when a couple
// is greeted by name with the unknown phrase; without one found there, "und" is used.
// A record with first names only (the first-names-only format) is greeted by name with the unknown phrase.
std::u16string SalutationLine(const NameRecord& record, const SalutationTexts& texts,
                              std::u16string_view cellText = {});

// Writes the salutation line of SalutationLine into `line`, replacing its content but keeping its room.
void SalutationLineInto(std::u16string& line, const NameRecord& record, const SalutationTexts& texts,
                        std::u16string_view cellText = {});

// Returns the salutation line of a cell of first names only, given the gender value its analysis gave.
std::u16string FirstNamesSalutationLine(std::u16string_view genderValue, std::u16string_view firstNames,
                                        const SalutationTexts& texts);

} // namespace tallivor
