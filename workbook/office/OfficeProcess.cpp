#include "workbook/office/OfficeProcess.h"

#include "workbook/spreadsheet/EngineTexts.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace tallivor {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr auto kTermGrace = std::chrono::milliseconds(3000);

std::string uniquePipeName() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    return "tallivor_office_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(random());
}

// The locale is set in the profile: the process locale need not be installed on the machine, the profile's
// locale setting always applies. Recovery and autosave stay off, the office never writes backups of its own.
bool writeProfile(const std::string& profileDir, const std::string& locale) {
    std::error_code ignored;
    std::filesystem::create_directories(profileDir + "/user", ignored);
    std::ofstream out(profileDir + "/user/registrymodifications.xcu", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\">"
           "<value>"
        << locale
        << "</value></prop></item>\n"
           "<item oor:path=\"/org.openoffice.Office.Recovery/AutoSave\"><prop oor:name=\"Enabled\" "
           "oor:op=\"fuse\"><value>false</value></prop></item>\n"
           "<item oor:path=\"/org.openoffice.Office.Recovery/RecoveryInfo\"><prop oor:name=\"Enabled\" "
           "oor:op=\"fuse\"><value>false</value></prop></item>\n"
           "</oor:items>\n";
    out.close();
    return static_cast<bool>(out);
}

// The parent's environment with a UTF-8 locale that exists everywhere, so that file names and pipes come out the
// same whatever the user's shell sets; our own bootstrap variable is not handed on.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view variable(*entry);
        if (variable.starts_with("LC_") || variable.starts_with("LANG=") || variable.starts_with("LANGUAGE=") ||
            variable.starts_with("URE_BOOTSTRAP="))
            continue;
        result.emplace_back(variable);
    }
    result.emplace_back("LC_ALL=C.UTF-8");
    return result;
}

// The bridge talks to the office over a pipe. An office that dies closes its end, and the next request written
// to it would end this whole program with SIGPIPE before the bridge could report the office as gone; ignored,
// the write fails with EPIPE and the bridge reports it. A handler someone else installed is left alone.
void ignoreBrokenPipes() {
    struct sigaction current{};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO))
        ::signal(SIGPIPE, SIG_IGN);
}

} // namespace

bool ProcessGroupAlive(pid_t group) {
    if (group <= 0 || ::kill(-group, 0) != 0)
        return false;
    // Members that have ended but not been reaped (orphans wait for the system to collect them) do not count.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream statFile(entry.path() / "stat");
        std::string stat;
        if (!std::getline(statFile, stat))
            continue;
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        long processGroup = 0;
        if (std::sscanf(stat.c_str() + nameEnd + 1, " %c %ld %ld", &state, &parent, &processGroup) == 3 &&
            processGroup == group && state != 'Z' && state != 'X')
            return true;
    }
    return false;
}

OfficeProcess::~OfficeProcess() noexcept {
    stop(std::chrono::milliseconds(0));
}

OfficeProcess::OfficeProcess(OfficeProcess&& other) noexcept
    : m_group(std::exchange(other.m_group, 0)),
      m_reaped(std::exchange(other.m_reaped, false)),
      m_guardian(std::exchange(other.m_guardian, 0)),
      m_guardianPipe(std::exchange(other.m_guardianPipe, -1)),
      m_profileDir(std::move(other.m_profileDir)),
      m_pipeName(std::move(other.m_pipeName)) {
    other.m_profileDir.clear();
}

OfficeProcess& OfficeProcess::operator=(OfficeProcess&& other) noexcept {
    if (this != &other) {
        stop(std::chrono::milliseconds(0));
        m_group = std::exchange(other.m_group, 0);
        m_reaped = std::exchange(other.m_reaped, false);
        m_guardian = std::exchange(other.m_guardian, 0);
        m_guardianPipe = std::exchange(other.m_guardianPipe, -1);
        m_profileDir = std::move(other.m_profileDir);
        other.m_profileDir.clear();
        m_pipeName = std::move(other.m_pipeName);
    }
    return *this;
}

