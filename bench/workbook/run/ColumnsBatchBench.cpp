// A batch run of 100,000 names standing in separate columns (salutation, titles, first names, last name) with
// every result column written, against the run of the same names written as full names in one column with the
// result columns that run writes: both through the real program, alternately, in the same run. Reports the
// median wall time, CPU time and peak memory of each, and their ratio.

#include "bench/support/ChildRun.h"
#include "workbook/engines/SpreadsheetEngines.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long long Rows = 100000;
constexpr int Runs = 3;

constexpr std::array salutations{"", "", "Herr", "Frau", "Mr.", "Mrs.", "", "Familie"};
constexpr std::array titles{"", "", "", "Dr.", "Prof. Dr.", "Dipl.-Ing.", "", ""};
constexpr std::array firstNames{"Hans", "Anna-Lena", "Jürgen", "Maria", "John", "Emily", "Klaus", "Sabine",
                                "Michael", "Giulia", "José", "Petra", "Katharina", "Jean-Pierre", "François",
                                "Kim", "Ingrid", "Ahmet", "Karl-Heinz", "Thomas", "Lukas", "Sophie", "Mehmet",
                                "Olga", "Piotr"};
constexpr std::array lastNames{"Müller", "Schmidt", "von der Heide", "Smith", "Meier", "Weber", "Becker",
                               "Schulz-Wagner", "O'Neil", "Johnson", "van Beethoven", "Rossi", "García",
                               "Hoffmann", "Zimmermann", "Dubois", "Lefèvre", "Lee", "Wolf", "Bergström",
                               "Yılmaz", "Schneider", "Fischer", "Nowak", "Kowalski", "de Vries"};
constexpr std::array suffixes{"", "", "", "", "", "Jr.", "", "III"};

// The parts of row i: salutation, titles, first names, last name (with its suffix, as such lists write it).
std::array<std::string, 4> partsOf(long long i)
{
    const auto pick = [i](const auto& list, long long stride) {
        return std::string(list[static_cast<std::size_t>((i / stride) % static_cast<long long>(list.size()))]);
    };
    const std::string suffix = pick(suffixes, 11);
    return {pick(salutations, 3), pick(titles, 5), pick(firstNames, 1),
            pick(lastNames, 7) + (suffix.empty() ? "" : " " + suffix)};
}

// The same name in one cell: «Herr Dr. Hans Müller».
std::string fullNameOf(long long i)
{
    std::string name;
    for (const std::string& part : partsOf(i)) {
        if (!part.empty())
            name += (name.empty() ? "" : " ") + part;
    }
    return name;
}

// A copy of a demo workbook with the rows 2 to Rows + 1 filled: the full name in column A, or the four parts in A
// to D.
bool makeWorkbook(const fs::path& demo, const fs::path& target, bool separateColumns)
{
    fs::copy_file(demo, target, fs::copy_options::overwrite_existing);
    auto spreadsheet = tallivor::CreateAutomationObject(tallivor::SpreadsheetEngine::Embedded);
    if (!spreadsheet || !spreadsheet->open(target.string(), false)) {
        std::fprintf(stderr, "cannot prepare %s: %s\n", target.c_str(),
                     spreadsheet ? spreadsheet->errorMessage().c_str() : "no engine");
        return false;
    }
    for (long long row = 2; row <= Rows + 1; ++row) {
        if (!separateColumns) {
            spreadsheet->setValue(row, 1, fullNameOf(row));
            continue;
        }
        // An empty part is an empty cell, as lists have them, not a cell holding an empty text.
        const auto parts = partsOf(row);
        for (int column = 1; column <= 4; ++column) {
            const std::string& part = parts[static_cast<std::size_t>(column - 1)];
            if (!part.empty())
                spreadsheet->setValue(row, column, part);
        }
    }
    const bool saved = spreadsheet->save();
    spreadsheet->quit();
    return saved;
}

