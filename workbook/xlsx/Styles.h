#pragma once
// The cell formats of a workbook (cellXfs) and its own number formats (numFmts), with derived text formats.

#include <pugixml.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The number format id of the text format "@".
constexpr int kTextNumberFormat = 49;

// The styles part: number format of each cell format, and cell formats derived for text cells.
class Styles {
public:
    // Reads the styles part; false with a message when it is malformed.
    bool parse(const std::string& xml, std::string& error);

    // Starts from a minimal styles part, for a workbook that has none.
    void createDefault();

    // The number format id of a cell format; 0 (General) for an unknown index.
    int numberFormatId(int cellFormat) const;

    // True when cells of this format are locked, which counts in a protected sheet (the default).
    bool isLocked(int cellFormat) const;

    // The code of a number format the workbook defines itself; empty when it defines none with this id.
    std::string_view formatCode(int numberFormatId) const;

    // The cell format that looks like cellFormat but has the text number format: cellFormat itself when it
    // has it already, else an equal existing one, else a new one appended to the cell formats.
    int textStyleFor(int cellFormat);

    // True when cell formats were added.
    bool modified() const { return m_modified; }

    // The styles part as XML.
    std::string serialize() const;

private:
    void index();
    std::string signature(const pugi::xml_node& node) const;

    pugi::xml_document m_document;
    pugi::xml_node m_cellFormats;
    std::vector<pugi::xml_node> m_formats;
    std::vector<int> m_numberFormatIds;
    std::map<int, std::string> m_codes;
    std::map<int, int> m_textStyles;
    bool m_modified = false;
};

} // namespace tallivor
