/*
 * Scans content.xml once without building a tree and records, for the chosen table, the byte
 * ranges of its rows as runs of repeated rows. It also records its declared columns and their
 * default cell styles, its protection flag, and the offsets where new rows, columns and namespace
 * declarations go. Reads find a run by binary search and look up cells in that row's text,
 * printing pending writes into the row first. Writes split runs so that each written row stands
 * alone, and they append texts to one buffer indexed by per-row edit lists. serialize then copies
 * the part byte for byte and reprints only changed rows through printOdsRow. parse resets all
 * state and must succeed before any other call.
 */
#include "workbook/ods/OdsTable.h"

#include "workbook/ods/OdsText.h"
#include "workbook/spreadsheet/Spreadsheet.h"
#include "workbook/xml/XmlDom.h"
#include "workbook/xml/XmlScanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <optional>

namespace tallivor {

namespace {

constexpr const char* kTextNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kOfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
// Row and column groups nest; no real table nests them deeper than this.
constexpr int kMaxGroupDepth = 32;

// The raw value of the first attribute with this local name (any prefix).
std::optional<std::string_view> attributeValue(std::string_view attributes, std::string_view local) {
    std::size_t position = 0;
    XmlAttribute attribute;
    while (nextAttribute(attributes, position, attribute))
        if (localName(attribute.name) == local)
            return attribute.value;
    return std::nullopt;
}

// Every byte from 0x80 up is accepted, so UTF-8 multibyte characters pass without being decoded.
constexpr auto kNameCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                             (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.';
    return table;
}();

bool isName(std::string_view name) {
    // Digits, '-' and '.' may appear inside a name but may not start it: "a-1" passes, "1a" and
    // ".a" fail.
    if (name.empty() || (name.front() >= '0' && name.front() <= '9') || name.front() == '-' || name.front() == '.')
        return false;
    // A plain loop: every tag of the part passes here on open.
    for (const char c : name)
        if (!kNameCharacters[static_cast<unsigned char>(c)])
            return false;
    return true;
}

// True when every attribute name is an XML name, as a parser demands of a row read later on its own. The scanner
// has already refused attribute lists of any other shape.
bool attributeNamesValid(std::string_view attributes) {
    std::size_t position = 0;
    XmlAttribute attribute;
    while (nextAttribute(attributes, position, attribute))
        if (!isName(attribute.name))
            return false;
    return true;
}

// The prefix (with its colon) that the root element declares for a namespace; nullopt when it declares none.
std::optional<std::string> declaredPrefix(std::string_view rootAttributes, std::string_view uri) {
    std::size_t position = 0;
    XmlAttribute attribute;
    while (nextAttribute(rootAttributes, position, attribute)) {
        if (attribute.value != uri)
            continue;
        // A default namespace declaration yields an empty prefix, so names in that namespace are
        // written unprefixed.
        if (attribute.name == "xmlns")
            return std::string();
        // A prefix that cannot start a name is of no use for the elements written with it.
        const std::string_view prefix = attribute.name.substr(std::min<std::size_t>(6, attribute.name.size()));
        if (attribute.name.starts_with("xmlns:") && isName(prefix) && prefix.find(':') == std::string_view::npos)
            return std::string(prefix) + ":";
    }
    return std::nullopt;
}

// For example, count 3 with the column name gives <table:table-column
// table:number-columns-repeated="3"/>; a count of 1 or less gives the form without the attribute.
std::string emptyElement(const std::string& name, const std::string& repeatName, long long count) {
    if (count <= 1)
        return "<" + name + "/>";
    return "<" + name + " " + repeatName + "=\"" + std::to_string(count) + "\"/>";
}

// What an open element is to the table scan.
enum class Role { Other, Root, AutomaticStyles, Body, Spreadsheet, Table, RowGroup, Row, Cell, ColumnGroup, Column };

// groupDepth counts the nested row or column groups enclosing this element, and it is compared
// with kMaxGroupDepth.
struct OpenElement {
    std::string_view name;
    Role role = Role::Other;
    int groupDepth = 0;
    std::size_t row = 0;        // for rows and cells: the row's index in its table
    bool tableChild = false;    // a child of the table after which added rows may go
};

// first is the 1-based row number, count is the repeat, begin and end are the byte range of the
// whole element, and hasContent marks a cell with a value type or a paragraph.
struct ScannedRow {
    long long first = 0, count = 0;
    std::size_t begin = 0, end = 0;
    bool hasContent = false;
};

struct ScannedColumnStyle {
    long long first = 0, count = 0;
    std::string_view name;
};

// nextRow is the row number the next row element gets, lastColumnEnd is the end of the last
// counted column declaration, and anchorEnd is the end of the last table child that precedes the
// rows.
struct ScannedTable {
    std::string name;
    bool isProtected = false;
    std::vector<ScannedColumnStyle> columnStyles;
    std::string_view qualifiedName, attributes;
    std::size_t begin = 0, startTagEnd = 0;
    bool selfClosing = false;
    std::vector<ScannedRow> rows;
    long long nextRow = 1;
    long long declaredColumns = 0;
    std::size_t lastColumnEnd = std::string::npos;
    std::size_t anchorEnd = std::string::npos;
};

bool isRowGroup(std::string_view local) {
    return local == "table-row-group" || local == "table-header-rows" || local == "table-rows";
}

bool isColumnGroup(std::string_view local) {
    return local == "table-columns" || local == "table-header-columns" || local == "table-column-group";
}

// Table children that come before the rows.
bool precedesRows(std::string_view local) {
    return local.starts_with("table-column") || local == "table-header-columns" || local == "table-columns" ||
           local == "shapes" || local == "forms" || local == "table-source" || local == "scenario";
}

} // namespace

// Clears every field before scanning, so a failed parse leaves no state from an earlier document.
bool OdsTable::parse(std::string contentXml, const std::string& wantedName, std::string& error) {
    m_rows.clear();
    m_tableNames.clear();
    m_edits.clear();
    m_values.clear();
    // size_t(-1) means that no row's cells are cached.
    m_rowRun = std::size_t(-1);
    m_serializeError.clear();
    m_name.clear();
    m_protected = false;
    m_columnStyles.clear();
    m_stylesBegin = m_stylesEnd = 0;
    m_missingNamespaces.clear();
    m_openTable.clear();
    m_closeTable.clear();
    m_declaredColumns = 0;
    m_lastColumnEnd = std::string::npos;
    m_lastWrittenRow = 0;
    m_widestWrite = 0;
    m_modified = false;
    // Every string_view recorded below points into m_xml, so they stay valid only until the next
    // parse.
    m_xml = std::move(contentXml);
    const auto malformed = [&](const std::string& what, std::size_t offset) {
        error = "fehlerhaftes XML: " + what + " bei Byte " + std::to_string(offset);
        return false;
    };
    // A UTF-16 byte order mark, or a NUL among the first two bytes as wide encodings put there,
    // refuses the part.
    if (m_xml.starts_with("\xFE\xFF") || m_xml.starts_with("\xFF\xFE") ||
        (m_xml.size() >= 2 && (m_xml[0] == '\0' || m_xml[1] == '\0')))
        return malformed("nur UTF-8-Text wird gelesen", 0);
    // XML text cannot hold a NUL; a parser reading a row later would stop at it.
    if (const std::size_t nul = m_xml.find('\0'); nul != std::string::npos)
        return malformed("Nullzeichen", nul);

    std::vector<OpenElement> open;
    std::vector<ScannedTable> tables;
    bool rootSeen = false;
    std::string_view rootAttributes;
    // Scanner views point into m_xml, so their distance from its start is a byte offset.
    const auto offsetOf = [&](std::string_view view) { return static_cast<std::size_t>(view.data() - m_xml.data()); };
    // Marks the end of an element: rows, column declarations and the table children before the rows.
    const auto finish = [&](const OpenElement& element, std::size_t end) {
        if (element.role == Role::Row)
            tables.back().rows[element.row].end = end;
        else if (element.role == Role::Column)
            tables.back().lastColumnEnd = end;
        else if (element.role == Role::AutomaticStyles)
            m_stylesEnd = end;
        if (element.tableChild)
            tables.back().anchorEnd = end;
    };

    XmlScanner scanner(m_xml);
    XmlTag tag;
    while (scanner.next(tag)) {
        if (tag.kind == XmlTag::Kind::End) {
            // Tags must close in order; a mismatched or stray end tag is reported with its byte
            // offset.
            if (open.empty() || open.back().name != tag.name)
                return malformed("unerwartetes </" + std::string(tag.name) + ">", tag.begin);
            finish(open.back(), tag.end);
            open.pop_back();
            continue;
        }
        if (!isName(tag.name))
            return malformed("fehlerhafter Elementname", tag.begin);
        if (!attributeNamesValid(tag.attributes))
            return malformed("fehlerhafte Attribute in <" + std::string(tag.name) + ">", tag.begin);
        const std::string_view local = localName(tag.name);
        OpenElement element{tag.name};
        const OpenElement* parent = open.empty() ? nullptr : &open.back();
        const Role parentRole = parent ? parent->role : Role::Other;
        if (!parent) {
            if (rootSeen)
                return malformed("zweites Wurzelelement <" + std::string(tag.name) + ">", tag.begin);
            rootSeen = true;
            element.role = Role::Root;
            rootAttributes = tag.attributes;
            // Missing namespace declarations are inserted at this offset, right after the root's
            // last attribute.
            m_rootAttributesEnd = offsetOf(tag.attributes) + tag.attributes.size();
        } else if (parentRole == Role::Root && local == "automatic-styles") {
            element.role = Role::AutomaticStyles;
            m_stylesBegin = tag.begin;
        } else if (parentRole == Role::Root && local == "body") {
            element.role = Role::Body;
        } else if (parentRole == Role::Body && local == "spreadsheet") {
            element.role = Role::Spreadsheet;
        } else if (parentRole == Role::Spreadsheet && local == "table") {
            element.role = Role::Table;
            ScannedTable table;
            table.name = decodeXmlText(attributeValue(tag.attributes, "name").value_or(""));
            table.isProtected = attributeValue(tag.attributes, "protected").value_or("false") == "true";
            table.qualifiedName = tag.name;
            table.attributes = tag.attributes;
            table.begin = tag.begin;
            table.startTagEnd = tag.end;
            table.selfClosing = tag.kind == XmlTag::Kind::Empty;
            tables.push_back(std::move(table));
        } else if (parentRole == Role::Table || parentRole == Role::RowGroup || parentRole == Role::ColumnGroup) {
            ScannedTable& table = tables.back();
            const int depth = parentRole == Role::Table ? 0 : parent->groupDepth;
            const bool rowsHere = parentRole != Role::ColumnGroup;
            const bool columnsHere = parentRole != Role::RowGroup;
            element.tableChild = parentRole == Role::Table && precedesRows(local);
            if (rowsHere && local == "table-row") {
                // A row starting past kMaxSheetRow gets no role, so its cells are neither counted
                // nor marked.
                if (table.nextRow <= kMaxSheetRow) {
                    const long long count =
                        repeatAttribute(tag.attributes, "number-rows-repeated", kMaxSheetRow - table.nextRow + 1);
                    table.rows.push_back({table.nextRow, count, tag.begin, tag.end, false});
                    table.nextRow += count;
                    element.role = Role::Row;
                    element.row = table.rows.size() - 1;
                }
            } else if (rowsHere && isRowGroup(local) && depth < kMaxGroupDepth) {
                element.role = Role::RowGroup;
                element.groupDepth = depth + 1;
            } else if (columnsHere && local == "table-column" && table.rows.empty()) {
                // Columns are declared before the rows; one that comes after them is left as it is and not
                // counted, since columns added on a save go after the last declared one, before every row.
                const long long count = repeatAttribute(tag.attributes, "number-columns-repeated", kMaxSheetColumn);
                // The style covers the columns this declaration adds. With 2 columns already
                // declared and a repeat of 3, it covers columns 3 to 5.
                if (const auto style = attributeValue(tag.attributes, "default-cell-style-name"))
                    table.columnStyles.push_back({table.declaredColumns + 1, count, *style});
                table.declaredColumns += count;
                element.role = Role::Column;
            } else if (columnsHere && isColumnGroup(local) && depth < kMaxGroupDepth) {
                element.role = Role::ColumnGroup;
                element.groupDepth = depth + 1;
            }
        } else if (parentRole == Role::Row && (local == "table-cell" || local == "covered-table-cell")) {
            element.role = Role::Cell;
            element.row = parent->row;
            if (attributeValue(tag.attributes, "value-type"))
                tables.back().rows[element.row].hasContent = true;
        } else if (parentRole == Role::Cell && (local == "p" || local == "h")) {
            tables.back().rows[parent->row].hasContent = true;
        }
        // An empty element is finished at once and never pushed, so only open elements are on the
        // stack.
        if (tag.kind == XmlTag::Kind::Empty)
            finish(element, tag.end);
        else
            open.push_back(element);
    }
    if (!scanner.error().empty()) {
        error = "fehlerhaftes XML: " + scanner.error();
        return false;
    }
    if (!open.empty())
        return malformed("<" + std::string(open.back().name) + "> wird nicht geschlossen", m_xml.size());
    if (!rootSeen) {
        error = "fehlerhaftes XML: kein Wurzelelement";
        return false;
    }

    // The first table is the default; the check on chosen's name keeps the first table that
    // carries the wanted name.
    const ScannedTable* chosen = tables.empty() ? nullptr : &tables.front();
    for (const ScannedTable& table : tables) {
        m_tableNames.push_back(table.name);
        if (!wantedName.empty() && table.name == wantedName && chosen->name != wantedName)
            chosen = &table;
    }
    if (!chosen) {
        error = "das Dokument enthält keine Tabelle";
        return false;
    }
    m_name = chosen->name;
    m_protected = chosen->isProtected;
    for (const ScannedColumnStyle& style : chosen->columnStyles)
        m_columnStyles.push_back({style.first, style.count, decodeXmlText(style.name)});
    m_rows.reserve(chosen->rows.size());
    for (const ScannedRow& row : chosen->rows)
        m_rows.push_back({row.first, row.count, row.begin, row.end, Source::Part, -1, false, row.hasContent});
    m_declaredColumns = chosen->declaredColumns;
    m_lastColumnEnd = chosen->lastColumnEnd;
    m_tableBegin = chosen->begin;
    m_tableEnd = chosen->startTagEnd;
    // New rows go after the last row; without rows, after the last child that precedes rows;
    // otherwise right after the table's start tag.
    if (!m_rows.empty())
        m_insertAt = m_rows.back().end;
    else if (chosen->anchorEnd != std::string::npos)
        m_insertAt = chosen->anchorEnd;
    else
        m_insertAt = chosen->startTagEnd;
    const std::string_view tableName = chosen->qualifiedName;
    // A self-closing table cannot take rows, so serialize writes it as a start tag and an end tag
    // when rows exist.
    if (chosen->selfClosing)
    {
        m_openTable = "<" + std::string(tableName) + std::string(chosen->attributes) + ">";
        m_closeTable = "</" + std::string(tableName) + ">";
    }

    // For "table:table" this yields "table:", the prefix that the cell, row and column names are
    // built from.
    const std::string tablePrefix(tableName.substr(0, tableName.size() - localName(tableName).size()));
    // A namespace the root element does not declare gets its usual prefix, or a free one when that is bound to
    // something else.
    const auto prefixFor = [&](const char* uri, const std::string& usual) {
        if (std::optional<std::string> declared = declaredPrefix(rootAttributes, uri))
            return *declared;
        std::string prefix = usual;
        for (int n = 2; findAttribute(rootAttributes, "xmlns:" + prefix); ++n)
            prefix = usual + std::to_string(n);
        m_missingNamespaces += " xmlns:" + prefix + "=\"" + uri + "\"";
        return prefix + ":";
    };
    const std::string officePrefix = prefixFor(kOfficeNamespace, "office");
    const std::string textPrefix = prefixFor(kTextNamespace, "text");
    m_names = {textPrefix, tablePrefix + "table-cell", tablePrefix + "number-rows-repeated",
               tablePrefix + "number-columns-repeated", officePrefix + "value-type"};
    m_columnName = tablePrefix + "table-column";
    const std::string rowName = tablePrefix + "table-row";
    // A gap row holds one empty cell; printOdsRow gives it the run's repeat count.
    m_gapRow = "<" + rowName + "><" + m_names.cell + "/></" + rowName + ">";
    m_addedRow = "<" + rowName + "/>";
    return true;
}

// Runs are sorted by first row and do not overlap. upper_bound finds the first run starting after
// the row, and the run before it is checked. With runs 1–3 and 4–5, row 5 gives index 1; row 6
// gives size().
std::size_t OdsTable::findRun(long long row) const {
    auto after = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                  [](long long wanted, const RowRun& run) { return wanted < run.first; });
    if (after == m_rows.begin())
        return m_rows.size();
    const std::size_t index = static_cast<std::size_t>(after - m_rows.begin()) - 1;
    const RowRun& run = m_rows[index];
    return row < run.first + run.count ? index : m_rows.size();
}

