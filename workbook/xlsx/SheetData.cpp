#include "workbook/xlsx/SheetData.h"

#include "workbook/xlsx/XlsxXml.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace tallivor {

namespace {

std::vector<XmlAttribute> parseAttributes(std::string_view attributes) {
    std::vector<XmlAttribute> result;
    std::size_t position = 0;
    XmlAttribute attribute;
    while (nextAttribute(attributes, position, attribute))
        result.push_back(attribute);
    return result;
}

void appendAttribute(std::string& out, std::string_view name, std::string_view rawValue) {
    out += ' ';
    out += name;
    out += "=\"";
    for (const char c : rawValue) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    out += '"';
}

template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "AB12" -> column 28, row 12; the row part may be missing. False for anything else or out of range.
bool parseCellReference(std::string_view reference, int& column, long long& row) {
    std::size_t i = 0;
    long long letters = 0;
    while (i < reference.size() && i < 4) {
        char c = reference[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        letters = letters * 26 + (c - 'A' + 1);
        ++i;
    }
    if (i == 0 || letters > kMaxSheetColumn)
        return false;
    column = static_cast<int>(letters);
    row = 0;
    const std::string_view digits = reference.substr(i);
    if (digits.empty())
        return true;
    return digits.size() <= 8 && parseNumber(digits, row) && row >= 1 && row <= kMaxSheetRow;
}

std::string locationText(std::size_t offset) { return " at byte " + std::to_string(offset); }

bool needsSpacePreserve(std::string_view text) {
    if (text.empty())
        return false;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return isSpace(text.front()) || isSpace(text.back());
}

} // namespace

std::string columnName(int column) {
    std::string name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.insert(name.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

bool SheetData::parse(std::string xml, std::string& error) {
    *this = SheetData();
    if (xml.size() >= std::numeric_limits<std::uint32_t>::max()) {
        error = "worksheet too large";
        return false;
    }
    m_xml = std::move(xml);

    XmlScanner scanner(m_xml);
    std::vector<std::string_view> open;
    bool seenSheetData = false;
    bool inSheetData = false;
    bool rowsUnsorted = false;
    Cell cell;
    long long previousRow = 0;
    const auto offsetOf = [&](std::string_view view) { return static_cast<std::uint32_t>(view.data() - m_xml.data()); };
    const auto fail = [&](std::string what, std::size_t offset) {
        error = what + locationText(offset);
        m_rows.clear();
        return false;
    };

    XmlTag tag;
    while (scanner.next(tag)) {
        const std::string_view local = localName(tag.name);
        const std::size_t depth = open.size();
        const auto begin = static_cast<std::uint32_t>(tag.begin);
        const auto end = static_cast<std::uint32_t>(tag.end);
        if (tag.kind != XmlTag::Kind::End) {
            if (depth == 1 && local == "dimension" && !seenSheetData) {
                if (const auto reference = findAttribute(tag.attributes, "ref")) {
                    m_hasDimension = true;
                    m_dimensionBegin = offsetOf(*reference);
                    m_dimensionEnd = m_dimensionBegin + static_cast<std::uint32_t>(reference->size());
                }
            } else if (depth == 1 && local == "sheetData" && !seenSheetData) {
                seenSheetData = true;
                m_sheetDataName = std::string(tag.name);
                m_prefix = std::string(tag.name.substr(0, tag.name.size() - local.size()));
                if (tag.kind == XmlTag::Kind::Empty) {
                    m_selfClosingSheetData = true;
                    m_contentBegin = begin;
                    m_contentEnd = end;
                } else {
                    inSheetData = true;
                    m_contentBegin = end;
                }
            } else if (inSheetData && depth == 2) {
                if (local != "row")
                    return fail("unexpected <" + std::string(tag.name) + "> in the sheet data", tag.begin);
                Row row;
                const auto number = findAttribute(tag.attributes, "r");
                row.number = previousRow + 1;
                if (number && !(number->size() <= 8 && parseNumber(*number, row.number)))
                    return fail("bad row number \"" + std::string(*number) + "\"", tag.begin);
                if (row.number < 1 || row.number > kMaxSheetRow)
                    return fail("row number " + std::to_string(row.number) + " out of range", tag.begin);
                if (row.number <= previousRow)
                    rowsUnsorted = true;
                previousRow = row.number;
                row.begin = begin;
                row.startTagEnd = end;
                if (tag.kind == XmlTag::Kind::Empty) {
                    row.selfClosing = true;
                    row.tailBegin = row.endTagBegin = row.end = end;
                }
                m_rows.push_back(std::move(row));
            } else if (inSheetData && depth == 3 && local == "c") {
                Row& row = m_rows.back();
                cell = Cell();
                cell.column = row.cells.empty() ? 1 : row.cells.back().column + 1;
                if (const auto reference = findAttribute(tag.attributes, "r")) {
                    long long referencedRow = 0;
                    if (!parseCellReference(*reference, cell.column, referencedRow))
                        return fail("bad cell reference \"" + std::string(*reference) + "\"", tag.begin);
                }
                if (cell.column > kMaxSheetColumn)
                    return fail("column number out of range", tag.begin);
                cell.begin = begin;
                if (tag.kind == XmlTag::Kind::Empty) {
                    cell.end = end;
                    row.cells.push_back(cell);
                }
            }
            if (tag.kind == XmlTag::Kind::Start)
                open.push_back(tag.name);
            continue;
        }

        if (open.empty() || open.back() != tag.name)
            return fail("unexpected end tag </" + std::string(tag.name) + ">", tag.begin);
        open.pop_back();
        if (!inSheetData)
            continue;
        if (open.size() == 3 && local == "c") {
            cell.end = end;
            m_rows.back().cells.push_back(cell);
        } else if (open.size() == 2) {
            Row& row = m_rows.back();
            row.tailBegin = row.cells.empty() ? row.startTagEnd : row.cells.back().end;
            row.endTagBegin = begin;
            row.end = end;
        } else if (open.size() == 1) {
            inSheetData = false;
            m_contentEnd = begin;
        }
    }
    if (!scanner.error().empty()) {
        error = scanner.error();
        m_rows.clear();
        return false;
    }
    if (!open.empty())
        return fail("unterminated element <" + std::string(open.back()) + ">", m_xml.size());
    if (!seenSheetData)
        return fail("no sheet data", 0);

    for (Row& row : m_rows) {
        const auto byColumn = [](const Cell& a, const Cell& b) { return a.column < b.column; };
        if (!std::is_sorted(row.cells.begin(), row.cells.end(), byColumn))
            std::stable_sort(row.cells.begin(), row.cells.end(), byColumn);
        for (std::size_t i = 1; i < row.cells.size(); ++i)
            if (row.cells[i].column == row.cells[i - 1].column)
                return fail("cell " + columnName(row.cells[i].column) + std::to_string(row.number) + " appears twice",
                            row.cells[i].begin);
    }
    if (rowsUnsorted) {
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.number < b.number; });
        for (std::size_t i = 1; i < m_rows.size(); ++i)
            if (m_rows[i].number == m_rows[i - 1].number)
                return fail("row " + std::to_string(m_rows[i].number) + " appears twice", m_rows[i].begin);
    }
    return true;
}

long long SheetData::lastUsedRow() const {
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        if (!row->cells.empty())
            return row->number;
    return 0;
}

const SheetData::Row* SheetData::findRow(long long row) const {
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                                        [](const Row& r, long long number) { return r.number < number; });
    return found != m_rows.end() && found->number == row ? &*found : nullptr;
}

