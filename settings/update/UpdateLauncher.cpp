#include "settings/update/UpdateLauncher.h"

#include <csignal>
#include <cstring>
#include <spawn.h>

extern char** environ;

namespace tallivor {

namespace {

class SpawnAttributes {
public:
    SpawnAttributes() noexcept : m_ready(posix_spawnattr_init(&m_attributes) == 0) {}
    ~SpawnAttributes() noexcept {
        if (m_ready) {
            posix_spawnattr_destroy(&m_attributes);
        }
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    bool ready() const noexcept { return m_ready; }
    posix_spawnattr_t* get() noexcept { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes{};
    bool m_ready;
};

} // namespace

UpdateStatus StartDetachedProcess(const std::string& path, pid_t& processId) {
    SpawnAttributes attributes;
    if (!attributes.ready()) {
        return UpdateStatus::failure("cannot prepare the start of " + path);
    }
    // A session of its own keeps the updater alive when the terminal or desktop session of this program ends;
    // it starts with no signals blocked and the default handlers, whatever this program had set.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaultSignals;
    sigemptyset(&defaultSignals);
    sigaddset(&defaultSignals, SIGPIPE);
    sigaddset(&defaultSignals, SIGCHLD);
    posix_spawnattr_setsigmask(attributes.get(), &noSignals);
    posix_spawnattr_setsigdefault(attributes.get(), &defaultSignals);
    posix_spawnattr_setflags(attributes.get(),
                             static_cast<short>(POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

    std::string program = path;
    char* arguments[] = {program.data(), nullptr};
    const int error = posix_spawn(&processId, path.c_str(), nullptr, attributes.get(), arguments, environ);
    if (error != 0) {
        return UpdateStatus::failure("cannot start " + path + ": " + std::strerror(error));
    }
    return UpdateStatus::success();
}

} // namespace tallivor