// A run with content counts as used up to its last repeated row: a run starting at row 10 with a
// count of 5 gives 14. m_lastWrittenRow covers rows given non-empty text since the parse.
long long OdsTable::lastUsedRow() const {
    for (auto run = m_rows.rbegin(); run != m_rows.rend(); ++run)
        if (run->hasContent)
            return std::max(run->first + run->count - 1, m_lastWrittenRow);
    return m_lastWrittenRow;
}

std::string_view OdsTable::rowXml(const RowRun& run) const {
    if (run.source == Source::Part)
        return std::string_view(m_xml).substr(run.begin, run.end - run.begin);
    return run.source == Source::Gap ? m_gapRow : m_addedRow;
}

// m_writes holds views into m_values, so these views are only valid while m_values is not appended
// to.
bool OdsTable::printRow(const RowRun& run, std::string& out) {
    m_writes.clear();
    if (run.edits >= 0) {
        const std::vector<Edit>& edits = m_edits[static_cast<std::size_t>(run.edits)];
        for (const Edit& edit : edits)
            m_writes.push_back({edit.column, std::string_view(m_values).substr(edit.textBegin, edit.textLength)});
        // Cells are mostly written left to right, each once; of several writes to a cell the last one counts.
        const auto byColumn = [](const OdsCellWrite& a, const OdsCellWrite& b) { return a.column < b.column; };
        const auto sameColumn = [](const OdsCellWrite& a, const OdsCellWrite& b) { return a.column == b.column; };
        // The <= comparator makes this accept only strictly increasing columns; any repeated or
        // falling column takes the sorting path.
        if (!std::is_sorted(m_writes.begin(), m_writes.end(), [](const OdsCellWrite& a, const OdsCellWrite& b) {
                return a.column <= b.column;
            })) {
            // Reversing first lets unique keep the last write per column. Writes 3a, 1b, 3c
            // reverse to 3c, 1b, 3a, sort stably to 1b, 3c, 3a, and unique leaves 1b, 3c.
            std::reverse(m_writes.begin(), m_writes.end());
            std::stable_sort(m_writes.begin(), m_writes.end(), byColumn);
            m_writes.erase(std::unique(m_writes.begin(), m_writes.end(), sameColumn), m_writes.end());
        }
    }
    return printOdsRow(out, rowXml(run), run.count, m_writes, m_names);
}

