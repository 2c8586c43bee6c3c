#pragma once
// HTTP GET transfers of the update check, bounded in size and time, with certificate checks on.

#include "settings/update/UpdateStatus.h"

#include <cstddef>
#include <string>

namespace tallivor {

// How one transfer may go.
struct TransferOptions {
    std::size_t maxBytes = 0;    // a longer body fails the transfer
    long connectSeconds = 20;    // to reach the server
    long totalSeconds = 60;      // the whole transfer
    bool allowPlainHttp = false; // else only HTTPS, also for redirections
};

// The user agent every request of the update check carries.
inline constexpr const char* kUpdateUserAgent = "Mozilla/5.0 Gecko/41.0 Firefox/41.0";

// Fetches address into the file at path (created or emptied). A failed transfer may leave part of the body.
UpdateStatus DownloadToFile(const std::string& address, const std::string& path, const TransferOptions& options);

// Fetches address into body.
UpdateStatus DownloadToMemory(const std::string& address, std::string& body, const TransferOptions& options);

} // namespace tallivor
