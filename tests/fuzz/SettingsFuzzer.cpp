// The settings reader on any bytes: parsing and reading values back.

#include "settings/SettingsFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto settings =
        tallivor::SettingsFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char* key : {"ExcelFile", "ColumnGender", "AddressUnknown", "ColumnPraefix", ""})
        settings.contains(key), settings.text(key), settings.integer(key);
    return 0;
}