const OdsCellSpan* OdsTable::findCell(long long row, int column) {
    const std::size_t index = findRun(row);
    if (index == m_rows.size())
        return nullptr;
    // Rows with edits are printed first, so reads see pending writes.
    if (index != m_rowRun) {
        // The row's cells are found once; a cell is read from its own text.
        m_rowRun = std::size_t(-1);
        const RowRun& run = m_rows[index];
        m_rowText = rowXml(run);
        if (run.edits >= 0) {
            m_printedRow.clear();
            if (!printRow(run, m_printedRow))
                return nullptr;
            m_rowText = m_printedRow;
        }
        if (!m_cells.reset(m_rowText))
            return nullptr;
        m_rowRun = index;
    }
    return m_cells.find(column);
}

std::string OdsTable::cellText(long long row, int column) {
    const OdsCellSpan* cell = findCell(row, column);
    if (!cell)
        return {};
    return cellDisplayText(m_rowText.substr(cell->begin, cell->end - cell->begin), m_cellDocument);
}

// Looks for a style in this order: the cell's own style, then the row's default cell style, then
// the column's default cell style.
std::string OdsTable::cellStyleName(long long row, int column) {
    // The attributes of the first tag of an element's text.
    const auto styleOf = [](std::string_view element, std::string_view attribute) -> std::optional<std::string> {
        XmlScanner scanner(element);
        XmlTag tag;
        if (!scanner.next(tag))
            return std::nullopt;
        const auto value = attributeValue(tag.attributes, attribute);
        return value ? std::optional<std::string>(decodeXmlText(*value)) : std::nullopt;
    };
    if (const OdsCellSpan* cell = findCell(row, column)) {
        if (auto name = styleOf(m_rowText.substr(cell->begin, cell->end - cell->begin), "style-name"))
            return std::move(*name);
    }
    // Checks that the cached row text belongs to this row, since findCell can return null without
    // replacing the cache.
    if (m_rowRun < m_rows.size() && m_rows[m_rowRun].first <= row &&
        row < m_rows[m_rowRun].first + m_rows[m_rowRun].count) {
        if (auto name = styleOf(m_rowText, "default-cell-style-name"))
            return std::move(*name);
    }
    for (const ColumnStyle& style : m_columnStyles)
        if (style.first <= column && column < style.first + style.count)
            return style.name;
    return {};
}

