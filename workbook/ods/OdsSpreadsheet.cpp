#include "workbook/ods/OdsSpreadsheet.h"

#include "workbook/xlsx/SheetData.h"
#include "workbook/xlsx/WorkbookAccess.h"
#include "workbook/xlsx/XlsxDom.h"

#include <map>
#include <set>

namespace tallivor {

namespace {

constexpr const char* kSpreadsheetType = "application/vnd.oasis.opendocument.spreadsheet";

} // namespace

OdsSpreadsheet::OdsSpreadsheet(OdsOptions options) : m_options(std::move(options)) {}

bool OdsSpreadsheet::open(const std::string& path, bool readOnly) {
    quit();
    m_error.clear();
    m_package = std::make_unique<ZipPackage>();
    std::string error;
    if (!m_package->open(path, m_options.maxFileBytes, error))
        return failOpen(path, error);
    std::string part;
    if (m_package->contains("mimetype")) {
        if (!m_package->read("mimetype", 256, part, error))
            return failOpen(path, error);
        if (part != kSpreadsheetType)
            return failOpen(path, "not an OpenDocument spreadsheet (its type is \"" + part.substr(0, 80) + "\")");
    }
    std::string activeName;
    if (m_package->contains("settings.xml")) {
        pugi::xml_document settings;
        if (!m_package->read("settings.xml", m_options.maxPartBytes, part, error) ||
            !parseXmlPart(part, settings, error))
            return failOpen(path, "settings.xml: " + error);
        activeName = tallivor::activeTableName(settings);
    }
    if (!m_package->contains("content.xml"))
        return failOpen(path, "not an OpenDocument spreadsheet (content.xml is missing)");
    if (!m_package->read("content.xml", m_options.maxPartBytes, part, error))
        return failOpen(path, error);
    m_table = std::make_unique<OdsTable>();
    if (!m_table->parse(std::move(part), activeName, error))
        return failOpen(path, "content.xml: " + error);

    markOpen(path);
    m_readOnly = readOnly || !readOnlyReason(m_savePath).empty();
    return true;
}

long long OdsSpreadsheet::lastUsedRow() {
    if (!requireOpen())
        return 0;
    return m_table->lastUsedRow();
}

std::string OdsSpreadsheet::cellText(long long row, int column) {
    if (!checkCell(row, column, "read"))
        return {};
    return m_table->cellText(row, column);
}

bool OdsSpreadsheet::setTextFormat(long long row, int column) {
    if (!checkCell(row, column, "write"))
        return false;
    if (m_readOnly)
        return fail("cannot write cell " + columnName(column) + std::to_string(row) + " of " + m_path +
                    ": the workbook is open read-only");
    return true;
}

bool OdsSpreadsheet::setValue(long long row, int column, std::string_view value) {
    if (!setTextFormat(row, column))
        return false;
    m_table->setCellText(row, column, value);
    return true;
}

bool OdsSpreadsheet::save() {
    if (!m_open)
        return fail("cannot save: no workbook open");
    if (m_readOnly)
        return fail("cannot save workbook " + m_path + ": it is open read-only");
    if (!m_table->modified())
        return true;
    std::string error;
    const std::map<std::string, EntryProducer> produced = {
        {"content.xml", [this](ByteSink& sink) { m_table->serialize(sink); }}};
    // A row that could not be written abandons the save before the file is replaced.
    const CommitCheck check = [this](const std::string& temporaryPath, std::string& reason) {
        if (!m_table->serializeError().empty()) {
            reason = m_table->serializeError();
            return false;
        }
        return !m_options.commitCheck || m_options.commitCheck(temporaryPath, reason);
    };
    if (!m_package->writeTo(m_savePath, {}, produced, {}, check, error))
        return fail("cannot save workbook " + m_path + ": " + error);
    return true;
}

void OdsSpreadsheet::quit() {
    m_table.reset();
    m_package.reset();
    markClosed();
}

} // namespace tallivor
