#pragma once
// The version query: its payload and its address.

#include <string>
#include <string_view>

namespace tallivor {

// The second blank-separated word of a version text ("Version 2.4" gives "2.4"); empty when there is none.
std::string VersionNumberOf(std::string_view versionName);

// The payload: build number | version number | status digit | "nl" | installation identifier.
std::string BuildQueryPayload(std::string_view buildNumber, std::string_view versionNumber,
                              std::string_view installationId);

// The query address: versionCheck + "?VERSION" + the payload under the query cipher with the key text.
// The Base64 text is appended as it is, without URL escaping: the server expects it that way.
std::string BuildQueryAddress(std::string_view versionCheck, std::string_view payload, std::string_view keyText);

} // namespace tallivor
