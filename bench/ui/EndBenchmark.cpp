// The end of the program: from the close of the main window to the end of the process. The benchmark starts
// this program again with "--child", which runs the start-up steps in a sandbox home (offscreen unless
// QT_QPA_PLATFORM names a platform, e.g. xcb under Xvfb), enters the event loop, closes the main window and ends
// as the program does; the child reports the moment of the close. Closed at once, the first-name tables are still
// being loaded; closed when idle, start-up has finished and the window has been painted.
#include "ui/MainWindow.h"
#include "ui/StartProgram.h"
#include "bench/support/ChildRun.h"

#include <QTimer>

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

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void recordCloseAndClose(tallivor::StartContext& context, const char* closeFile) {
    if (FILE* file = std::fopen(closeFile, "w")) {
        std::fprintf(file, "%lld\n", nowNanoseconds());
        std::fclose(file);
    }
    context.program->window()->close();
}

int runChild(int argc, char** argv, const char* closeFile, bool whenIdle) {
    int exitCode = 0;
    {
        tallivor::StartContext context;
        context.argc = argc;
        context.argv = argv;
        const std::optional<int> early = tallivor::RunStartSteps(context, [&](std::string_view step) {
            if (step == "RunEventLoop") {
                if (!whenIdle) {
                    QTimer::singleShot(0, [&context, closeFile] { recordCloseAndClose(context, closeFile); });
                    return true;
                }
                // Idle: the tables are loaded and the window has had time to paint and settle.
                QTimer::singleShot(0, [&context, closeFile] {
                    (void)context.program->database();
                    QTimer::singleShot(500, [&context, closeFile] { recordCloseAndClose(context, closeFile); });
                });
            }
            return true;
        });
        if (early) return *early;
        exitCode = context.program->EndProgram();
    }
    return exitCode;
}

void makeSandbox() {
    char pattern[] = "/tmp/tallivor-end-bench-XXXXXX";
    const char* root = mkdtemp(pattern);
    if (!root) std::abort();
    // The children inherit the sandbox.
    for (const auto& [name, path] : tallivor::bench::MakeSandboxHome(root)) setenv(name.c_str(), path.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TALLIVOR_END_BENCH_FILE", (std::string(root) + "/closed-at").c_str(), 1);
}

// Arg 0: closed at once; 1: closed when idle.
void BM_WindowCloseToProcessEnd(benchmark::State& state) {
    const std::string closeFile = std::getenv("TALLIVOR_END_BENCH_FILE");
    for (auto _ : state) {
        std::remove(closeFile.c_str());
        const tallivor::bench::ChildTiming child =
            tallivor::bench::RunChild({g_self, "--child", state.range(0) ? "idle" : "at-once"});
        const long long ended = nowNanoseconds();
        long long closed = 0;
        if (FILE* file = std::fopen(closeFile.c_str(), "r")) {
            if (std::fscanf(file, "%lld", &closed) != 1) closed = 0;
            std::fclose(file);
        }
        if (child.exitCode != 0 || closed == 0) {
            state.SkipWithError("the program did not end normally");
            return;
        }
        state.SetIterationTime(static_cast<double>(ended - closed) / 1e9);
    }
}
BENCHMARK(BM_WindowCloseToProcessEnd)->ArgName("idle")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0) {
        const char* closeFile = std::getenv("TALLIVOR_END_BENCH_FILE");
        // The program sees no parameters of its own.
        return runChild(1, argv, closeFile ? closeFile : "/dev/null", std::strcmp(argv[2], "idle") == 0);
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
