// The program's own cost on large lists: a batch run through the real program on a generated .csv, .xlsx and
// .ods name list of the same rows (default 1,000,000; the first argument sets another count), reading,
// analysing, writing eight result columns and saving. Prints wall time, CPU time and peak memory per format,
// as a user measures them with /usr/bin/time.

#include "FormatLists.h"
#include "XlsxBenchWorkbook.h"
#include "bench/support/ChildRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The demo configuration with its workbook line pointing at the list, names read from row 2 on.
bool writeConfiguration(const fs::path& demo, const fs::path& list, const fs::path& target)
{
    std::ifstream in(demo, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"ExcelFile = ", list.string()},
                                     {"ExcelFirstRow = ", "2"}}) {
        const auto start = content.find(key);
        const auto end = content.find("\r\n", start);
        if (start == std::string::npos || end == std::string::npos)
            return false;
        content.replace(start, end - start, key + value);
    }
    std::ofstream(target, std::ios::binary) << content;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const long long rows = argc > 1 ? std::atoll(argv[1]) : 1000000;
    if (rows < 2) {
        std::fprintf(stderr, "usage: %s [rows]\n", argv[0]);
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("tallivor-peak-bench-" + std::to_string(getpid()));
    fs::create_directories(work / "home");
    struct Format {
        const char* extension;
        std::function<void(const std::string&, long long)> write;
    };
    const Format formats[] = {{"csv", tallivor::bench::writeNameListCsv},
                              {"xlsx", tallivor::bench::writeNameListWorkbook},
                              {"ods", tallivor::bench::writeNameListOds}};
    std::printf("batch run of %lld rows through the program, 8 result columns written\n", rows);
    int failures = 0;
    for (const Format& format : formats) {
        const fs::path list = work / (std::string("names.") + format.extension);
        format.write(list.string(), rows);
        const auto bytes = fs::file_size(list);
        const fs::path configuration = work / "run.tlvcfg";
        if (!writeConfiguration(TALLIVOR_DEMO_CONFIGURATION, list, configuration))
            return 1;
        const tallivor::bench::ChildTiming result = tallivor::bench::RunChild(
            {TALLIVOR_EXECUTABLE, "batch", configuration.string()},
            {.sandboxHome = work / "home", .environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
        std::printf(".%-4s %6.1f MB file: %6.2f s wall, %6.2f s CPU, peak memory %7.1f MB, exit code %d\n",
                    format.extension, static_cast<double>(bytes) / (1024.0 * 1024.0), result.seconds,
                    result.cpuSeconds, static_cast<double>(result.peakKilobytes) / 1024.0, result.exitCode);
        std::fflush(stdout);
        failures += result.exitCode != 0;
        fs::remove(list);
    }
    fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
