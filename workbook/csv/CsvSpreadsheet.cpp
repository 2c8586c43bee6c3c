#include "workbook/csv/CsvSpreadsheet.h"

#include "workbook/csv/ReplaceFile.h"
#include "workbook/xlsx/SheetData.h"
#include "workbook/xlsx/WorkbookAccess.h"

#include <cstdlib>

namespace tallivor {

CsvSpreadsheet::CsvSpreadsheet(CsvOptions options) : m_options(std::move(options)) {}

bool CsvSpreadsheet::fail(std::string message) {
    m_error = std::move(message);
    return false;
}

bool CsvSpreadsheet::open(const std::string& path, bool readOnly) {
    quit();
    m_error.clear();
    const auto failOpen = [&](const std::string& what) {
        quit();
        return fail("Die Arbeitsmappe " + path + " kann nicht geöffnet werden: " + what);
    };
    std::string bytes, text, error;
    if (!readWholeFile(path, m_options.maxFileBytes, bytes, error))
        return failOpen(error);
    m_encoding = detectEncoding(bytes);
    if (!decodeText(bytes, m_encoding, text, error))
        return failOpen(error);
    bytes = std::string();
    if (!m_table.parse(std::move(text), error))
        return failOpen(error);

    m_path = path;
    // A list reached through a symbolic link is saved beside the file the link points to.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        m_savePath = real;
        std::free(real);
    } else {
        m_savePath = path;
    }
    m_readOnly = readOnly || !readOnlyReason(m_savePath).empty();
    m_open = true;
    return true;
}

long long CsvSpreadsheet::lastUsedRow() {
    if (!m_open) {
        fail("no workbook open");
        return 0;
    }
    return m_table.lastUsedRow();
}

bool CsvSpreadsheet::isReadOnly() { return m_readOnly; }

bool CsvSpreadsheet::checkCell(long long row, int column, const char* action) {
    if (!m_open)
        return fail(std::string("cannot ") + action + ": no workbook open");
    if (row < 1 || row > kMaxSheetRow || column < 1 || column > kMaxSheetColumn)
        return fail(std::string("cannot ") + action + " row " + std::to_string(row) + ", column " +
                    std::to_string(column) + " of " + m_path + ": outside the sheet");
    return true;
}

std::string CsvSpreadsheet::cellText(long long row, int column) {
    if (!checkCell(row, column, "read"))
        return {};
    return m_table.cell(row, column);
}

bool CsvSpreadsheet::setTextFormat(long long row, int column) {
    if (!checkCell(row, column, "write"))
        return false;
    if (m_readOnly)
        return fail("cannot write cell " + columnName(column) + std::to_string(row) + " of " + m_path +
                    ": the workbook is open read-only");
    return true;
}

bool CsvSpreadsheet::setValue(long long row, int column, std::string_view value) {
    if (!setTextFormat(row, column))
        return false;
    std::string error;
    if (!canEncode(value, m_encoding, error)) {
        // The save refuses the whole list then: a value left out silently would look like a finished run.
        if (m_unsavable.empty())
            m_unsavable = "cell " + columnName(column) + std::to_string(row) + ": " + error;
        return fail("cannot write cell " + columnName(column) + std::to_string(row) + " of " + m_path + ": " + error);
    }
    m_table.setCell(row, column, value);
    return true;
}

bool CsvSpreadsheet::save() {
    if (!m_open)
        return fail("cannot save: no workbook open");
    if (m_readOnly)
        return fail("cannot save workbook " + m_path + ": it is open read-only");
    if (!m_unsavable.empty())
        return fail("cannot save workbook " + m_path + ": " + m_unsavable + "; the file was left unchanged");
    if (!m_table.modified())
        return true;
    std::string bytes, error;
    if (!encodeText(m_table.serialize(), m_encoding, bytes, error) ||
        !replaceFile(m_savePath, bytes, m_options.commitCheck, error))
        return fail("cannot save workbook " + m_path + ": " + error);
    return true;
}

void CsvSpreadsheet::quit() {
    m_table = CsvTable();
    m_encoding = TextEncoding::Utf8;
    m_path.clear();
    m_savePath.clear();
    m_unsavable.clear();
    m_open = false;
    m_readOnly = false;
}

} // namespace tallivor
