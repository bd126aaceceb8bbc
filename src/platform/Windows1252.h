#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellisca {

// Text of files written on Windows: 8-bit Windows-1252 ("ANSI") bytes.
// Every byte has a character, the five bytes the code page leaves free
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) the control character of the same number,
// so decoding and encoding give back the bytes read.
bool IsValidUtf8(std::string_view text);
std::string Windows1252ToUtf8(std::string_view text);
// Nothing when the text (UTF-8) holds a character the code page lacks.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

} // namespace pellisca
