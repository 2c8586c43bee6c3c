#pragma once
// Helpers of the office engine tests: a scratch folder with the generated workbooks, and process checks.

#include <filesystem>
#include <string>

namespace tallivor::test {

// A fresh folder holding the workbooks that OfficeFixtures.py writes; removed with its contents at the end.
class OfficeFixtureFolder {
public:
    OfficeFixtureFolder();
    ~OfficeFixtureFolder();
    OfficeFixtureFolder(const OfficeFixtureFolder&) = delete;
    OfficeFixtureFolder& operator=(const OfficeFixtureFolder&) = delete;

    // True when the workbooks were written.
    bool ready() const { return m_ready; }
    // A path inside the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    // Copies a workbook of the folder to a new name in it and returns the copy's path.
    std::string copy(const std::string& name, const std::string& copyName) const;

private:
    std::filesystem::path m_path;
    bool m_ready = false;
};

// Why the office engine cannot be tested here; empty when it can.
std::string officeMissingReason();

} // namespace tallivor::test
