#include "workbook/ods/OdsTable.h"

#include "workbook/ods/OdsText.h"
#include "workbook/xlsx/SheetData.h"
#include "workbook/xlsx/XlsxDom.h"

#include <algorithm>
#include <initializer_list>

namespace tallivor {

namespace {

constexpr const char* kTextNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kOfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
// Row groups nest; no real table nests them deeper than this.
constexpr int kMaxGroupDepth = 32;

std::string prefixOf(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

// The prefix (with its colon) that the root element declares for a namespace; empty when it declares none.
std::string declaredPrefix(const pugi::xml_node& root, std::string_view uri, bool& found) {
    found = false;
    for (pugi::xml_attribute attribute = root.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        if (std::string_view(attribute.value()) != uri)
            continue;
        if (name == "xmlns") {
            found = true;
            return {};
        }
        if (name.starts_with("xmlns:")) {
            found = true;
            return std::string(name.substr(6)) + ":";
        }
    }
    return {};
}

// A repeat count as the format writes it; anything unreadable counts once, and no run reaches past the sheet.
long long repeatCount(const pugi::xml_node& node, const char* attribute, long long limit) {
    const long long count = attributeByLocalName(node, attribute).as_llong(1);
    return std::clamp<long long>(count, 1, std::max<long long>(limit, 1));
}

void setRepeat(pugi::xml_node node, const std::string& attributeName, long long count) {
    pugi::xml_attribute attribute = node.attribute(attributeName.c_str());
    if (count <= 1) {
        node.remove_attribute(attribute);
        return;
    }
    if (!attribute)
        attribute = node.append_attribute(attributeName.c_str());
    attribute.set_value(count);
}

bool isCell(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element)
        return false;
    const std::string_view name = localNameOf(node);
    return name == "table-cell" || name == "covered-table-cell";
}

bool cellHasContent(const pugi::xml_node& cell) {
    if (attributeByLocalName(cell, "value-type"))
        return true;
    for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            const std::string_view name = localNameOf(child);
            if (name == "p" || name == "h")
                return true;
        }
    }
    return false;
}

bool rowHasContent(const pugi::xml_node& row) {
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling())
        if (isCell(cell) && cellHasContent(cell))
            return true;
    return false;
}

struct SinkWriter final : pugi::xml_writer {
    explicit SinkWriter(ByteSink& target) : sink(target) {}
    void write(const void* data, size_t size) override { sink.write({static_cast<const char*>(data), size}); }
    ByteSink& sink;
};

} // namespace

bool OdsTable::parse(std::string contentXml, const std::string& activeName, std::string& error) {
    m_document.reset();
    m_rows.clear();
    m_table = pugi::xml_node();
    m_name.clear();
    m_lastWrittenRow = 0;
    m_widestWrite = 0;
    m_modified = false;
    // Every white-space run is kept: the blank between two spans of a paragraph is part of the text.
    m_xml = std::move(contentXml);
    const pugi::xml_parse_result parsed = m_document.load_buffer_inplace(
        m_xml.data(), m_xml.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata,
        pugi::encoding_auto);
    if (!parsed) {
        error = std::string("fehlerhaftes XML: ") + parsed.description() + " bei Byte " + std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node root = m_document.document_element();
    if (!root) {
        error = "fehlerhaftes XML: kein Wurzelelement";
        return false;
    }
    const pugi::xml_node spreadsheet = childByLocalName(childByLocalName(root, "body"), "spreadsheet");
    pugi::xml_node first;
    for (pugi::xml_node table = spreadsheet.first_child(); table; table = table.next_sibling()) {
        if (table.type() != pugi::node_element || localNameOf(table) != "table")
            continue;
        if (!first)
            first = table;
        if (!activeName.empty() && activeName == attributeByLocalName(table, "name").value()) {
            m_table = table;
            break;
        }
    }
    if (!m_table)
        m_table = first;
    if (!m_table) {
        error = "the document holds no spreadsheet table";
        return false;
    }
    m_name = attributeByLocalName(m_table, "name").value();

    bool found = false;
    m_tablePrefix = prefixOf(m_table);
    std::string officePrefix = declaredPrefix(root, kOfficeNamespace, found);
    if (!found) {
        officePrefix = "office:";
        root.append_attribute("xmlns:office").set_value(kOfficeNamespace);
    }
    m_textPrefix = declaredPrefix(root, kTextNamespace, found);
    if (!found) {
        m_textPrefix = "text:";
        root.append_attribute("xmlns:text").set_value(kTextNamespace);
    }
    m_rowName = m_tablePrefix + "table-row";
    m_cellName = m_tablePrefix + "table-cell";
    m_columnName = m_tablePrefix + "table-column";
    m_rowRepeatName = m_tablePrefix + "number-rows-repeated";
    m_cellRepeatName = m_tablePrefix + "number-columns-repeated";
    m_valueTypeName = officePrefix + "value-type";

    long long next = 1;
    const auto collect = [&](auto&& self, const pugi::xml_node& parent, int depth) -> void {
        for (pugi::xml_node child = parent.first_child(); child && next <= kMaxSheetRow; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = localNameOf(child);
            if (name == "table-row") {
                const long long count = repeatCount(child, "number-rows-repeated", kMaxSheetRow - next + 1);
                m_rows.push_back({next, count, child, rowHasContent(child)});
                next += count;
            } else if ((name == "table-row-group" || name == "table-header-rows" || name == "table-rows") &&
                       depth < kMaxGroupDepth) {
                self(self, child, depth + 1);
            }
        }
    };
    collect(collect, m_table, 0);
    return true;
}

std::size_t OdsTable::findRun(long long row) const {
    auto after = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                  [](long long wanted, const RowRun& run) { return wanted < run.first; });
    if (after == m_rows.begin())
        return m_rows.size();
    const std::size_t index = static_cast<std::size_t>(after - m_rows.begin()) - 1;
    const RowRun& run = m_rows[index];
    return row < run.first + run.count ? index : m_rows.size();
}

