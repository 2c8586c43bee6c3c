// The names tool end to end, pinned to one core: a long list of the benchmark mix through standard input and
// output, and a handful of names as arguments (where loading the first-name table is most of the cost).
// The python reference runs on the same list in the same run for the ratio: a script with Debian's nameparser
// and a first-name dictionary, the parser a user would script; the hand-written simple parser (no real name
// rules, a 35-name dictionary) is timed beside it as the fastest thing python can do with the list.

#include "bench/names/NameMix.h"
#include "bench/support/ChildRun.h"

#include "names/Utf8.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t listSize = 1000000;
constexpr int runs = 3;

using Timing = tallivor::bench::ChildTiming;

// Runs a command on CPU 0 only, standard input and output redirected to files.
Timing run(const std::vector<std::string>& command, const fs::path& input, const fs::path& output)
{
    return tallivor::bench::RunChild(command,
                                     {.standardInput = input, .standardOutput = output, .firstCoreOnly = true});
}

// The fastest of several runs: on a shared machine the others measure the neighbours.
Timing best(const std::vector<std::string>& command, const fs::path& input, const fs::path& output)
{
    Timing fastest;
    for (int i = 0; i < runs; ++i) {
        const Timing timing = run(command, input, output);
        if (timing.exitCode != 0)
            return timing;
        if (i == 0 || timing.seconds < fastest.seconds)
            fastest = timing;
    }
    return fastest;
}

// Writes the benchmark's list, one name a line: the input for profiling and for comparing outputs.
void writeList(const fs::path& path, std::size_t count)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::u16string& name : tallivor::bench::FullNameMix(count))
        out << tallivor::Utf16ToUtf8(name) << '\n';
}

} // namespace

// With `--list PATH [COUNT]` only writes the list (COUNT names, the benchmark's count by default).
int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--list") {
        writeList(argv[2], argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : listSize);
        return 0;
    }
    const fs::path work = fs::temp_directory_path() / ("tallivor-names-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path list = work / "names.txt";
    writeList(list, listSize);
    const fs::path empty = work / "empty.txt";
    std::ofstream(empty).close();
    const fs::path output = work / "out.txt";

    const Timing tool = best({TALLIVOR_NAMES_EXECUTABLE}, list, output);
    if (tool.exitCode != 0) {
        std::fprintf(stderr, "tallivor-names failed with exit code %d\n", tool.exitCode);
        return 1;
    }
    std::printf("tallivor-names, %zu names on one core: %.2f s wall, %.2f s CPU: %.0f names/s "
                "(target at least 1,000,000)\n",
                listSize, tool.seconds, tool.cpuSeconds, listSize / tool.seconds);

    const Timing handful = best({TALLIVOR_NAMES_EXECUTABLE, "Herr Dr. Hans Müller", "Frau Anna Schmidt", "Kim Lee",
                                 "Müller, Jürgen", "Mrs. Emily van der Heide"},
                                empty, output);
    std::printf("tallivor-names, 5 names as arguments: %.3f s wall, %.3f s CPU\n", handful.seconds,
                handful.cpuSeconds);

    const Timing python = run({TALLIVOR_PYTHON, TALLIVOR_PYTHON_REFERENCE}, list, output);
    if (python.exitCode != 0) {
        std::fprintf(stderr, "the python reference failed with exit code %d (python3-nameparser is needed)\n",
                     python.exitCode);
        return 1;
    }
    std::printf("python reference (nameparser), same list on one core: %.2f s wall, %.2f s CPU: %.0f names/s\n",
                python.seconds, python.cpuSeconds, listSize / python.seconds);
    std::printf("ratio: %.1fx the python reference in wall time (target at least 30x), %.1fx in CPU time "
                "(%.0f names per CPU second)\n",
                python.seconds / tool.seconds, python.cpuSeconds / tool.cpuSeconds, listSize / tool.cpuSeconds);

    const Timing simple = run({TALLIVOR_PYTHON, TALLIVOR_PYTHON_PARSER}, list, output);
    if (simple.exitCode != 0) {
        std::fprintf(stderr, "the simple python parser failed with exit code %d\n", simple.exitCode);
        return 1;
    }
    std::printf("simple python parser, same list on one core: %.2f s wall, %.2f s CPU: %.0f names/s "
                "(%.1fx in wall time, %.1fx in CPU time)\n",
                simple.seconds, simple.cpuSeconds, listSize / simple.seconds, simple.seconds / tool.seconds,
                simple.cpuSeconds / tool.cpuSeconds);
    fs::remove_all(work);
    return 0;
}
