/*
 * Starts a program as a child process with fork and execve and measures what it cost. RunChild
 * merges the setup's variables, plus those from MakeSandboxHome when a sandbox home is set, into a
 * copy of the current environment. It can pin the child to CPU 0 and redirect its standard input
 * and output, then waits with wait4 for wall time, CPU time, peak memory and exit status. Median
 * summarises repeated timings.
 */
#include "bench/support/ChildRun.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace tallivor::bench {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> MakeSandboxHome(const fs::path& home)
{
    const std::vector<std::pair<std::string, std::string>> variables{
        {"HOME", home.string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_DATA_HOME", (home / ".local/share").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"XDG_RUNTIME_DIR", (home / "runtime").string()},
        {"TMPDIR", home.string()},
    };
    // HOME and TMPDIR name the same folder; create_directories on an existing folder does nothing.
    for (const auto& [name, path] : variables)
        fs::create_directories(path);
    // Qt refuses a runtime folder others may read.
    chmod((home / "runtime").c_str(), 0700);
    return variables;
}

ChildTiming RunChild(const std::vector<std::string>& command, const ChildSetup& setup)
{
    // Everything the child needs is made before the fork: after it only plain system calls are safe.
    std::vector<std::pair<std::string, std::string>> changed = setup.environment;
    if (!setup.sandboxHome.empty()) {
        const auto home = MakeSandboxHome(setup.sandboxHome);
        changed.insert(changed.end(), home.begin(), home.end());
    }
    std::vector<std::string> variables;
    // An inherited variable is dropped when a changed one has the same name: "HOME=/root" is
    // dropped for HOME, while "HOMEDIR=/x" is kept because the character after "HOME" is not '='.
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        const bool replaced = std::any_of(changed.begin(), changed.end(), [entry](const auto& change) {
            return entry.size() > change.first.size() && entry.starts_with(change.first) &&
                   entry[change.first.size()] == '=';
        });
        if (!replaced)
            variables.emplace_back(entry);
    }
    for (const auto& [name, value] : changed)
        variables.push_back(name + "=" + value);
    // These pointers point into the strings of variables, which must not be resized before execve;
    // the trailing null ends the array as execve requires.
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // The clock starts before fork, so wall time includes fork, exec and the program's own start.
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (setup.firstCoreOnly) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(0, &one);
            sched_setaffinity(0, sizeof one, &one);
        }
        if (!setup.standardInput.empty()) {
            const int in = open(setup.standardInput.c_str(), O_RDONLY);
            // Exit codes 126 for a failed redirection and 127 for a failed execve set these apart
            // from the program's own codes; execve needs the program's path, as it does not search
            // PATH.
            if (in < 0 || dup2(in, 0) < 0)
                _exit(126);
        }
        if (!setup.standardOutput.empty()) {
            const int out = open(setup.standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || dup2(out, 1) < 0)
                _exit(126);
        }
        execve(arguments[0], arguments.data(), environment.data());
        _exit(127);
    }
    ChildTiming timing;
    int status = 0;
    rusage usage{};
    // If fork or wait4 fails, the default ChildTiming comes back with exitCode -1; a child ended
    // by a signal also gets -1.
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        timing.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        timing.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
        timing.peakKilobytes = usage.ru_maxrss;
        timing.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return timing;
}

// Sorts its own copy of values: {3, 1, 4, 2} sorts to {1, 2, 3, 4}, and index 2 gives 3.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace tallivor::bench
