#include "settings/InstallationId.h"

#include <ctime>
#include <random>

namespace tallivor {

std::string NewInstallationId()
{
    std::random_device source;
    std::uniform_int_distribution<int> draw(1234, 9876);
    const std::time_t now = std::time(nullptr);
    // The identifier counts local time, so the offset of the local time zone is added to the UTC count.
    std::tm local{};
    localtime_r(&now, &local);
    return FormatInstallationId(draw(source), static_cast<std::int64_t>(now) + local.tm_gmtoff);
}

std::string FormatInstallationId(int randomPart, std::int64_t localSeconds)
{
    return std::to_string(randomPart) + std::to_string(localSeconds);
}

} // namespace tallivor
