#include "names/split/ProperCase.h"

#include "names/NamePatterns.h"
#include "names/NameWords.h"
#include "names/Utf16Text.h"

namespace tallivor::split {

namespace {

bool isLetter(char16_t unit)
{
    return IsNameLetter(unit);
}

bool isParticle(std::u16string_view word)
{
    for (const NameWord& row : FindNameWords(NameWordKey(word))) {
        if (row.role == WordRole::Particle) {
            return true;
        }
    }
    return false;
}

void properWord(std::u16string_view word, bool lastName, bool lastWord, std::u16string& out)
{
    if (lastName && !lastWord && isParticle(word)) {
        for (const char16_t unit : word) {
            out += LowerUnit(unit);
        }
        return;
    }
    bool capital = true;
    std::size_t letters = 0;
    for (const char16_t unit : word) {
        if (!isLetter(unit)) {
            out += unit;
            capital = unit == u'-' || unit == u'\'' || unit == u'\u2019' || unit == u'.';
            continue;
        }
        out += capital ? UpperUnit(unit) : LowerUnit(unit);
        capital = false;
        ++letters;
        // «MCDONALD» → «McDonald».
        if (letters == 2 && word.size() > 3 && out.ends_with(u"Mc")) {
            capital = true;
        }
    }
}

} // namespace

bool WrittenInOneCase(std::u16string_view first, std::u16string_view last)
{
    // Most names show both cases in their first two letters: the answer comes at once.
    bool lower = false;
    bool upper = false;
    bool longWord = false;
    for (const std::u16string_view text : {first, last}) {
        std::size_t run = 0;
        for (const char16_t unit : text) {
            if (unit < 0x80) {
                if (unit >= u'a' && unit <= u'z') {
                    lower = true;
                } else if (unit >= u'A' && unit <= u'Z') {
                    upper = true;
                } else {
                    run = 0;
                    continue;
                }
            } else if (!isLetter(unit)) {
                run = 0;
                continue;
            } else if (LowerUnit(unit) != unit) {
                upper = true;
            } else if (UpperUnit(unit) != unit) {
                lower = true;
            }
            if (lower && upper) {
                return false;
            }
            longWord = longWord || ++run >= 2;
        }
    }
    return longWord && lower != upper;
}

void PutIntoProperCase(std::u16string& field, bool lastName)
{
    std::u16string out;
    out.reserve(field.size());
    std::size_t start = 0;
    while (start <= field.size()) {
        std::size_t end = field.find(u' ', start);
        if (end == std::u16string::npos) {
            end = field.size();
        }
        if (start != 0) {
            out += u' ';
        }
        properWord(std::u16string_view(field).substr(start, end - start), lastName, end == field.size(), out);
        start = end + 1;
    }
    field = std::move(out);
}

void PutRecordIntoProperCase(NameRecord& record)
{
    PutIntoProperCase(record.First, false);
    PutIntoProperCase(record.Last, true);
    for (NamePartner& partner : record.Partners) {
        PutIntoProperCase(partner.First, false);
        PutIntoProperCase(partner.Last, true);
    }
}

} // namespace tallivor::split