std::string_view SheetData::raw(std::uint32_t begin, std::uint32_t end) const {
    return std::string_view(m_xml).substr(begin, end - begin);
}

CellContent SheetData::cell(long long rowNumber, int column) const {
    CellContent content;
    const Row* row = findRow(rowNumber);
    if (!row)
        return content;
    const auto found = std::lower_bound(row->cells.begin(), row->cells.end(), column,
                                        [](const Cell& c, int number) { return c.column < number; });
    if (found == row->cells.end() || found->column != column)
        return content;
    const Cell& cell = *found;
    content.style = cellStyle(rowNumber, column);
    if (cell.hasText) {
        content.type = CellContent::Type::String;
        content.text = m_texts.substr(cell.textBegin, cell.textLength);
        return content;
    }
    if (cell.end == 0)
        return content;

    const std::string_view xml = raw(cell.begin, cell.end);
    XmlScanner scanner(xml);
    XmlTag tag;
    if (!scanner.next(tag))
        return content;
    const std::string_view type = findAttribute(tag.attributes, "t").value_or("n");
    if (tag.kind == XmlTag::Kind::Empty)
        return content;

    bool hasValue = false;
    bool hasInline = false;
    std::string value;
    std::string inlineText;
    int depth = 1;
    while (depth > 0 && scanner.next(tag)) {
        const std::string_view local = localName(tag.name);
        if (tag.kind == XmlTag::Kind::End) {
            --depth;
            continue;
        }
        if (depth == 1 && tag.kind == XmlTag::Kind::Start && local == "v") {
            const std::size_t textBegin = tag.end;
            if (scanner.next(tag)) {
                value = decodeXmlText(xml.substr(textBegin, tag.begin - textBegin));
                hasValue = true;
            }
            continue;
        }
        if (depth == 1 && local == "is") {
            hasInline = true;
            if (tag.kind == XmlTag::Kind::Empty)
                continue;
            // Text runs and plain <t>, but not the phonetic guide (<rPh>), make up the displayed text.
            int inner = 1;
            bool phonetic = false;
            while (inner > 0 && scanner.next(tag)) {
                const std::string_view name = localName(tag.name);
                if (tag.kind == XmlTag::Kind::End) {
                    --inner;
                    if (name == "rPh")
                        phonetic = false;
                } else if (tag.kind == XmlTag::Kind::Start) {
                    if (name == "rPh")
                        phonetic = true;
                    if (name == "t" && !phonetic) {
                        const std::size_t textBegin = tag.end;
                        if (scanner.next(tag))
                            inlineText += decodeXmlText(xml.substr(textBegin, tag.begin - textBegin));
                    } else {
                        ++inner;
                    }
                }
            }
            continue;
        }
        if (tag.kind == XmlTag::Kind::Start)
            ++depth;
    }

    if (type == "inlineStr" || (hasInline && !hasValue)) {
        content.type = CellContent::Type::String;
        content.text = decodeSpreadsheetEscapes(hasInline ? inlineText : value);
        return content;
    }
    if (!hasValue)
        return content;
    if (type == "s")
        content.type = CellContent::Type::SharedString;
    else if (type == "str")
        content.type = CellContent::Type::String, value = decodeSpreadsheetEscapes(value);
    else if (type == "b")
        content.type = CellContent::Type::Boolean;
    else if (type == "e")
        content.type = CellContent::Type::Error;
    else if (type == "d")
        content.type = CellContent::Type::IsoDate;
    else
        content.type = CellContent::Type::Number;
    content.text = std::move(value);
    return content;
}

