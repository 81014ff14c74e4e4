#pragma once

#include <string>
#include <string_view>

// Text inside the program is UTF-8. "ANSI" text, the narrow encoding of files without a byte-order mark
// and of the report, is the C library locale's multibyte encoding (LC_CTYPE); on an ordinary desktop that
// is UTF-8 as well, and the conversions below copy the bytes unchanged.
namespace quarvex {

// True when the narrow encoding is UTF-8, so that no conversion is needed.
bool narrowEncodingIsUtf8();

std::string ansiToUtf8(std::string_view ansi);

// Characters the narrow encoding cannot represent become its default character, '?'.
std::string utf8ToAnsi(std::string_view utf8);

// Decodes UTF-16 (without its byte-order mark); unpaired surrogates and an odd last byte become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

} // namespace quarvex
