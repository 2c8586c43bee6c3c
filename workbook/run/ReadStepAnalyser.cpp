#include "workbook/run/ReadStep.h"

#include "names/Utf8.h"

namespace tallivor {

namespace {

// The result line of a split name: the record is split once and gives both the line and the salutation.
void resultLineInto(const NameRecord& record, std::u16string& line)
{
    line = record.Gender;
    line += u'\n';
    for (const std::u16string* part : {&record.First, &record.Last, &record.Title, &record.Praefix, &record.Suffix}) {
        if (part != &record.First) {
            line += PartSeparator;
        }
        line += *part;
    }
}

// What the analysis of one name needs besides its result, kept from name to name on each thread, so that the
// texts keep their room and most names allocate nothing for them.
struct AnalysisScratch {
    std::u16string text;
    NameRecord record;
    std::u16string line;
    std::u16string salutation;
};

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
        // Per thread: names are analysed on several threads at once.
        thread_local AnalysisScratch scratch;
        Utf8ToUtf16Into(cellText, scratch.text);
        if (scratch.text.empty()) {
            return AnalysedName{"\n", Utf16ToUtf8(salutations.nobody)};
        }
        SplitFullNameInto(scratch.text, database, values, scratch.record);
        resultLineInto(scratch.record, scratch.line);
        SalutationLineInto(scratch.salutation, scratch.record, salutations, scratch.text);
        return AnalysedName{Utf16ToUtf8(scratch.line), Utf16ToUtf8(scratch.salutation)};
    };
}

} // namespace tallivor
