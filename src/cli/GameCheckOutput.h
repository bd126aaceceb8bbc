#pragma once

#include "gamecheck/GameCheck.h"

#include <iosfwd>
#include <string>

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

// What a check of a model that records no player class went by: the stock
// class of its mesh, or the rules derived from its sections with their slots.
std::string AssumedRulesText(const TPlayerClassRules& rules);

} // namespace pellisca::cli