int SheetData::cellStyle(long long rowNumber, int column) const {
    const Row* row = findRow(rowNumber);
    if (!row)
        return 0;
    const auto found = std::lower_bound(row->cells.begin(), row->cells.end(), column,
                                        [](const Cell& c, int number) { return c.column < number; });
    if (found != row->cells.end() && found->column == column) {
        if (found->style >= 0)
            return found->style;
        if (found->end == 0)
            return 0;
        XmlScanner scanner(raw(found->begin, found->end));
        XmlTag tag;
        int style = 0;
        if (scanner.next(tag))
            if (const auto s = findAttribute(tag.attributes, "s"))
                parseNumber(*s, style);
        return std::max(style, 0);
    }
    if (row->created)
        return 0;
    // A missing cell of a formatted row takes the row's format, as a spreadsheet application shows it.
    XmlScanner scanner(raw(row->begin, row->startTagEnd));
    XmlTag tag;
    int style = 0;
    if (scanner.next(tag) && findAttribute(tag.attributes, "customFormat").value_or("0") != "0")
        if (const auto s = findAttribute(tag.attributes, "s"))
            parseNumber(*s, style);
    return std::max(style, 0);
}

SheetData::Row& SheetData::rowForWrite(long long number) {
    auto found = std::lower_bound(m_rows.begin(), m_rows.end(), number,
                                  [](const Row& r, long long n) { return r.number < n; });
    if (found == m_rows.end() || found->number != number) {
        Row row;
        row.number = number;
        row.created = true;
        found = m_rows.insert(found, std::move(row));
    }
    found->modified = true;
    m_modified = true;
    return *found;
}

