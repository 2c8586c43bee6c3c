#include "names/FirstNameDatabase.h"

// The index lives in an object of its own, so that a program that only looks names up does not carry the
// compressed table as well.
extern "C" const unsigned char tallivorFirstNameIndex[];
extern "C" const unsigned long long tallivorFirstNameIndex_size;
extern "C" const unsigned char tallivorLastNameCultureIndex[];
extern "C" const unsigned long long tallivorLastNameCultureIndex_size;

namespace tallivor {

std::span<const std::uint8_t> EmbeddedFirstNameIndex()
{
    return {reinterpret_cast<const std::uint8_t*>(tallivorFirstNameIndex),
            static_cast<std::size_t>(tallivorFirstNameIndex_size)};
}

std::span<const std::uint8_t> EmbeddedLastNameCultureIndex()
{
    return {reinterpret_cast<const std::uint8_t*>(tallivorLastNameCultureIndex),
            static_cast<std::size_t>(tallivorLastNameCultureIndex_size)};
}

FirstNameLoadResult LoadFirstNameDatabase(FirstNameDatabase& database, std::stop_token stop)
{
    const FirstNameLoadResult result = database.attachIndex(EmbeddedFirstNameIndex());
    FirstNameDatabase cultures;
    // Without its culture table the analysis gives German usage, as the first-name table does.
    if (!stop.stop_requested() && cultures.attachIndex(EmbeddedLastNameCultureIndex()).records > 0) {
        database.setLastNameCultures(std::move(cultures));
    }
    return result;
}

} // namespace tallivor
