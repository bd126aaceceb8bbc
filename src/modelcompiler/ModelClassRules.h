#pragma once

// The player class a compiled model is made for: its rules, from the same
// source the game check uses, and the keys the model file records of it.

#include "gamecheck/PlayerClassRules.h"
#include "modelcompiler/TMeshItem.h"
#include "models/TModelo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// The player class a model file is made for: its rules and the keys the
// model records.
struct ModelFileClass {
    TPlayerClassRules Rules;
    TModeloClass Record;
};

// The stock class className, or with classPackage (a package definition
// file) the player class of that name in its package. PelliscaError naming
// the classes there are when there is no such class.
ModelFileClass ClassForModelFile(const std::string& className,
                                 const std::filesystem::path& classPackage = {});

// The stock class names offered for a model file.
std::vector<std::string> StockClassNames();

} // namespace pellisca
