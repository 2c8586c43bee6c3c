#pragma once
// The office suite as a child process: started headless in a process group of its own, with a private profile
// and a pipe of its own, and ended together with everything it started — also when this program itself ends
// without stopping it (a crash, a kill): a small guardian process then ends the office and removes the profile.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace tallivor {

// How the office process is started.
struct OfficeLaunch {
    std::string program;             // the office's start script
    std::string locale = "de-DE";    // locale of displayed numbers and dates (a BCP 47 tag)
};

// One running office process group; move-only. The destructor ends the group and removes the profile.
class OfficeProcess {
public:
    // An object that runs nothing.
    OfficeProcess() = default;
    ~OfficeProcess() noexcept;
    OfficeProcess(OfficeProcess&& other) noexcept;
    OfficeProcess& operator=(OfficeProcess&& other) noexcept;
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Starts the office listening on a fresh pipe; false with a description in `error` when it cannot start.
    bool start(const OfficeLaunch& launch, std::string& error);

    // The pipe the office accepts connections on.
    const std::string& pipeName() const { return m_pipeName; }

    // The process group of the office, 0 when none was started or it has been ended.
    pid_t processGroup() const { return m_group; }

    // True while the started process has not ended.
    bool running();

    // Waits up to `grace` for the office to end by itself, then terminates and finally kills its whole group,
    // reaps it and removes the private profile. Safe to call more than once.
    void stop(std::chrono::milliseconds grace) noexcept;

private:
    bool startGuardian(std::string& error);
    void releaseGuardian() noexcept;

    pid_t m_group = 0;
    bool m_reaped = false;
    pid_t m_guardian = 0;
    int m_guardianPipe = -1; // write end; our end closing without a word tells the guardian we are gone
    std::string m_profileDir;
    std::string m_pipeName;
};

// True while a process of the group has not ended.
bool ProcessGroupAlive(pid_t group);

} // namespace tallivor
