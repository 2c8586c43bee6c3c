#include "workbook/spreadsheet/FileEngine.h"

#include <cstdlib>

namespace tallivor {

bool FileEngine::fail(std::string message) {
    m_error = std::move(message);
    return false;
}

bool FileEngine::failOpen(const std::string& path, const std::string& what) {
    quit();
    return fail("Die Arbeitsmappe " + path + " kann nicht geöffnet werden: " + what);
}

void FileEngine::markOpen(const std::string& path) {
    m_path = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        m_savePath = real;
        std::free(real);
    } else {
        m_savePath = path;
    }
    m_open = true;
}

void FileEngine::markClosed() {
    m_path.clear();
    m_savePath.clear();
    m_open = false;
    m_readOnly = false;
}

bool FileEngine::requireOpen() { return m_open || fail("no workbook open"); }

bool FileEngine::checkCell(long long row, int column, const char* action) {
    if (!m_open)
        return fail(std::string("cannot ") + action + ": no workbook open");
    if (row < 1 || row > kMaxSheetRow || column < 1 || column > kMaxSheetColumn)
        return fail(std::string("cannot ") + action + " row " + std::to_string(row) + ", column " +
                    std::to_string(column) + " of " + m_path + ": outside the sheet");
    return true;
}

} // namespace tallivor
