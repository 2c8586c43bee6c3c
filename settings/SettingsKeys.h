#pragma once
// The keys of the main and the system settings file with their stored form, default and bound control.

#include <span>
#include <string>
#include <string_view>

namespace tallivor {

// How a value is stored in the file.
enum class SettingKind {
    Text,     // a text, blanks trimmed from both ends when saved
    Integer,  // the zero-based position of a list selection, in decimal
    CheckBox, // "0" or "1"
};

// One key of a settings file.
struct SettingKey {
    std::string_view key;          // the key as written
    SettingKind kind;              // how the value is stored
    std::string_view defaultValue; // the value used when the key is missing (see the notes on the system keys)
    int control;                   // number of the main-window control bound to the key; 0 for the system keys
};

// The keys of the main settings file, in the order written.
std::span<const SettingKey> MainSettingKeys();

// The four keys of the system settings file, in the order written. The defaults of SortAddress (a new
// installation identifier) and ConfigFileName (see DefaultConfigFileName) are computed when they are read,
// so their table default is empty. SpreadsheetEngine holds "embedded" or "office"; any other value reads as
// "embedded".
std::span<const SettingKey> SystemSettingKeys();

// The key of either table (letter case ignored), or nullptr.
const SettingKey* FindSettingKey(std::string_view key);

// The last configuration file proposed when none was saved yet: documents folder (ending with "/")
// + "Konfiguration." + configuration extension.
std::string DefaultConfigFileName(std::string_view documentsFolder, std::string_view configExtension);

} // namespace tallivor
