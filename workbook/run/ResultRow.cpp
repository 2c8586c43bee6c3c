#include "workbook/run/ResultRow.h"

namespace tallivor {

ResultRow MakeResultRow(long long row, std::string cellText, std::string_view resultLine)
{
    while (resultLine.ends_with(PartSeparatorUtf8))
        resultLine.remove_suffix(PartSeparatorUtf8.size());

    ResultRow result;
    result.row = row;
    result.cellText = std::move(cellText);
    const auto lineFeed = resultLine.find('\n');
    if (lineFeed == std::string_view::npos) {
        result.gender = std::string(resultLine);
    } else {
        result.gender = std::string(resultLine.substr(0, lineFeed));
        result.parts = std::string(resultLine.substr(lineFeed + 1));
    }
    return result;
}

std::array<std::string_view, 5> SplitParts(std::string_view parts)
{
    std::array<std::string_view, 5> result;
    if (parts.empty())
        return result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto separator = parts.find(PartSeparatorUtf8);
        result[i] = parts.substr(0, separator);
        if (separator == std::string_view::npos)
            break;
        parts.remove_prefix(separator + PartSeparatorUtf8.size());
    }
    return result;
}

} // namespace tallivor
