#pragma once
// Starting the updater as a process of its own.

#include "settings/update/UpdateStatus.h"

#include <string>
#include <sys/types.h>

namespace tallivor {

// Starts the program at path without arguments in a new session, so that it outlives this process, and does
// not wait for it. On success processId holds the new process.
UpdateStatus StartDetachedProcess(const std::string& path, pid_t& processId);

} // namespace tallivor
