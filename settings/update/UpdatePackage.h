#pragma once
// Unpacking the updater from the update package, and the build it installs.

#include "settings/update/UpdateStatus.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tallivor {

// Extracts the first entry of the ZIP archive held in package, whatever its name, to target, executable by its
// owner. The bytes go to a temporary file beside target that is renamed over it only when the whole entry was
// read intact and is at most maxBytes long; on failure target is left as it was.
UpdateStatus ExtractFirstEntry(std::string_view package, const std::string& target, std::size_t maxBytes);

// The package entry that names the build the package installs: its first line as the version answer has it
// ("build,version"). The signature covers it with the rest of the package, so a signed package of an older build
// cannot pass for a newer one, whatever the version answer announced.
inline constexpr std::string_view kPackageBuildEntry = "Build.txt";

// The build number of the package's build entry, trimmed of blanks; fails when the package has no such entry, or
// an empty or overlong one.
UpdateStatus ReadPackageBuild(std::string_view package, std::string& build);

} // namespace tallivor