long long OdsTable::lastUsedRow() const {
    for (auto run = m_rows.rbegin(); run != m_rows.rend(); ++run)
        if (run->hasContent)
            return std::max(run->first + run->count - 1, m_lastWrittenRow);
    return m_lastWrittenRow;
}

std::string OdsTable::cellText(long long row, int column) const {
    const std::size_t index = findRun(row);
    if (index == m_rows.size())
        return {};
    long long next = 1;
    for (pugi::xml_node cell = m_rows[index].node.first_child(); cell; cell = cell.next_sibling()) {
        if (!isCell(cell))
            continue;
        next += repeatCount(cell, "number-columns-repeated", kMaxSheetColumn);
        if (column < next)
            return cellDisplayText(cell);
        if (next > kMaxSheetColumn)
            break;
    }
    return {};
}

pugi::xml_node OdsTable::rowForWrite(long long row) {
    const std::string& repeatName = m_rowRepeatName;
    const std::size_t index = findRun(row);
    if (index < m_rows.size()) {
        const RowRun run = m_rows[index];
        if (run.count == 1)
            return run.node;
        // Cut the row out of its run: copies keep the rows before and after it.
        pugi::xml_node parent = run.node.parent();
        std::vector<RowRun> pieces;
        const long long before = row - run.first;
        const long long after = run.first + run.count - 1 - row;
        if (before > 0) {
            pugi::xml_node copy = parent.insert_copy_before(run.node, run.node);
            setRepeat(copy, repeatName, before);
            pieces.push_back({run.first, before, copy, run.hasContent});
        }
        pieces.push_back({row, 1, run.node, run.hasContent});
        if (after > 0) {
            pugi::xml_node copy = parent.insert_copy_after(run.node, run.node);
            setRepeat(copy, repeatName, after);
            pieces.push_back({row + 1, after, copy, run.hasContent});
        }
        setRepeat(run.node, repeatName, 1);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(index), pieces.begin(), pieces.end());
        return run.node;
    }

    // Beyond the last row: an empty run fills the gap, then the new row.
    const long long next = m_rows.empty() ? 1 : m_rows.back().first + m_rows.back().count;
    pugi::xml_node parent = m_rows.empty() ? m_table : m_rows.back().node.parent();
    pugi::xml_node anchor = m_rows.empty() ? pugi::xml_node() : m_rows.back().node;
    if (!anchor) {
        for (pugi::xml_node child = m_table.first_child(); child; child = child.next_sibling()) {
            const std::string_view name = localNameOf(child);
            if (child.type() == pugi::node_element && (name.starts_with("table-column") || name == "table-header-columns" ||
                                                       name == "table-columns" || name == "shapes" || name == "forms" ||
                                                       name == "table-source" || name == "scenario"))
                anchor = child;
        }
    }
    const auto insert = [&](pugi::xml_node after) {
        return after ? parent.insert_child_after(m_rowName.c_str(), after) : parent.prepend_child(m_rowName.c_str());
    };
    if (row > next) {
        pugi::xml_node gap = insert(anchor);
        setRepeat(gap, repeatName, row - next);
        gap.append_child(m_cellName.c_str());
        m_rows.push_back({next, row - next, gap, false});
        anchor = gap;
    }
    pugi::xml_node created = insert(anchor);
    m_rows.push_back({row, 1, created, false});
    return created;
}

