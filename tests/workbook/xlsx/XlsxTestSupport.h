#pragma once
// Helpers of the engine tests: a scratch folder, fixture copies and packages built from inline XML.

#include <filesystem>
#include <map>
#include <string>

namespace tallivor::test {

// A fresh folder under the system's temporary folder, removed with its contents at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path.
    const std::filesystem::path& path() const { return m_path; }
    // A path inside the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// The path of a committed fixture workbook.
std::string fixturePath(const std::string& name);

// Copies a fixture into the folder and returns the copy's path.
std::string copyFixture(const ScratchFolder& folder, const std::string& name);

// Writes a ZIP file with these entries (name -> content), deflated.
void writeZip(const std::string& path, const std::map<std::string, std::string>& entries);

// The entries of a minimal workbook whose only sheet has this XML; the caller may add or replace entries.
std::map<std::string, std::string> minimalWorkbook(const std::string& sheetXml);

// A sheet part with this sheetData content.
std::string sheetXml(const std::string& sheetData);

// Reads a whole file.
std::string readFile(const std::string& path);

// Reads one entry of a ZIP file; empty when missing.
std::string readZipEntry(const std::string& path, const std::string& name);

} // namespace tallivor::test
