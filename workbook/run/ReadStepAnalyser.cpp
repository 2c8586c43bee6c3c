#include "workbook/run/ReadStep.h"

#include "names/NameColumns.h"
#include "names/Utf8.h"

#include <array>

namespace tallivor {

namespace {

// The result line of a split name: the record is split once and gives the line and both name lines.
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
    std::u16string recipient;
};

// The result of a split record, its salutation and recipient lines made from the scratch's texts.
AnalysedName analysedRecord(AnalysisScratch& scratch, const LineTexts& texts, std::u16string_view cellText)
{
    resultLineInto(scratch.record, scratch.line);
    SalutationLineByNameInto(scratch.salutation, texts.salutationName, scratch.record, texts.salutations, cellText);
    RecipientLineInto(scratch.recipient, scratch.record, texts.recipients);
    return AnalysedName{Utf16ToUtf8(scratch.line), Utf16ToUtf8(scratch.salutation), Utf16ToUtf8(scratch.recipient),
                        std::nullopt, scratch.record.Kind, scratch.record.Source};
}

// The cells of a row joined by CellSeparator, as the result list shows them: the cells that hold something,
// one space between them.
std::string shownCells(std::string_view joined)
{
    std::string shown;
    shown.reserve(joined.size());
    while (true) {
        const std::size_t separator = joined.find(CellSeparator);
        const std::string_view cell = joined.substr(0, separator);
        if (cell.find_first_not_of(" \t") != std::string_view::npos) {
            if (!shown.empty()) {
                shown += ' ';
            }
            shown += cell;
        }
        if (separator == std::string_view::npos) {
            return shown;
        }
        joined.remove_prefix(separator + 1);
    }
}

} // namespace

NameAnalyser MakeNameAnalyser(NameForm form, const FirstNameDatabase& database, GenderValues values, LineTexts texts)
{
    switch (form) {
    case NameForm::FirstNamesOnly:
        return [&database, values, texts](std::string_view cellText) {
            const std::u16string text = Utf8ToUtf16(cellText);
            GenderSource source = GenderSource::None;
            const std::u16string line = AnalyseFirstNames(text, database, values, &source);
            const std::u16string_view gender = std::u16string_view(line).substr(0, line.find(u'\n'));
            return AnalysedName{
                Utf16ToUtf8(line),
                Utf16ToUtf8(FirstNamesSalutationLineByName(texts.salutationName, gender, text, texts.salutations)),
                Utf16ToUtf8(FirstNamesRecipientLine(gender, text, texts.recipients)), std::nullopt,
                text.empty() ? NameKind::Nobody : NameKind::Person, source};
        };
    case NameForm::SeparateColumns:
        return [&database, values, texts](std::string_view cellText) {
            thread_local AnalysisScratch scratch;
            Utf8ToUtf16Into(cellText, scratch.text);
            // Salutation, title, first names, last name; missing cells stay empty.
            std::array<std::u16string_view, 4> cells{};
            std::u16string_view rest = scratch.text;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const std::size_t separator = rest.find(static_cast<char16_t>(CellSeparator));
                cells[i] = rest.substr(0, separator);
                if (separator == std::u16string_view::npos) {
                    break;
                }
                rest.remove_prefix(separator + 1);
            }
            SplitNameColumnsInto({cells[0], cells[1], cells[2], cells[3]}, database, values, scratch.record);
            AnalysedName analysed = analysedRecord(scratch, texts, {});
            analysed.shownText = shownCells(cellText);
            return analysed;
        };
    case NameForm::FullName:
        break;
    }
    return [&database, values, texts](std::string_view cellText) {
        // Per thread: names are analysed on several threads at once.
        thread_local AnalysisScratch scratch;
        Utf8ToUtf16Into(cellText, scratch.text);
        if (scratch.text.empty()) {
            return AnalysedName{"\n", Utf16ToUtf8(texts.salutations.nobody), {}, std::nullopt, NameKind::Nobody,
                                GenderSource::None};
        }
        SplitFullNameInto(scratch.text, database, values, scratch.record);
        return analysedRecord(scratch, texts, scratch.text);
    };
}

} // namespace tallivor
