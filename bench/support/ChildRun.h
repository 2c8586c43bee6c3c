#pragma once
// Benchmarks that time another program as a whole process: start it, wait for it, and read what it cost.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tallivor::bench {

// How a child process is set up before it starts.
struct ChildSetup {
    std::filesystem::path standardInput;  // empty: inherited
    std::filesystem::path standardOutput; // empty: inherited
    bool firstCoreOnly = false;           // pinned to CPU 0, for figures of one core
    std::filesystem::path sandboxHome;    // not empty: HOME, the XDG folders and TMPDIR inside it
    std::vector<std::pair<std::string, std::string>> environment; // variables set besides
};

// What a finished child cost.
struct ChildTiming {
    double seconds = 0;    // wall time from start to end
    double cpuSeconds = 0; // user and system time: what the run costs on an idle machine
    long peakKilobytes = 0;
    int exitCode = -1;     // -1 when it did not end normally
};

// Creates the folders of a sandbox home (see ChildSetup::sandboxHome) and returns their variables and paths.
std::vector<std::pair<std::string, std::string>> MakeSandboxHome(const std::filesystem::path& home);

// Runs command (the program's path first) and waits for it.
ChildTiming RunChild(const std::vector<std::string>& command, const ChildSetup& setup = {});

// The median of values (the upper one of an even count); 0 for none.
double Median(std::vector<double> values);

} // namespace tallivor::bench
