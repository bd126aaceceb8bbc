#pragma once

#include "gamecheck/IntTextureEntries.h"
#include "gamecheck/PlayerClassRules.h"
#include "models/TModelo.h"

#include <string>
#include <vector>

namespace pellisca {

// Where one texture of a skin package goes in a project of the model: the
// compile's naming read backwards, with the game's rules for which entries
// are skins and faces.
struct PackagePlacement {
    std::string Texture;         // the texture's name in the package
    std::string SkinCode;        // the project's skin code (lower case)
    std::string SkinDescription; // the skin's Description in the .int, else the code
    int Section = 0;             // the model's section number; 0 when it fits nowhere
    std::string Identifier;      // "", "t_<team>", "<face>", "t_<team><face>"
    std::string Description;     // the texture's: team label followed by the face
    std::string Reason;          // why it fits nowhere; empty when placed
    bool Placed() const { return Reason.empty(); }
};

// Places every texture name (in the given order) for the model whose class
// follows rules. entries are the package's texture entries of its .int
// (none without one): skins are the entries the game lists as skins (for a
// class with 4-character bases, also the bases of names that the .int does
// not list), faces the entries it lists as their faces. A texture is placed
// where the compile would give it exactly that name (any letter case); a
// one-skin class's portrait may also be "<skin>-Face", the game's second
// name for it.
std::vector<PackagePlacement> PlacePackageTextures(const TModelo& model,
                                                   const TPlayerClassRules& rules,
                                                   const std::vector<std::string>& textures,
                                                   const std::vector<IntTextureEntry>& entries);

} // namespace pellisca
