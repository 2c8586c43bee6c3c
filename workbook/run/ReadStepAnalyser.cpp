#include "workbook/run/ReadStep.h"

#include "names/Utf8.h"

namespace tallivor {

namespace {

// The result line of a split name: the record is split once and gives both the line and the salutation.
std::u16string resultLineOf(const NameRecord& record)
{
    std::u16string line = record.Gender;
    line += u'\n';
    for (const std::u16string* part : {&record.First, &record.Last, &record.Title, &record.Praefix, &record.Suffix}) {
        if (part != &record.First) {
            line += PartSeparator;
        }
        line += *part;
    }
    return line;
}

} // namespace

NameAnalyser MakeNameAnalyser(bool firstNamesOnly, const FirstNameDatabase& database, GenderValues values,
                              SalutationTexts salutations)
{
    if (firstNamesOnly) {
        return [&database, values, salutations](std::string_view cellText) {
            const std::u16string text = Utf8ToUtf16(cellText);
            const std::u16string line = AnalyseFirstNames(text, database, values);
            const std::u16string_view gender = std::u16string_view(line).substr(0, line.find(u'\n'));
            return AnalysedName{Utf16ToUtf8(line), Utf16ToUtf8(FirstNamesSalutationLine(gender, text, salutations))};
        };
    }
    return [&database, values, salutations](std::string_view cellText) {
        const std::u16string text = Utf8ToUtf16(cellText);
        if (text.empty()) {
            return AnalysedName{"\n", Utf16ToUtf8(salutations.nobody)};
        }
        const NameRecord record = SplitFullName(text, database, values);
        return AnalysedName{Utf16ToUtf8(resultLineOf(record)), Utf16ToUtf8(SalutationLine(record, salutations, text))};
    };
}

} // namespace tallivor
