#include "workbook/run/ColumnHeadings.h"

namespace tallivor {

std::vector<std::string> ReadColumnHeadings(const std::string& path, const SpreadsheetFactory& createSpreadsheet,
                                            int columns)
{
    AutomationSession spreadsheet(createSpreadsheet ? createSpreadsheet() : nullptr);
    if (!spreadsheet || !spreadsheet->open(path, true))
        return {};
    std::vector<std::string> headings;
    headings.reserve(static_cast<std::size_t>(columns));
    for (int column = 1; column <= columns; ++column)
        headings.push_back(spreadsheet->cellText(1, column));
    return headings;
}

std::string ColumnEntry(const std::string& letter, const std::string& heading)
{
    // A heading of several lines would make a list entry of several lines.
    std::string text;
    for (char c : heading) {
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
        if (c == ' ' && (text.empty() || text.back() == ' '))
            continue;
        text += c;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (text.empty())
        return letter;
    return letter + " \xE2\x80\x93 " + text;
}

} // namespace tallivor