bool OfficeProcess::start(const OfficeLaunch& launch, std::string& error) {
    stop(std::chrono::milliseconds(0));
    ignoreBrokenPipes();
    if (::access(launch.program.c_str(), X_OK) != 0) {
        error = "das Office-Programm " + launch.program + " kann nicht gestartet werden: " + SystemErrorText(errno);
        return false;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tallivor-office-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        error = "der Profilordner " + pattern + " für das Office-Programm kann nicht angelegt werden: " + SystemErrorText(errno);
        return false;
    }
    m_profileDir = pattern;
    if (!writeProfile(m_profileDir, launch.locale)) {
        error = "das Profil des Office-Programms in " + m_profileDir + " kann nicht geschrieben werden";
        stop(std::chrono::milliseconds(0));
        return false;
    }
    m_pipeName = uniquePipeName();

    std::vector<std::string> arguments = {
        launch.program, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
        "-env:UserInstallation=file://" + m_profileDir,
        "--accept=pipe,name=" + m_pipeName + ";urp;StarOffice.ComponentContext"};
    std::vector<std::string> environment = childEnvironment();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The office talks only over its pipe; its console chatter goes nowhere.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own: the start script runs the office as its child, and both must end together.
    sigset_t noSignals;
    sigset_t defaultSignals;
    sigemptyset(&noSignals);
    sigemptyset(&defaultSignals);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaultSignals, signal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    pid_t pid = 0;
    const int result = ::posix_spawn(&pid, launch.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        error = "das Office-Programm " + launch.program + " kann nicht gestartet werden: " + SystemErrorText(result);
        stop(std::chrono::milliseconds(0));
        return false;
    }
    m_group = pid;
    m_reaped = false;
    if (!startGuardian(error)) {
        stop(std::chrono::milliseconds(0));
        return false;
    }
    return true;
}

// The guardian is a shell that waits on a pipe from us. A normal stop writes a line before closing the pipe, and
// the guardian just ends; when the pipe closes without one, we have ended without stopping the office, and the
// guardian ends its process group and removes the profile. It ignores the terminal's signals, which would
// otherwise end it together with us.
bool OfficeProcess::startGuardian(std::string& error) {
    static const char* const kScript = R"(trap '' INT HUP TERM QUIT
if ! read -r line; then
  kill -TERM "-$1" 2>/dev/null
  sleep 3
  kill -KILL "-$1" 2>/dev/null
  rm -rf -- "$2"
fi
)";
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = "das Office-Programm kann nicht überwacht werden: " + SystemErrorText(errno);
        return false;
    }
    std::string shell = "/bin/sh";
    std::string dashC = "-c";
    std::string script = kScript;
    std::string name = "tallivor-office-guardian";
    std::string group = std::to_string(m_group);
    std::string profile = m_profileDir;
    char* argv[] = {shell.data(), dashC.data(), script.data(), name.data(), group.data(), profile.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int result = ::posix_spawn(&pid, shell.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (result != 0) {
        ::close(ends[1]);
        error = "das Office-Programm kann nicht überwacht werden: " + SystemErrorText(result);
        return false;
    }
    m_guardian = pid;
    m_guardianPipe = ends[1];
    return true;
}

void OfficeProcess::releaseGuardian() noexcept {
    if (m_guardianPipe >= 0) {
        static const char kStopped[] = "stopped\n";
        [[maybe_unused]] const ssize_t written = ::write(m_guardianPipe, kStopped, sizeof kStopped - 1);
        ::close(m_guardianPipe);
        m_guardianPipe = -1;
    }
    if (m_guardian > 0) {
        int status = 0;
        while (::waitpid(m_guardian, &status, 0) < 0 && errno == EINTR) {
        }
        m_guardian = 0;
    }
}

bool OfficeProcess::running() {
    if (m_group <= 0 || m_reaped)
        return false;
    int status = 0;
    const pid_t result = ::waitpid(m_group, &status, WNOHANG);
    if (result == m_group || (result < 0 && errno == ECHILD))
        m_reaped = true;
    return !m_reaped;
}

void OfficeProcess::stop(std::chrono::milliseconds grace) noexcept {
    if (m_group > 0) {
        const auto waitUntil = [this](std::chrono::steady_clock::time_point deadline) {
            while (running() || ProcessGroupAlive(m_group)) {
                if (std::chrono::steady_clock::now() >= deadline)
                    return false;
                std::this_thread::sleep_for(kPollInterval);
            }
            return true;
        };
        if (!waitUntil(std::chrono::steady_clock::now() + grace)) {
            ::kill(-m_group, SIGTERM);
            if (!waitUntil(std::chrono::steady_clock::now() + kTermGrace)) {
                ::kill(-m_group, SIGKILL);
                waitUntil(std::chrono::steady_clock::now() + kTermGrace);
            }
        }
        if (!m_reaped) {
            int status = 0;
            ::waitpid(m_group, &status, 0);
        }
        m_group = 0;
        m_reaped = false;
    }
    releaseGuardian();
    if (!m_profileDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_profileDir, ignored);
        m_profileDir.clear();
    }
}

} // namespace tallivor