std::string_view OdsTable::automaticStyles() const {
    // Both offsets stay 0 when the part has no automatic-styles element.
    if (m_stylesEnd <= m_stylesBegin)
        return {};
    return std::string_view(m_xml).substr(m_stylesBegin, m_stylesEnd - m_stylesBegin);
}

std::size_t OdsTable::runForWrite(long long row) {
    // Splitting a run shifts indexes, so the cached read row is dropped.
    m_rowRun = std::size_t(-1);
    const std::size_t index = findRun(row);
    if (index < m_rows.size()) {
        RowRun run = m_rows[index];
        run.changed = true;
        if (run.count == 1) {
            m_rows[index] = run;
            return index;
        }
        // Cut the row out of its run: the rows before and after it keep the run's content.
        std::vector<RowRun> pieces;
        // For example, a run of rows 5–8 written at row 6 becomes runs 5, 6 and 7–8, and index + 1
        // is returned. Every piece keeps the source element's byte range and is marked changed, so
        // each piece is reprinted with its own count.
        const long long before = row - run.first;
        const long long after = run.first + run.count - 1 - row;
        if (before > 0) {
            RowRun piece = run;
            piece.count = before;
            pieces.push_back(piece);
        }
        RowRun written = run;
        written.first = row;
        written.count = 1;
        pieces.push_back(written);
        if (after > 0) {
            RowRun piece = run;
            piece.first = row + 1;
            piece.count = after;
            pieces.push_back(piece);
        }
        m_rows[index] = pieces.front();
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(index) + 1, pieces.begin() + 1, pieces.end());
        return before > 0 ? index + 1 : index;
    }

    // Beyond the last row: an empty run fills the gap, then the new row.
    const long long next = m_rows.empty() ? 1 : m_rows.back().first + m_rows.back().count;
    if (row > next)
        m_rows.push_back({next, row - next, m_insertAt, m_insertAt, Source::Gap, -1, true, false});
    m_rows.push_back({row, 1, m_insertAt, m_insertAt, Source::Added, -1, true, false});
    return m_rows.size() - 1;
}

