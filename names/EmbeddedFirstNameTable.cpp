#include "names/FirstNameDatabase.h"

extern "C" const unsigned char tallivorFirstNameTable[];
extern "C" const unsigned long long tallivorFirstNameTable_size;
extern "C" const unsigned char tallivorLastNameCultureTable[];
extern "C" const unsigned long long tallivorLastNameCultureTable_size;

namespace tallivor {

std::span<const std::uint8_t> EmbeddedFirstNameTable()
{
    return {reinterpret_cast<const std::uint8_t*>(tallivorFirstNameTable),
            static_cast<std::size_t>(tallivorFirstNameTable_size)};
}

std::span<const std::uint8_t> EmbeddedLastNameCultureTable()
{
    return {reinterpret_cast<const std::uint8_t*>(tallivorLastNameCultureTable),
            static_cast<std::size_t>(tallivorLastNameCultureTable_size)};
}

FirstNameLoadResult LoadFirstNameDatabase(FirstNameDatabase& database)
{
    const FirstNameLoadResult result = database.load(EmbeddedFirstNameTable());
    FirstNameDatabase cultures;
    // Without its culture table the analysis gives German usage, as the first-name table does.
    if (cultures.load(EmbeddedLastNameCultureTable()).records > 0) {
        database.setLastNameCultures(std::move(cultures));
    }
    return result;
}

} // namespace tallivor
