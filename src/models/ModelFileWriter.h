#pragma once

#include "models/TModelo.h"

#include <string>
#include <string_view>

namespace pellisca {

// A model file in the second layout (FormatVersion 2): "[Model]" with the
// model keys and presets, then one "[Section<n>]" per part in part order.
// game is the "Game" value to write: GameToString(model.GameIsUT) loses the
// name of a game other than Unreal Tournament (it writes an empty value, which
// reads back as Unreal Tournament), so callers pass the file's own value.
// Numbers use "." as decimal point; lines end in CRLF. A text holding a line
// break throws PelliscaError.
std::string SecondLayoutText(const TModelo& model, std::string_view game);

} // namespace pellisca
