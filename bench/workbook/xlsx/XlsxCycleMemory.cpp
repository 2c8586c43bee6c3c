// One run cycle on a generated name list of the given number of rows, in a process of its own, so that its
// peak memory can be read: prints the step times and the peak resident set size.
// Usage: xlsx_cycle_memory ROWS [KEPT.xlsx]
// With KEPT.xlsx the workbook is written there once and reused (and kept), so that a profile of the run covers
// the cycle only; the cycle then works on a copy beside it.

#include "XlsxBenchWorkbook.h"
#include "XlsxCycle.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    const long long rows = argc > 1 ? std::atoll(argv[1]) : 100000;
    const auto folder = std::filesystem::temp_directory_path();
    const std::string kept = argc > 2 ? argv[2] : "";
    const std::string path =
        kept.empty() ? (folder / ("tallivor-memory-" + std::to_string(rows) + ".xlsx")).string() : kept + ".work";
    try {
        if (kept.empty()) {
            tallivor::bench::writeNameListWorkbook(path, rows);
        } else {
            if (!std::filesystem::exists(kept))
                tallivor::bench::writeNameListWorkbook(kept, rows);
            tallivor::bench::copyFile(kept, path);
        }
        struct rusage before {};
        ::getrusage(RUSAGE_SELF, &before);
        const auto times = tallivor::bench::runCycle(path);
        struct rusage after {};
        ::getrusage(RUSAGE_SELF, &after);
        // Processor time as well as wall time: on a busy machine the wall time mostly measures the others.
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        const double cpu = seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) -
                           seconds(before.ru_stime);
        std::printf("rows %lld  file %.1f MB  read %.3f s  write %.3f s  save %.3f s  total %.3f s (CPU %.3f s)  "
                    "peak RSS %.1f MB (%.1f MB after generating the workbook)\n",
                    rows, static_cast<double>(std::filesystem::file_size(path)) / 1e6, times.read, times.write,
                    times.save, times.read + times.write + times.save, cpu, static_cast<double>(after.ru_maxrss) / 1024,
                    static_cast<double>(before.ru_maxrss) / 1024);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "xlsx_cycle_memory: %s\n", failure.what());
        std::filesystem::remove(path);
        return 1;
    }
    std::filesystem::remove(path);
    return 0;
}
