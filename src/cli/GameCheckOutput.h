#pragma once

#include "gamecheck/GameCheck.h"

#include <iosfwd>

namespace pellisca::cli {

// The game check's lists, then a compact table of the loads (one line per
// skin, face and team), then the messages and the summary line.
void WriteGameCheckText(const GameCheckResult& result, const TPlayerClassRules& rules,
                        std::ostream& out);
// {"Skins": [{"Label", "Value", "Faces": [{"Label", "Value"}]}], "Loads": [{"Skin",
// "Face", "Team", "Slot", "Texture", "Found", "Fallback"}], "Messages": [{"Level",
// "Entry", "Text"}]}; levels "error", "warning", "note".
void WriteGameCheckJson(const GameCheckResult& result, std::ostream& out);

const char* GameCheckLevelName(GameCheckLevel level);

} // namespace pellisca::cli
