#pragma once

#include <string>

namespace pellisca {

// Appends the code point c as UTF-8. Surrogate halves and values past
// U+10FFFF are not characters and become U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

} // namespace pellisca
