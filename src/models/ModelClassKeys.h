#pragma once

// The player class keys of a model section: what the model compiler read of
// the class a model was made from. Older readers ignore them.

#include "models/TModelo.h"
#include "platform/IniFile.h"

#include <string>
#include <utility>
#include <vector>

namespace pellisca {

// Reads the keys of the model section. A slot that is not a number from 0 to
// 255, or a MultiSkinned that is neither "yes" nor "no", counts as not
// recorded.
TModeloClass ReadModelClass(const IniSection& modelSection);

// The keys to write, in order: none when no class is recorded (Name empty),
// else PlayerClass and every recorded value.
std::vector<std::pair<std::string, std::string>> ModelClassKeys(const TModeloClass& playerClass);

} // namespace pellisca
