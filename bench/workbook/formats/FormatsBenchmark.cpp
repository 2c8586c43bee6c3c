// The whole run cycle (read the name column, write seven text cells per row, save) on the same name list as
// .xlsx, .csv and .ods: the list formats should cost no more than half as much again as the workbook.

#include "FormatLists.h"
#include "XlsxBenchWorkbook.h"
#include "XlsxCycle.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

enum Format { Xlsx, Csv, Ods };
constexpr const char* kExtensions[] = {"xlsx", "csv", "ods"};

void BM_FormatRunCycle(benchmark::State& state) {
    const auto format = static_cast<Format>(state.range(0));
    const long long rows = state.range(1);
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "tallivor-formats-" + std::to_string(rows);
    const std::string pristine = (folder / (stem + "." + kExtensions[format])).string();
    const std::string work = (folder / (stem + "-work." + kExtensions[format])).string();
    if (format == Xlsx)
        tallivor::bench::writeNameListWorkbook(pristine, rows);
    else if (format == Csv)
        tallivor::bench::writeNameListCsv(pristine, rows);
    else
        tallivor::bench::writeNameListOds(pristine, rows);
    double read = 0, write = 0, save = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tallivor::bench::copyFile(pristine, work);
        state.ResumeTiming();
        const auto times = tallivor::bench::runCycle(work);
        read += times.read;
        write += times.write;
        save += times.save;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["read_s"] = read / n;
    state.counters["write_s"] = write / n;
    state.counters["save_s"] = save / n;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(pristine)) / 1e6;
    state.SetLabel(kExtensions[format]);
    std::filesystem::remove(pristine);
    std::filesystem::remove(work);
}
BENCHMARK(BM_FormatRunCycle)
    ->ArgNames({"format", "rows"})
    ->Args({Xlsx, 100000})
    ->Args({Csv, 100000})
    ->Args({Ods, 100000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
