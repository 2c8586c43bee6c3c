#pragma once
// The text table's texts as Qt strings.

#include "settings/TextTable.h"

#include <QString>
#include <string_view>

namespace tallivor {

// The text of a key as a QString; the empty text for a missing key.
inline QString UiText(std::string_view key) { return QString::fromStdString(Text(key)); }

} // namespace tallivor