void OdsTable::setCellText(long long row, int column, std::string_view text) {
    // The cells of a row are mostly written one after another: its run is looked up once.
    const bool sameRow = row == m_writeRow && m_writeRun < m_rows.size() && m_rows[m_writeRun].first == row &&
                         m_rows[m_writeRun].count == 1 && m_rows[m_writeRun].changed;
    if (sameRow) {
        // An edit changes the printed row, so a cached read of it must not survive.
        m_rowRun = std::size_t(-1);
    } else {
        m_writeRun = runForWrite(row);
        m_writeRow = row;
    }
    RowRun& run = m_rows[m_writeRun];
    run.hasContent = true;
    // Each run gets its edit list once; the list is kept by index because the list of lists can
    // reallocate.
    if (run.edits < 0) {
        run.edits = static_cast<int>(m_edits.size());
        m_edits.emplace_back();
    }
    // The text is kept as an offset and length, because m_values reallocates as it grows.
    m_edits[static_cast<std::size_t>(run.edits)].push_back({column, m_values.size(), text.size()});
    m_values.append(text);
    // Empty texts do not raise the last used row.
    if (!text.empty())
        m_lastWrittenRow = std::max(m_lastWrittenRow, row);
    m_widestWrite = std::max(m_widestWrite, column);
    m_modified = true;
}

