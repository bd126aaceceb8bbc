#pragma once

// Where the project's names break how the game lists its skins, asked before
// the compile with the completeness lines.

#include "project/Project.h"

#include <string>
#include <vector>

namespace pellisca {

// Whether the game lists skins for the model: the model compiler recorded
// its player class, or its mesh lies in one of the game's own packages.
bool GameListsSkinsOf(const TModelo& model);

// The mesh name the game compares package names with: the recorded class's
// mesh, else the part of Mesh after the last ".", else the prefix.
std::string GameMeshName(const TModelo& model);

// Lines ended by CR LF, in tree order after the package line:
// - the package name does not begin with the mesh name;
// - a skin code that is not 4 characters (multi-skinned classes);
// - a skin whose description no texture carries, or carries on a name
//   longer than 5 characters;
// - a face's portrait named otherwise than base, "5" and the face name
//   (multi-skinned classes);
// - a Description in the .int on a texture that is neither the skin's entry
//   nor a face, which the menu lists as a skin or face of its own.
// Empty when the game does not list skins for the model.
std::vector<std::string> SkinNameRuleLines(const Project& project);

} // namespace pellisca
