// Start-up cost: a fresh process up to the usable main window (the event loop about to begin; target at most
// 150 ms), up to the first-name table being ready as well, and loading the table alone. The process
// benchmarks start this program again with "--child", which runs the start-up steps offscreen in a sandbox
// home and ends as soon as the event loop would begin, after waiting for the table with "--child-table".
#include "names/FirstNameDatabase.h"
#include "ui/StartProgram.h"
#include "bench/support/ChildRun.h"


#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

std::string g_self;

int runChild(int argc, char** argv) {
    tallivor::StartContext context;
    context.argc = argc;
    context.argv = argv;
    const bool report = argc > 2 && std::strcmp(argv[2], "--steps") == 0;
    const bool waitForTable = std::strcmp(argv[1], "--child-table") == 0;
    auto last = std::chrono::steady_clock::now();
    std::string previous;
    const std::optional<int> early = tallivor::RunStartSteps(context, [&](std::string_view step) {
        const auto now = std::chrono::steady_clock::now();
        if (report && !previous.empty()) {
            std::fprintf(stderr, "%-32s %8.1f ms\n", previous.c_str(),
                         std::chrono::duration<double, std::milli>(now - last).count());
        }
        previous = step;
        last = now;
        return step != "RunEventLoop";
    });
    if (waitForTable && context.program) (void)context.program->firstNames();
    std::fflush(stderr);
    // Leave at once: the measured span ends with the window usable (and the table ready when asked).
    std::_Exit(early.value_or(0));
}

void makeSandbox() {
    char pattern[] = "/tmp/tallivor-startup-bench-XXXXXX";
    const char* root = mkdtemp(pattern);
    if (!root) std::abort();
    // The children inherit the sandbox.
    for (const auto& [name, path] : tallivor::bench::MakeSandboxHome(root)) setenv(name.c_str(), path.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void startChildren(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        const tallivor::bench::ChildTiming child = tallivor::bench::RunChild({g_self, mode});
        if (child.exitCode != 0) {
            state.SkipWithError("start-up ended early");
            return;
        }
        state.SetIterationTime(child.seconds);
    }
}

void BM_ProcessStartToUsableWindow(benchmark::State& state) { startChildren(state, "--child"); }
BENCHMARK(BM_ProcessStartToUsableWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProcessStartToWindowWithFirstNames(benchmark::State& state) { startChildren(state, "--child-table"); }
BENCHMARK(BM_ProcessStartToWindowWithFirstNames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadFirstNameTable(benchmark::State& state) {
    for (auto _ : state) {
        tallivor::FirstNameDatabase database;
        const tallivor::FirstNameLoadResult result = tallivor::LoadFirstNameDatabase(database);
        benchmark::DoNotOptimize(result.records);
    }
}
BENCHMARK(BM_LoadFirstNameTable)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--child") == 0 || std::strcmp(argv[1], "--child-table") == 0)) {
        return runChild(argc, argv);
    }
    makeSandbox();
    g_self = "/proc/self/exe";
    char resolved[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    if (length > 0) g_self.assign(resolved, static_cast<std::size_t>(length));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