SheetData::Cell& SheetData::cellForWrite(long long rowNumber, int column) {
    Row& row = rowForWrite(rowNumber);
    auto found = std::lower_bound(row.cells.begin(), row.cells.end(), column,
                                  [](const Cell& c, int number) { return c.column < number; });
    if (found == row.cells.end() || found->column != column) {
        Cell cell;
        cell.column = column;
        found = row.cells.insert(found, cell);
    }
    return *found;
}

void SheetData::setCellStyle(long long row, int column, int style) {
    const int base = cellStyle(row, column);
    Cell& cell = cellForWrite(row, column);
    // A created cell keeps the format it showed before (the row's), so the new one must be set explicitly.
    cell.style = style >= 0 ? style : base;
}

void SheetData::setCellText(long long row, int column, std::string_view text) {
    const int style = cellStyle(row, column);
    Cell& cell = cellForWrite(row, column);
    if (cell.end != 0 && !cell.hasText) {
        XmlScanner scanner(raw(cell.begin, cell.end));
        XmlTag tag;
        while (scanner.next(tag))
            if (localName(tag.name) == "f") {
                m_replacedFormula = true;
                break;
            }
    }
    if (cell.end == 0 && cell.style < 0)
        cell.style = style;
    cell.hasText = true;
    cell.textBegin = static_cast<std::uint32_t>(m_texts.size());
    cell.textLength = static_cast<std::uint32_t>(text.size());
    m_texts.append(text);
}

std::string SheetData::dimensionReference() const {
    long long firstRow = 0, lastRow = 0;
    int firstColumn = kMaxSheetColumn + 1, lastColumn = 0;
    for (const Row& row : m_rows) {
        if (row.cells.empty())
            continue;
        if (firstRow == 0)
            firstRow = row.number;
        lastRow = row.number;
        firstColumn = std::min(firstColumn, row.cells.front().column);
        lastColumn = std::max(lastColumn, row.cells.back().column);
    }
    if (firstRow == 0)
        return "A1";
    std::string reference = columnName(firstColumn) + std::to_string(firstRow);
    if (firstRow != lastRow || firstColumn != lastColumn)
        reference += ":" + columnName(lastColumn) + std::to_string(lastRow);
    return reference;
}

