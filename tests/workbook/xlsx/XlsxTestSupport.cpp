/*
 * Helpers that let the engine tests build workbooks and clean up after themselves. Tests usually
 * take the entries from minimalWorkbook, often with sheetXml as the sheet, then replace or add
 * entries. They pack the result with writeZip into a path inside a ScratchFolder and open it.
 * Fixture workbooks are found through the build-time TALLIVOR_TEST_DATA folder and copied before a
 * test changes them. readFile and readZipEntry return an empty string instead of failing, so a
 * test sees an empty result when a file or entry is missing.
 */
#include "XlsxTestSupport.h"

#include <zip.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tallivor::test {

// The folder name takes a number from std::random_device, so separate test processes get different
// folders.
ScratchFolder::ScratchFolder() {
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() / ("tallivor-xlsx-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

// Adds owner permissions first, so removal works even if a test took them away. The error_code
// overloads keep the destructor from throwing.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string fixturePath(const std::string& name) { return std::string(TALLIVOR_TEST_DATA) + "/" + name; }

// overwrite_existing lets the same fixture be copied twice into one folder.
std::string copyFixture(const ScratchFolder& folder, const std::string& name) {
    const std::string target = folder.file(name);
    std::filesystem::copy_file(fixturePath(name), target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

// ZIP_TRUNCATE replaces any existing file. zip_source_buffer with freep 0 neither copies nor frees
// content, and zip_close reads the buffers only then, so entries must stay alive until it returns.
// The map is sorted by name, so "[Content_Types].xml" ('[' is 91) comes before "_rels/.rels" ('_'
// is 95) and the xl/ entries.
void writeZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path);
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // On failure the source is freed and the archive discarded, so no partial file is written.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path);
    }
}

std::string sheetXml(const std::string& sheetData) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + sheetData + "</sheetData></worksheet>";
}

// One sheet named Tabelle1 linked through rId1 to worksheets/sheet1.xml. Tests override
// xl/_rels/workbook.xml.rels or add xl/sharedStrings.xml on the returned map.
std::map<std::string, std::string> minimalWorkbook(const std::string& sheet) {
    return {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Tabelle1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
}

// Reads in binary so CR bytes survive.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Empty when the archive cannot be opened, the entry is missing or the read fails.
std::string readZipEntry(const std::string& path, const std::string& name) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string content;
    zip_stat_t stat;
    if (zip_stat(archive, name.c_str(), 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
        if (file) {
            content.resize(stat.size);
            const zip_int64_t got = zip_fread(file, content.data(), stat.size);
            // Shrinks to the bytes actually read; a negative result means a read error and gives
            // empty content.
            content.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
            zip_fclose(file);
        }
    }
    // The archive was opened read-only, so discarding it only closes it.
    zip_discard(archive);
    return content;
}

} // namespace tallivor::test
