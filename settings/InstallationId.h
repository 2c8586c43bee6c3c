#pragma once
// The installation identifier that the version query sends: a random number from 1234 to 9876 followed by the
// local date and time in seconds since 1 January 1970.

#include <cstdint>
#include <string>

namespace tallivor {

// A new identifier for this moment, drawn afresh on each call.
std::string NewInstallationId();

// The identifier for a given random part (1234..9876) and local seconds since 1970.
std::string FormatInstallationId(int randomPart, std::int64_t localSeconds);

} // namespace tallivor
