// A batch run of a 100,000-row workbook through the real program, from start to exit: reading, analysing,
// writing seven columns, saving. Reports the wall time of each run and the program's peak memory, and the
// ratio to the python pipeline (openpyxl and nameparser) run on the same workbook in the same run.

#include "bench/support/ChildRun.h"
#include "workbook/engines/SpreadsheetEngines.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long long Rows = 100000;
constexpr int Runs = 3;

constexpr std::array salutations{"", "", "Herr ", "Frau ", "Mr. ", "Mrs. ", "", "Familie "};
constexpr std::array titles{"", "", "", "Dr. ", "Prof. Dr. ", "Dipl.-Ing. ", "", ""};
constexpr std::array firstNames{"Hans", "Anna-Lena", "Jürgen", "Maria", "John", "Emily", "Klaus", "Sabine",
                                "Michael", "Giulia", "José", "Petra", "Katharina", "Jean-Pierre", "François",
                                "Kim", "Ingrid", "Ahmet", "Karl-Heinz", "Thomas", "Lukas", "Sophie", "Mehmet",
                                "Olga", "Piotr"};
constexpr std::array lastNames{"Müller", "Schmidt", "von der Heide", "Smith", "Meier", "Weber", "Becker",
                               "Schulz-Wagner", "O'Neil", "Johnson", "van Beethoven", "Rossi", "García",
                               "Hoffmann", "Zimmermann", "Dubois", "Lefèvre", "Lee", "Wolf", "Bergström",
                               "Yılmaz", "Schneider", "Fischer", "Nowak", "Kowalski", "de Vries"};
constexpr std::array suffixes{"", "", "", "", "", " Jr.", "", " III"};

std::string nameOf(long long i)
{
    const auto pick = [i](const auto& list, long long stride) {
        return std::string(list[static_cast<std::size_t>((i / stride) % static_cast<long long>(list.size()))]);
    };
    if (i % 4 == 1)
        return pick(lastNames, 7) + ", " + pick(firstNames, 1);
    return pick(salutations, 3) + pick(titles, 5) + pick(firstNames, 1) + " " + pick(lastNames, 7) +
           pick(suffixes, 11);
}

// The demo workbook with names in rows 2 to Rows + 1 of column A, made with the engine itself.
bool makeWorkbook(const fs::path& demo, const fs::path& target)
{
    fs::copy_file(demo, target, fs::copy_options::overwrite_existing);
    auto spreadsheet = tallivor::CreateAutomationObject(tallivor::SpreadsheetEngine::Embedded);
    if (!spreadsheet || !spreadsheet->open(target.string(), false)) {
        std::fprintf(stderr, "cannot prepare %s: %s\n", target.c_str(),
                     spreadsheet ? spreadsheet->errorMessage().c_str() : "no engine");
        return false;
    }
    for (long long row = 2; row <= Rows + 1; ++row)
        spreadsheet->setValue(row, 1, nameOf(row));
    const bool saved = spreadsheet->save();
    spreadsheet->quit();
    return saved;
}

// The demo configuration with its workbook line pointing at the workbook.
bool writeConfiguration(const fs::path& demo, const fs::path& workbook, const fs::path& target)
{
    std::ifstream in(demo, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = content.find("ExcelFile = ");
    const auto end = content.find("\r\n", start);
    if (start == std::string::npos || end == std::string::npos)
        return false;
    content.replace(start, end - start, "ExcelFile = " + workbook.string());
    std::ofstream(target, std::ios::binary) << content;
    return true;
}

// Runs a program in a sandbox home with the offscreen window system and waits for it.
tallivor::bench::ChildTiming runProgram(const std::vector<std::string>& command, const fs::path& home)
{
    return tallivor::bench::RunChild(command, {.sandboxHome = home, .environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
}

} // namespace

int main(int argc, char** argv)
{
    // "--workbook PATH" only writes the workbook, to profile a run on it.
    if (argc == 3 && std::string(argv[1]) == "--workbook")
        return makeWorkbook(TALLIVOR_DEMO_WORKBOOK, argv[2]) ? 0 : 1;
    const fs::path work = fs::temp_directory_path() / ("tallivor-run-bench-" + std::to_string(getpid()));
    fs::create_directories(work / "home");
    const fs::path source = work / "source.xlsx";
    if (!makeWorkbook(TALLIVOR_DEMO_WORKBOOK, source))
        return 1;
    std::printf("batch run of %lld rows, 7 columns written, %d runs\n", Rows, Runs);

    std::vector<double> times;
    std::vector<double> cpuTimes;
    long peak = 0;
    for (int run = 0; run < Runs; ++run) {
        const fs::path workbook = work / "names.xlsx";
        fs::copy_file(source, workbook, fs::copy_options::overwrite_existing);
        const fs::path configuration = work / "run.tlvcfg";
        if (!writeConfiguration(TALLIVOR_DEMO_CONFIGURATION, workbook, configuration))
            return 1;
        const tallivor::bench::ChildTiming result =
            runProgram({TALLIVOR_EXECUTABLE, "batch", configuration.string()}, work / "home");
        std::printf("run %d: %.2f s wall, %.2f s CPU, peak memory %.1f MB, exit code %d\n", run + 1, result.seconds,
                    result.cpuSeconds, result.peakKilobytes / 1024.0, result.exitCode);
        if (result.exitCode != 0)
            return 1;
        times.push_back(result.seconds);
        cpuTimes.push_back(result.cpuSeconds);
        peak = std::max(peak, result.peakKilobytes);
    }
    const double wall = tallivor::bench::Median(times);
    std::printf("median %.2f s wall (target at most 1.0 s on a quiet machine), %.2f s CPU, peak memory %.1f MB\n",
                wall, tallivor::bench::Median(cpuTimes), peak / 1024.0);

    // The reference: what a user would script instead, on a copy of the same workbook.
    const fs::path workbook = work / "python.xlsx";
    fs::copy_file(source, workbook, fs::copy_options::overwrite_existing);
    const tallivor::bench::ChildTiming python = runProgram(
        {TALLIVOR_PYTHON, TALLIVOR_PYTHON_PIPELINE, workbook.string(), TALLIVOR_PYTHON_PARSER_FOLDER}, work / "home");
    if (python.exitCode != 0) {
        std::fprintf(stderr, "the python pipeline failed (exit code %d; python3 with openpyxl is needed)\n",
                     python.exitCode);
        return 1;
    }
    std::printf("python pipeline (openpyxl + nameparser): %.2f s wall, %.2f s CPU, peak memory %.1f MB\n",
                python.seconds, python.cpuSeconds, python.peakKilobytes / 1024.0);
    std::printf("ratio: %.1fx faster in wall time (target at least 25x), %.1fx in CPU time\n", python.seconds / wall,
                python.cpuSeconds / tallivor::bench::Median(cpuTimes));
    fs::remove_all(work);
    return 0;
}
