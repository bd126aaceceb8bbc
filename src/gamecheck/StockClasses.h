#pragma once

// The game's own player classes and what they know of their skins.

#include "gamecheck/PlayerClassRules.h"

#include <vector>

namespace pellisca {

// TMale1, TMale2, TFemale1, TFemale2, TSkaarj, TBoss, TNali, TCow.
const std::vector<TPlayerClassRules>& StockClassTable();

} // namespace pellisca