void OdsTable::serialize(ByteSink& sink) {
    m_serializeError.clear();
    // Straight into the package: the part is deflated while it is written, never held as one text.
    // Changed rows are printed into a buffer that goes to the sink in large pieces.
    constexpr std::size_t kFlushSize = 256 * 1024;
    m_printed.clear();
    const auto flush = [&] {
        if (!m_printed.empty())
            sink.write(m_printed);
        m_printed.clear();
    };
    // cursor is the first byte of m_xml not yet sent. copyTo flushes the printed buffer first, so
    // the output keeps document order.
    std::size_t cursor = 0;
    const auto copyTo = [&](std::size_t offset) {
        if (offset > cursor) {
            flush();
            sink.write(std::string_view(m_xml).substr(cursor, offset - cursor));
            cursor = offset;
        }
    };
    if (!m_missingNamespaces.empty()) {
        copyTo(m_rootAttributesEnd);
        sink.write(m_missingNamespaces);
    }
    const bool opensTable = !m_openTable.empty() && !m_rows.empty();
    if (opensTable) {
        copyTo(m_tableBegin);
        sink.write(m_openTable);
        // Skips the original self-closing tag, since the start tag written just before replaces
        // it.
        cursor = m_tableEnd;
    }
    // Other applications expect every used column to be declared.
    if (m_lastColumnEnd != std::string::npos && m_declaredColumns < m_widestWrite) {
        copyTo(m_lastColumnEnd);
        sink.write(emptyElement(m_columnName, m_names.cellRepeat, m_widestWrite - m_declaredColumns));
    }
    m_rowRun = std::size_t(-1);
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const RowRun& run = m_rows[index];
        if (!run.changed)
            continue;
        copyTo(run.begin);
        const std::size_t rowBegin = m_printed.size();
        // A row that cannot be printed is dropped from the output, and only the first error is
        // kept. The save's commit check then refuses the file.
        if (!printRow(run, m_printed)) {
            m_printed.resize(rowBegin);
            if (m_serializeError.empty())
                m_serializeError = "content.xml: fehlerhaftes XML in Zeile " + std::to_string(run.first);
        }
        if (m_printed.size() >= kFlushSize)
            flush();
        // Several added rows share one insert offset whose begin equals its end; max keeps the
        // cursor from moving back.
        cursor = std::max(cursor, run.end);
    }
    flush();
    // The end tag follows the added rows, which were inserted at the end of the original tag.
    if (opensTable)
        sink.write(m_closeTable);
    copyTo(m_xml.size());
}

std::string activeTableName(const pugi::xml_document& settings) {
    // Searches the whole settings document for a config-item named ActiveTable under any prefix;
    // the result is empty when there is none.
    const pugi::xml_node item = settings.find_node([](const pugi::xml_node& node) {
        return node.type() == pugi::node_element && localNameOf(node) == "config-item" &&
               std::string_view(attributeByLocalName(node, "name").value()) == "ActiveTable";
    });
    return item ? item.text().get() : std::string();
}

} // namespace tallivor
