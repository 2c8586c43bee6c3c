#pragma once
// Text conversions between the program's UTF-8 strings and the office's UTF-16 strings and file URLs.

#include <rtl/ustring.hxx>

#include <string>
#include <string_view>

namespace tallivor {

// A UTF-8 text as an office string; invalid UTF-8 bytes become U+FFFD.
rtl::OUString ToOUString(std::string_view utf8);

// An office string as UTF-8; lone surrogates become U+FFFD.
std::string ToUtf8(const rtl::OUString& text);

// The file URL of a local path, made absolute first; empty when the path cannot be expressed as a URL.
rtl::OUString ToFileUrl(const std::string& path);

} // namespace tallivor
