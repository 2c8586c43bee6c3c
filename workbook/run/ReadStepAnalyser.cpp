#include "workbook/run/ReadStep.h"

#include "names/Utf8.h"

namespace tallivor {

NameAnalyser MakeNameAnalyser(bool firstNamesOnly, const FirstNameDatabase& database, GenderValues values)
{
    if (firstNamesOnly) {
        return [&database, values](std::string_view cellText) {
            return Utf16ToUtf8(AnalyseFirstNames(Utf8ToUtf16(cellText), database, values));
        };
    }
    return [&database, values](std::string_view cellText) {
        return Utf16ToUtf8(AnalyseFullName(Utf8ToUtf16(cellText), database, values));
    };
}

} // namespace tallivor
