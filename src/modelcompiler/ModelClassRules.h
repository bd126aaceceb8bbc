#pragma once

// The player class a compiled model is made for: its rules, from the same
// source the game check uses, and the keys the model file records of it.

#include "gamecheck/PlayerClassRules.h"
#include "modelcompiler/TMeshItem.h"
#include "models/TModelo.h"

#include <optional>
#include <string>

namespace pellisca {

// The rules of a package's player class: the stock table for the game's own
// classes (whatever their package leaves unstored), else the class defaults
// read. meshName is the class's mesh.
TPlayerClassRules RulesOfPlayerClass(const TMeshItem& entry, const std::string& meshName);

// The stock class of that name (any case), for a model made from a model
// file; nothing when the game has no such class.
std::optional<TPlayerClassRules> StockClassForModelFile(const std::string& className);

// The class keys a model file records for rules; teamSkin is the class's
// TeamSkin text, kept for one-skin classes.
TModeloClass RecordOfRules(const TPlayerClassRules& rules, const std::string& teamSkin);

} // namespace pellisca
