#include "workbook/xlsx/SharedStrings.h"

#include "workbook/xlsx/XlsxDom.h"
#include "workbook/xlsx/XlsxXml.h"

namespace tallivor {

bool SharedStrings::parse(const std::string& xml, std::string& error) {
    m_texts.clear();
    m_offsets.assign(1, 0);
    pugi::xml_document document;
    if (!parseXmlPart(xml, document, error))
        return false;
    for (pugi::xml_node item : document.document_element().children()) {
        if (localNameOf(item) != "si")
            continue;
        std::string text;
        for (pugi::xml_node part : item.children()) {
            const std::string_view name = localNameOf(part);
            if (name == "t")
                text += part.child_value();
            else if (name == "r")
                text += childByLocalName(part, "t").child_value();
        }
        m_texts += decodeSpreadsheetEscapes(text);
        m_offsets.push_back(m_texts.size());
    }
    return true;
}

std::string_view SharedStrings::text(std::size_t index) const {
    if (index + 1 >= m_offsets.size())
        return {};
    return std::string_view(m_texts).substr(m_offsets[index], m_offsets[index + 1] - m_offsets[index]);
}

} // namespace tallivor
