#include "tests/workbook/office/OfficeTestSupport.h"

#include "workbook/office/OfficeSpreadsheet.h"

#include <unistd.h>

#include <cstdlib>
#include <random>

namespace tallivor::test {

OfficeFixtureFolder::OfficeFixtureFolder() {
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() /
             ("tallivor-office-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
    const std::string command =
        std::string(TALLIVOR_PYTHON) + " '" + TALLIVOR_OFFICE_FIXTURES + "' '" + m_path.string() + "'";
    m_ready = std::system(command.c_str()) == 0;
}

OfficeFixtureFolder::~OfficeFixtureFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string OfficeFixtureFolder::copy(const std::string& name, const std::string& copyName) const {
    std::filesystem::copy_file(m_path / name, m_path / copyName, std::filesystem::copy_options::overwrite_existing);
    return file(copyName);
}

std::string officeMissingReason() {
    if (!IsOfficeInstalled())
        return "the office suite is not installed (" + OfficeProgramPath() + ")";
    if (std::string(TALLIVOR_PYTHON).empty())
        return "python3 is needed to write the test workbooks";
    return {};
}

} // namespace tallivor::test

#if defined(__SANITIZE_ADDRESS__)
// The UNO runtime keeps its type descriptions and the types of the generated headers for the life of the
// process and never frees them; they are not leaks of the engine.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libuno_cppu.so\n"
           "leak:libuno_sal.so\n"
           "leak:cppu_detail_getUnoType\n";
}
#endif
