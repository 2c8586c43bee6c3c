/*
 * Opens an .ods package, checks its mimetype, reads the active table name from settings.xml, and
 * hands content.xml to an OdsTable that answers reads and records writes. A save streams a new
 * content.xml into the package through the table's serializer and refuses to replace the file when
 * a row could not be printed. A session opened for reading leaves its parsed package and table to
 * ClosedSessionMemory on quit. The next open of the same path for the same chosen table takes them
 * over instead of parsing again. Protection styles are read only when a protected table is first
 * written, and are dropped on quit.
 */
#include "workbook/ods/OdsSpreadsheet.h"

#include "workbook/spreadsheet/ClosedSessionMemory.h"
#include "workbook/spreadsheet/ColumnLetters.h"
#include "workbook/spreadsheet/EngineTexts.h"
#include "workbook/xml/XmlDom.h"

#include <map>
#include <optional>
#include <set>

namespace tallivor {

namespace {

constexpr const char* kSpreadsheetType = "application/vnd.oasis.opendocument.spreadsheet";

// What a reading session parsed, for the next open of the same file.
struct ParsedDocument {
    std::string chosenSheet; // as asked for: empty for the active table
    std::unique_ptr<ZipPackage> package;
    std::unique_ptr<OdsTable> table;
};

using ClosedDocuments = ClosedSessionMemory<ParsedDocument>;

ParseLimits limitsOf(const OdsOptions& options) { return {options.maxFileBytes, options.maxPartBytes, 0}; }

} // namespace

OdsSpreadsheet::OdsSpreadsheet(OdsOptions options) : m_options(std::move(options)) {}

bool OdsSpreadsheet::reuseClosedDocument(const std::string& path) {
    std::optional<ParsedDocument> closed = ClosedDocuments::take(path, limitsOf(m_options));
    // Only a file that still holds exactly the bytes once parsed may skip parsing, and only for the same table.
    if (!closed || closed->chosenSheet != m_chosenSheet || !closed->package->holdsFile(path, m_options.maxFileBytes))
        return false;
    // Package and table move over together, so the table's stored text keeps belonging to the
    // package it came from.
    m_package = std::move(closed->package);
    m_table = std::move(closed->table);
    return true;
}

void OdsSpreadsheet::keepClosedDocument() {
    // A session opened for reading never changes its table.
    if (!m_package || !m_table || !m_openedForReading || m_table->modified())
        return;
    // This moves the pointers out of the engine; quit resets them right afterwards either way.
    ClosedDocuments::keep(m_openedPath, limitsOf(m_options), ParsedDocument{m_chosenSheet, std::move(m_package), std::move(m_table)});
}

bool OdsSpreadsheet::open(const std::string& path, bool readOnly) {
    // Every open starts by closing, and so caching, whatever this engine held before.
    quit();
    m_error.clear();
    // When reuse fails, a full parse follows; when the parse fails, failOpen has set the message
    // and markOpen is never reached.
    if (!reuseClosedDocument(path) && !parse(path))
        return false;

    markOpen(path);
    m_sheetNames = m_table->tableNames();
    m_openedPath = path;
    // quit reads this flag to decide whether the session may hand its document on.
    m_openedForReading = readOnly;
    decideReadOnly(readOnly);
    return true;
}

bool OdsSpreadsheet::parse(const std::string& path) {
    m_package = std::make_unique<ZipPackage>();
    std::string error;
    if (!m_package->open(path, m_options.maxFileBytes, error))
        return failOpen(path, error);
    std::string part;
    // A package without a mimetype entry is still read; one with the entry must name exactly the
    // spreadsheet type.
    if (m_package->contains("mimetype")) {
        // The entry is read with a cap of 256 bytes.
        if (!m_package->read("mimetype", 256, part, error))
            return failOpen(path, error);
        if (part != kSpreadsheetType)
            return failOpen(path, "keine OpenDocument-Tabelle (ihr Typ ist \"" + part.substr(0, 80) + "\")");
    }
    std::string activeName;
    if (m_package->contains("settings.xml")) {
        pugi::xml_document settings;
        if (!m_package->read("settings.xml", m_options.maxPartBytes, part, error) ||
            !parseXmlPart(part, settings, error))
            return failOpen(path, "settings.xml: " + error);
        // Without settings.xml the name stays empty, and the table parse then takes the first
        // table.
        activeName = tallivor::activeTableName(settings);
    }
    if (!m_package->contains("content.xml"))
        return failOpen(path, "keine OpenDocument-Tabelle (content.xml fehlt)");
    if (!m_package->read("content.xml", m_options.maxPartBytes, part, error))
        return failOpen(path, error);
    m_table = std::make_unique<OdsTable>();
    // An explicitly chosen sheet takes precedence over the table that was active at the last save.
    if (!m_table->parse(std::move(part), m_chosenSheet.empty() ? activeName : m_chosenSheet, error))
        return failOpen(path, "content.xml: " + error);
    // OdsTable::parse falls back to the first table when the wanted name is absent, so a chosen
    // name that was not found is caught here.
    if (!m_chosenSheet.empty() && m_table->name() != m_chosenSheet)
        return failMissingSheet(path, m_table->tableNames());
    return true;
}

long long OdsSpreadsheet::lastUsedRow() {
    if (!requireOpen())
        return 0;
    return m_table->lastUsedRow();
}

std::string OdsSpreadsheet::cellText(long long row, int column) {
    if (!checkCell(row, column, CellAction::Read))
        return {};
    return m_table->cellText(row, column);
}

bool OdsSpreadsheet::canWrite(long long row, int column) {
    if (!checkCell(row, column, CellAction::Write))
        return false;
    if (m_readOnly)
        return fail(CannotWriteCellText(columnName(column) + std::to_string(row), m_path, OpenedReadOnlyText()));
    // Styles are looked up only for a protected table, so writes to unprotected tables never read
    // styles.xml.
    if (m_table->isProtected() && protection().isLocked(m_table->cellStyleName(row, column)))
        return fail(CannotWriteCellText(columnName(column) + std::to_string(row), m_path,
                                        "die Zelle ist im geschützten Blatt \"" + m_table->name() + "\" gesperrt"));
    return true;
}

const OdsCellProtection& OdsSpreadsheet::protection() {
    if (m_protection)
        return *m_protection;
    // Emplacing before reading caches the result even when neither source can be parsed.
    m_protection.emplace();
    pugi::xml_document styles;
    const std::string_view automatic = m_table->automaticStyles();
    // The automatic styles are parsed from the slice of content.xml that the table recorded; when
    // that slice is empty or unparsable, none are added.
    if (!automatic.empty() && styles.load_buffer(automatic.data(), automatic.size(), pugi::parse_default))
        m_protection->addAutomaticStyles(styles.first_child());
    // Without readable common styles every cell counts as locked: the default of a protected table.
    std::string part, error;
    // The same document object is loaded again, now with styles.xml.
    if (m_package->contains("styles.xml") && m_package->read("styles.xml", m_options.maxPartBytes, part, error) &&
        styles.load_buffer(part.data(), part.size(), pugi::parse_default))
        m_protection->addCommonStyles(styles);
    return *m_protection;
}

bool OdsSpreadsheet::setTextFormat(long long row, int column) { return canWrite(row, column); }

bool OdsSpreadsheet::setValue(long long row, int column, std::string_view value) {
    if (!setTextFormat(row, column))
        return false;
    m_table->setCellText(row, column, value);
    return true;
}

bool OdsSpreadsheet::save() {
    if (!m_open)
        return fail("Speichern nicht möglich: " + NoWorkbookOpenText());
    if (m_readOnly)
        return fail(CannotSaveWorkbookText(m_path, OpenedReadOnlyText()));
    // An unchanged table returns true without rewriting the file.
    if (!m_table->modified())
        return true;
    std::string error;
    // content.xml is the only entry produced here; serialize streams it while the package writes.
    const std::map<std::string, EntryProducer> produced = {
        {"content.xml", [this](ByteSink& sink) { m_table->serialize(sink); }}};
    // A row that could not be written abandons the save before the file is replaced.
    const CommitCheck check = [this](const std::string& temporaryPath, std::string& reason) {
        if (!m_table->serializeError().empty()) {
            reason = m_table->serializeError();
            return false;
        }
        // The caller's hook runs only after the table reports no serialization error.
        return !m_options.commitCheck || m_options.commitCheck(temporaryPath, reason);
    };
    if (!m_package->writeTo(m_savePath, {}, produced, {}, check, error))
        return fail(CannotSaveWorkbookText(m_path, error));
    return true;
}

void OdsSpreadsheet::quit() {
    // Must run first, while the package and table are still owned; it moves them out when it keeps
    // them.
    keepClosedDocument();
    m_openedForReading = false;
    m_openedPath.clear();
    m_table.reset();
    m_protection.reset();
    m_package.reset();
    markClosed();
}

} // namespace tallivor