pugi::xml_node OdsTable::cellForWrite(pugi::xml_node row, int column) {
    const std::string& repeatName = m_cellRepeatName;
    long long first = 1;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
        if (!isCell(cell))
            continue;
        const long long count = repeatCount(cell, "number-columns-repeated", kMaxSheetColumn);
        if (column < first + count) {
            if (count > 1) {
                const long long before = column - first;
                const long long after = first + count - 1 - column;
                if (before > 0)
                    setRepeat(row.insert_copy_before(cell, cell), repeatName, before);
                if (after > 0)
                    setRepeat(row.insert_copy_after(cell, cell), repeatName, after);
                setRepeat(cell, repeatName, 1);
            }
            return cell;
        }
        first += count;
    }
    if (column > first) {
        pugi::xml_node gap = row.append_child(m_cellName.c_str());
        setRepeat(gap, repeatName, column - first);
    }
    return row.append_child(m_cellName.c_str());
}

void OdsTable::setCellText(long long row, int column, std::string_view text) {
    pugi::xml_node cell = cellForWrite(rowForWrite(row), column);
    m_rows[findRun(row)].hasContent = true;
    // The old value goes in every form it may have; the comment stays.
    for (pugi::xml_node child = cell.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (!(child.type() == pugi::node_element && localNameOf(child) == "annotation"))
            cell.remove_child(child);
        child = next;
    }
    for (const char* attribute : {"value-type", "value", "date-value", "time-value", "boolean-value", "string-value",
                                  "currency", "formula"}) {
        while (pugi::xml_attribute old = attributeByLocalName(cell, attribute))
            cell.remove_attribute(old);
    }
    // The office value type alone makes a string cell; the suite's private duplicate of it is left out.
    cell.append_attribute(m_valueTypeName.c_str()).set_value("string");
    appendParagraphs(cell, text, m_textPrefix);
    if (!text.empty())
        m_lastWrittenRow = std::max(m_lastWrittenRow, row);
    m_widestWrite = std::max(m_widestWrite, column);
    m_modified = true;
}

void OdsTable::ensureColumns(int columns) {
    // Other applications expect every used column to be declared.
    long long declared = 0;
    pugi::xml_node last;
    const auto count = [&](auto&& self, const pugi::xml_node& parent, int depth) -> void {
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = localNameOf(child);
            if (name == "table-column") {
                declared += repeatCount(child, "number-columns-repeated", kMaxSheetColumn);
                last = child;
            } else if ((name == "table-columns" || name == "table-header-columns" || name == "table-column-group") &&
                       depth < kMaxGroupDepth) {
                self(self, child, depth + 1);
            }
        }
    };
    count(count, m_table, 0);
    if (!last || declared >= columns)
        return;
    pugi::xml_node added = last.parent().insert_child_after(m_columnName.c_str(), last);
    setRepeat(added, m_cellRepeatName, columns - declared);
}

void OdsTable::serialize(ByteSink& sink) {
    ensureColumns(m_widestWrite);
    // Straight into the package: the part is deflated while it is written, never held as one text.
    SinkWriter writer(sink);
    m_document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

std::string activeTableName(const pugi::xml_document& settings) {
    const pugi::xml_node item = settings.find_node([](const pugi::xml_node& node) {
        return node.type() == pugi::node_element && localNameOf(node) == "config-item" &&
               std::string_view(attributeByLocalName(node, "name").value()) == "ActiveTable";
    });
    return item ? item.text().get() : std::string();
}

} // namespace tallivor
