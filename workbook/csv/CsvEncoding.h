#pragma once
// The character encodings a list file arrives in, found from its bytes, and the way back when it is saved.

#include <string>
#include <string_view>

namespace tallivor {

// How the bytes of a text file encode its characters.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

// The encoding's name for messages ("UTF-8", "Windows-1252", ...).
const char* encodingName(TextEncoding encoding);

// Decides the encoding: a byte order mark, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
TextEncoding detectEncoding(std::string_view bytes);

// Decodes the file's bytes (byte order mark dropped) into UTF-8; false with a message when the bytes are no
// text in that encoding (a NUL byte, a broken UTF-16 surrogate pair).
bool decodeText(std::string_view bytes, TextEncoding encoding, std::string& utf8, std::string& error);

// Encodes UTF-8 text back into the encoding, with the byte order mark the encoding carries.
// False with the first character that the encoding cannot hold (in error) for Windows-1252.
bool encodeText(std::string_view utf8, TextEncoding encoding, std::string& bytes, std::string& error);

// True when every character of the UTF-8 text can be stored in the encoding; else names the first one that cannot.
bool canEncode(std::string_view utf8, TextEncoding encoding, std::string& error);

} // namespace tallivor
