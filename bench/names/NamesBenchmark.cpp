// Throughput of the name analysis and cost of loading a first-name table of the original's size.
// Compare BM_LoadFirstNameDatabase with BM_XzDecodeSameBlock (the xz program on the same block).

#include "bench/names/NameMix.h"

#include "names/FirstNameDatabase.h"
#include "names/FirstNameTableFormat.h"
#include "names/NameAnalysis.h"
#include "tests/names/PlaceholderFirstNames.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tallivor::bench {

namespace {

// Record count of the generated table; mixSize is how many names each analysis benchmark runs per
// iteration.
constexpr std::size_t tableRecords = 189752;
constexpr std::size_t mixSize = 20000;

// The stored block of a table as large as the original: the placeholder names with their genders, then
// synthetic names up to the original's record count. Built once: compression takes seconds.
const std::vector<std::uint8_t>& largeTable()
{
    static const std::vector<std::uint8_t> block = [] {
        std::vector<FirstNameEntry> entries = testing::PlaceholderFirstNames();
        // Asks for 5000 more synthetic names than the record count, so there are always enough
        // entries to fill tableRecords records whatever the placeholder count.
        for (const std::u16string& name : SyntheticFirstNames(tableRecords + 5000)) {
            // The gender character cycles through F, M and ? by the running entry count.
            entries.push_back({name, "FM?"[entries.size() % 3]});
        }
        std::string records = EncodeFirstNameRecords(entries);
        // Cuts the encoded string to exactly tableRecords records of FirstNameRecordSize bytes,
        // dropping the surplus entries.
        records.resize(tableRecords * FirstNameRecordSize);
        return CompressFirstNameTable(records);
    }();
    return block;
}

const FirstNameDatabase& largeDatabase()
{
    // Loaded once and shared by every analysis and lookup benchmark, so its load cost stays out of
    // their timings.
    static const FirstNameDatabase database = [] {
        FirstNameDatabase loaded;
        loaded.load(largeTable());
        return loaded;
    }();
    return database;
}

void BM_AnalyseFullName(benchmark::State& state)
{
    const FirstNameDatabase& database = largeDatabase();
    const std::vector<std::u16string> names = FullNameMix(mixSize);
    // One iteration analyses all 20000 names; DoNotOptimize keeps each result from being
    // discarded.
    for (auto _ : state) {
        for (const std::u16string& name : names) {
            benchmark::DoNotOptimize(AnalyseFullName(name, database));
        }
    }
    // Items are names, so the reported rate is names per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_AnalyseFullName)->Unit(benchmark::kMillisecond);

void BM_AnalyseFirstNames(benchmark::State& state)
{
    const FirstNameDatabase& database = largeDatabase();
    const std::vector<std::u16string> cells = FirstNamesMix(mixSize);
    for (auto _ : state) {
        for (const std::u16string& cell : cells) {
            benchmark::DoNotOptimize(AnalyseFirstNames(cell, database));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cells.size()));
}
BENCHMARK(BM_AnalyseFirstNames)->Unit(benchmark::kMillisecond);

// One cell of about ten million units made of a repeated piece: the analysis must stay linear in the length
// of the cell whatever the piece is (initials, couples, titles, quotes, commas, one endless word).
void BM_AnalyseHugeCell(benchmark::State& state, std::u16string piece)
{
    const FirstNameDatabase& database = largeDatabase();
    constexpr std::size_t cellUnits = 10'000'000;
    std::u16string cell;
    cell.reserve(cellUnits + piece.size());
    // Appends whole pieces until there are at least ten million units, so the length is the first
    // multiple of the piece at or above that. "Hans " gives exactly 10,000,000, while "Meier,
    // Hans, " (13 units) gives 10,000,003. Reserving one extra piece means the loop never
    // reallocates.
    while (cell.size() < cellUnits) {
        cell += piece;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyseFullName(cell, database));
    }
    // Bytes count two per UTF-16 unit.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cell.size() * sizeof(char16_t)));
}
// One iteration per piece: the cell is built outside the timed loop and analysed once.
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, initials, std::u16string(u"A "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, couples, std::u16string(u"Hans und "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, first_names, std::u16string(u"Hans "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, titles, std::u16string(u"Dr. h. c. "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, salutations, std::u16string(u"Herr "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, suffixes, std::u16string(u"Meier Jr. "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, particles, std::u16string(u"von und zu "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, commas, std::u16string(u"Meier, Hans, "))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, open_quotes, std::u16string(u"„(Hans \"«"))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, run_together, std::u16string(u"Dr.Prof.Hr."))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalyseHugeCell, one_word, std::u16string(u"x"))->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindFirstName(benchmark::State& state, std::u16string word)
{
    const FirstNameDatabase& database = largeDatabase();
    // Times a single lookup per iteration on the shared large database.
    for (auto _ : state) {
        benchmark::DoNotOptimize(database.FindFirstName(word));
    }
}
BENCHMARK_CAPTURE(BM_FindFirstName, hit, std::u16string(u"Hans"));
BENCHMARK_CAPTURE(BM_FindFirstName, hit_accented, std::u16string(u"Jürgen"));
BENCHMARK_CAPTURE(BM_FindFirstName, miss, std::u16string(u"Schneider"));
BENCHMARK_CAPTURE(BM_FindFirstName, miss_hyphen_fallback_hit, std::u16string(u"Anna-Xyzzy"));

void BM_LoadFirstNameDatabase(benchmark::State& state)
{
    const std::vector<std::uint8_t>& block = largeTable();
    std::size_t records = 0;
    std::size_t memory = 0;
    // Each iteration builds a fresh database from the same compressed block, so the time covers
    // decompression and building. The counters report the last iteration's record count, plus
    // memoryUsage and block size in megabytes of 10^6 bytes.
    for (auto _ : state) {
        FirstNameDatabase database;
        records = database.load(block).records;
        memory = database.memoryUsage();
        benchmark::DoNotOptimize(database);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["map_MB"] = static_cast<double>(memory) / 1e6;
    state.counters["block_MB"] = static_cast<double>(block.size()) / 1e6;
}
BENCHMARK(BM_LoadFirstNameDatabase)->Unit(benchmark::kMillisecond);

// The table the program carries: what every start pays.
void BM_LoadEmbeddedFirstNameTable(benchmark::State& state)
{
    std::size_t records = 0;
    // LoadFirstNameDatabase loads the table embedded in the program, not the generated one, so
    // records and block_MB describe that table.
    for (auto _ : state) {
        FirstNameDatabase database;
        records = LoadFirstNameDatabase(database).records;
        benchmark::DoNotOptimize(database);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["block_MB"] = static_cast<double>(EmbeddedFirstNameTable().size()) / 1e6;
}
BENCHMARK(BM_LoadEmbeddedFirstNameTable)->Unit(benchmark::kMillisecond);

void BM_DecompressOnly(benchmark::State& state)
{
    const std::vector<std::uint8_t>& block = largeTable();
    // The output string is reused across iterations; decoded_MB reports its size after the last
    // one.
    std::string records;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecompressFirstNameTable(block, records));
    }
    state.counters["decoded_MB"] = static_cast<double>(records.size()) / 1e6;
}
BENCHMARK(BM_DecompressOnly)->Unit(benchmark::kMillisecond);

// The xz program decoding the same block as a .lzma file (size field 0xFF: unknown), output discarded.
void BM_XzDecodeSameBlock(benchmark::State& state)
{
    const std::vector<std::uint8_t>& block = largeTable();
    // The process id in the file name keeps concurrent runs from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tallivor-bench-" + std::to_string(::getpid()) + ".lzma");
    {
        std::ofstream out(file, std::ios::binary);
        // The block's first five bytes form the header that precedes the eight-byte size field of
        // a .lzma file, so the 0xFF bytes go between them and the rest.
        out.write(reinterpret_cast<const char*>(block.data()), 5);
        for (int i = 0; i < 8; ++i) {
            out.put(static_cast<char>(0xFF));
        }
        out.write(reinterpret_cast<const char*>(block.data()) + 5, static_cast<std::streamsize>(block.size() - 5));
    }
    // The path is single-quoted for the shell that std::system starts, and the decoded output goes
    // to /dev/null.
    const std::string command = "xz -d --format=lzma -c '" + file.string() + "' > /dev/null";
    const auto childCpuSeconds = [] {
        rusage usage{};
        // RUSAGE_CHILDREN sums the terminated, waited-for children, which include each shell and
        // xz that std::system ran; the difference across the loop is their CPU time.
        getrusage(RUSAGE_CHILDREN, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    // Read before the loop so the counter covers only these runs; dividing by at least one
    // iteration avoids a division by zero when the first run fails.
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        // A nonzero status from std::system stops the loop and marks the benchmark as failed.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("xz -d failed or is not installed");
            break;
        }
    }
    // On a busy machine the child's CPU time compares better with the CPU column of the load benchmark.
    state.counters["xz_cpu_ms"] =
        (childCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    std::filesystem::remove(file);
}
// Real time is used because the work happens in child processes, whose CPU time this process's own
// timer does not count.
BENCHMARK(BM_XzDecodeSameBlock)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

} // namespace tallivor::bench

// Supplies main, which runs the registered benchmarks.
BENCHMARK_MAIN();
