#pragma once
// Unpacking the updater from the update package.

#include "settings/update/UpdateStatus.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tallivor {

// Extracts the first entry of the ZIP archive held in package, whatever its name, to target, executable by its
// owner. The bytes go to a temporary file beside target that is renamed over it only when the whole entry was
// read intact and is at most maxBytes long; on failure target is left as it was.
UpdateStatus ExtractFirstEntry(std::string_view package, const std::string& target, std::size_t maxBytes);

} // namespace tallivor