void SheetData::appendCell(std::string& out, const Row& row, const Cell& cell) const {
    if (cell.end != 0 && cell.style < 0 && !cell.hasText) {
        out += raw(cell.begin, cell.end);
        return;
    }
    std::vector<XmlAttribute> attributes;
    bool emptyTag = true;
    std::uint32_t startTagEnd = 0;
    std::string qualified = m_prefix + "c";
    if (cell.end != 0) {
        XmlScanner scanner(raw(cell.begin, cell.end));
        XmlTag tag;
        scanner.next(tag);
        qualified = std::string(tag.name);
        attributes = parseAttributes(tag.attributes);
        emptyTag = tag.kind == XmlTag::Kind::Empty;
        startTagEnd = cell.begin + static_cast<std::uint32_t>(tag.end);
    }
    out += '<';
    out += qualified;
    out += " r=\"";
    out += columnName(cell.column);
    out += std::to_string(row.number);
    out += '"';
    std::string_view originalStyle;
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name == "r")
            continue;
        if (attribute.name == "s") {
            originalStyle = attribute.value;
            continue;
        }
        // The type and the metadata of the old value do not belong to a new text value.
        if (cell.hasText && (attribute.name == "t" || attribute.name == "cm" || attribute.name == "vm"))
            continue;
        appendAttribute(out, attribute.name, attribute.value);
    }
    if (cell.style > 0)
        appendAttribute(out, "s", std::to_string(cell.style));
    else if (cell.style < 0 && !originalStyle.empty())
        appendAttribute(out, "s", originalStyle);

    if (!cell.hasText) {
        if (emptyTag) {
            out += "/>";
        } else {
            out += '>';
            out += raw(startTagEnd, cell.end);
        }
        return;
    }
    const std::string_view text = std::string_view(m_texts).substr(cell.textBegin, cell.textLength);
    out += " t=\"inlineStr\"><";
    out += m_prefix;
    out += "is><";
    out += m_prefix;
    out += needsSpacePreserve(text) ? "t xml:space=\"preserve\">" : "t>";
    appendCellTextXml(out, text);
    out += "</";
    out += m_prefix;
    out += "t></";
    out += m_prefix;
    out += "is></";
    out += qualified;
    out += '>';
}

void SheetData::appendRow(std::string& out, const Row& row) const {
    if (!row.modified) {
        out += raw(row.begin, row.end);
        return;
    }
    std::string qualified = m_prefix + "row";
    out += '<';
    if (row.created) {
        out += qualified;
        out += " r=\"";
        out += std::to_string(row.number);
        out += '"';
    } else {
        XmlScanner scanner(raw(row.begin, row.startTagEnd));
        XmlTag tag;
        scanner.next(tag);
        qualified = std::string(tag.name);
        out += qualified;
        // The span hint would no longer cover the cells written into the row.
        for (const XmlAttribute& attribute : parseAttributes(tag.attributes))
            if (attribute.name != "spans")
                appendAttribute(out, attribute.name, attribute.value);
    }
    out += '>';
    for (const Cell& cell : row.cells)
        appendCell(out, row, cell);
    if (!row.created && !row.selfClosing)
        out += raw(row.tailBegin, row.endTagBegin);
    out += "</";
    out += qualified;
    out += '>';
}

std::string SheetData::serialize() const {
    if (!m_modified)
        return m_xml;
    // One allocation: growing a string of tens of megabytes step by step costs more than writing it.
    std::size_t rewrittenCells = 0;
    for (const Row& row : m_rows)
        if (row.modified)
            rewrittenCells += row.cells.size();
    std::string out;
    out.reserve(m_xml.size() + m_texts.size() + m_texts.size() / 8 + rewrittenCells * 96 + m_rows.size() * 32);
    const std::string_view xml(m_xml);
    if (m_hasDimension && m_dimensionEnd <= m_contentBegin) {
        out += xml.substr(0, m_dimensionBegin);
        out += dimensionReference();
        out += xml.substr(m_dimensionEnd, m_contentBegin - m_dimensionEnd);
    } else {
        out += xml.substr(0, m_contentBegin);
    }
    if (m_selfClosingSheetData) {
        out += '<';
        out += m_sheetDataName;
        out += '>';
    }
    for (const Row& row : m_rows)
        appendRow(out, row);
    if (m_selfClosingSheetData) {
        out += "</";
        out += m_sheetDataName;
        out += '>';
    }
    out += xml.substr(m_contentEnd);
    return out;
}

} // namespace tallivor