// A demo configuration with its workbook and the given keys replaced.
bool writeConfiguration(const fs::path& demo, const fs::path& workbook, std::map<std::string, std::string> changes,
                        const fs::path& target)
{
    std::ifstream in(demo, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    changes["ExcelFile"] = workbook.string();
    for (const auto& [key, value] : changes) {
        const auto start = content.find(key + " = ");
        const auto end = content.find("\r\n", start);
        if (start == std::string::npos || end == std::string::npos)
            return false;
        content.replace(start, end - start, key + " = " + value);
    }
    std::ofstream(target, std::ios::binary) << content;
    return true;
}

struct Form {
    const char* name;
    fs::path source;
    fs::path configuration;
    std::vector<double> wall;
    std::vector<double> cpu;
    long peak = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // "--workbooks DIR" only writes both workbooks (run.xlsx is the one a configuration names) and their
    // configurations into DIR, to profile a run on them.
    const bool onlyWorkbooks = argc == 3 && std::string(argv[1]) == "--workbooks";
    const fs::path work = onlyWorkbooks ? fs::path(argv[2])
                                        : fs::temp_directory_path() / ("tallivor-columns-bench-" + std::to_string(getpid()));
    fs::create_directories(work / "home");
    Form forms[] = {
        {"full names in one column, 8 result columns", work / "full.xlsx", work / "full.tlvcfg", {}, {}, 0},
        {"names in 4 separate columns, all 9 result columns", work / "columns.xlsx", work / "columns.tlvcfg", {}, {}, 0},
    };
    if (!makeWorkbook(TALLIVOR_DEMO_WORKBOOK, forms[0].source, false) ||
        !makeWorkbook(TALLIVOR_DEMO_COLUMNS_WORKBOOK, forms[1].source, true))
        return 1;
    // The full-name demo writes gender, phrase, the five parts and the salutation line into B to I. The
    // separate-columns demo writes gender, phrase, recipient and salutation line into E to H; the parts go to I to M.
    if (!writeConfiguration(TALLIVOR_DEMO_CONFIGURATION, work / "run.xlsx", {}, forms[0].configuration) ||
        !writeConfiguration(TALLIVOR_DEMO_COLUMNS_CONFIGURATION, work / "run.xlsx",
                            {{"ColumnFirst", "9"}, {"ColumnLast", "10"}, {"ColumnTitle", "11"},
                             {"ColumnPraefix", "12"}, {"ColumnSuffix", "13"}},
                            forms[1].configuration))
        return 1;
    if (onlyWorkbooks)
        return 0;
    std::printf("batch runs of %lld rows, %d runs of each form, alternately\n", Rows, Runs);
    for (int run = 0; run < Runs; ++run) {
        for (Form& form : forms) {
            fs::copy_file(form.source, work / "run.xlsx", fs::copy_options::overwrite_existing);
            const tallivor::bench::ChildTiming result = tallivor::bench::RunChild(
                {TALLIVOR_EXECUTABLE, "batch", form.configuration.string()},
                {.sandboxHome = work / "home", .environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
            std::printf("run %d, %s: %.2f s wall, %.2f s CPU, peak memory %.1f MB, exit code %d\n", run + 1, form.name,
                        result.seconds, result.cpuSeconds, result.peakKilobytes / 1024.0, result.exitCode);
            if (result.exitCode != 0)
                return 1;
            form.wall.push_back(result.seconds);
            form.cpu.push_back(result.cpuSeconds);
            form.peak = std::max(form.peak, result.peakKilobytes);
        }
    }
    for (const Form& form : forms) {
        std::printf("median, %s: %.2f s wall, %.2f s CPU, peak memory %.1f MB\n", form.name,
                    tallivor::bench::Median(form.wall), tallivor::bench::Median(form.cpu), form.peak / 1024.0);
    }
    std::printf("ratio separate columns / full names: %.2fx wall time (target at most 1.2x), %.2fx CPU time\n",
                tallivor::bench::Median(forms[1].wall) / tallivor::bench::Median(forms[0].wall),
                tallivor::bench::Median(forms[1].cpu) / tallivor::bench::Median(forms[0].cpu));
    fs::remove_all(work);
    return 0;
}
