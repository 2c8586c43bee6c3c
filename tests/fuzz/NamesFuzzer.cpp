// The name analysis on any text: full names and first names only, with the embedded first-name table. The split
// must lose no word of the cell and add none (names/WordAccount.h says which changes it may make).

#include "names/FirstNameDatabase.h"
#include "names/NameAnalysis.h"
#include "names/Utf8.h"
#include "names/WordAccount.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tallivor::FirstNameDatabase database = [] {
        tallivor::FirstNameDatabase loaded;
        tallivor::LoadFirstNameDatabase(loaded);
        return loaded;
    }();
    const std::u16string text = tallivor::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    tallivor::AnalyseFullName(text, database);
    tallivor::AnalyseFirstNames(text, database);
    tallivor::SplitFullName(text, database);
    if (!tallivor::AccountForWords(text, database).balanced()) {
        __builtin_trap();
    }
    return 0;
}
