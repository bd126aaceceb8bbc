#pragma once

// The default properties of a player class that the model compiler uses:
// Mesh, MenuName, TeamSkin, FaceSkin, FixedSkin, TeamSkin1 and TeamSkin2, and
// for the model file's class keys bIsMultiSkinned, DefaultSkinName,
// DefaultPackage and DefaultFace.

#include "modelcompiler/TMeshItem.h"

#include <optional>
#include <string>

namespace pellisca {

class TUTPackage;

// The outcome for one class: an entry, or why the class gives none.
struct PlayerClassEntry {
    std::optional<TMeshItem> Item;
    std::string Reason; // when Item is empty
};

// Reads the defaults of the class export classExportIndex. A property the
// class does not store is taken from the nearest super class that does (as
// the game does), else it keeps its default (MenuName and TeamSkin empty,
// FaceSkin 0, FixedSkin -1, TeamSkin1 1, TeamSkin2 2, MultiSkinned unknown,
// DefaultSkin and DefaultFace empty). An entry only when
// Mesh names an export or import of class Mesh, LodMesh or SkeletalMesh.
// A class that cannot be read gives its reason; nothing throws.
PlayerClassEntry ReadPlayerClassDefaults(TUTPackage& package, int classExportIndex);

// Whether a class name is one of the three mesh classes (any case).
bool IsMeshClassName(const std::string& className);

} // namespace pellisca
