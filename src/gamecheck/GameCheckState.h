#pragma once

// What the parts of the game check share while it runs: the rules, the
// package's textures, the .int entries, the lists built so far and the result.

#include "gamecheck/GameCheck.h"
#include "gamecheck/IntTextureEntries.h"
#include "gamecheck/PackageTextures.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// A team's number: the digit of its textures' "T_<n>"; None for the game's
// team 255, a player in no team.
enum class GameTeamNumber : int { None = -1, Red = 0, Blue = 1, Green = 2, Gold = 3 };

// The teams the game loads a skin for: none, then red, blue, green, gold.
struct GameTeam {
    const char* Name;
    GameTeamNumber Number;

    bool IsTeam() const { return Number != GameTeamNumber::None; }
    // The digit of the team's textures; only for a team.
    std::string Digit() const { return std::to_string(static_cast<int>(Number)); }
    // What the team's textures add to a plain texture name: "T_0" to "T_3";
    // empty for none.
    std::string TextureSuffix() const { return IsTeam() ? "T_" + Digit() : std::string(); }
};
inline constexpr std::array<GameTeam, 5> GameTeams{{{"none", GameTeamNumber::None},
                                                    {"red", GameTeamNumber::Red},
                                                    {"blue", GameTeamNumber::Blue},
                                                    {"green", GameTeamNumber::Green},
                                                    {"gold", GameTeamNumber::Gold}}};

struct ListedFace {
    std::string Package; // the face entry's package (FP)
    std::string Name;    // the texture name from its 6th character on
    std::string Texture; // the entry's texture name
    bool False = false;  // its 5th character is not the face slot's digit
};

struct ListedSkin {
    std::string Package;
    std::string Base; // 4 characters for multi-skinned classes; the whole name otherwise
    std::vector<ListedFace> Faces;
    bool Short = false; // the skin's texture name has fewer than 5 characters
};

struct GameCheckState {
    TPlayerClassRules Rules;
    PackageTextures Package;
    std::string IntFileName;
    std::vector<IntTextureEntry> Entries;     // the checked .int's texture entries
    std::vector<IntTextureEntry> GameEntries; // the game folder's other .int files
    std::vector<ListedSkin> Listed;           // parallel to Result.Skins
    GameCheckResult Result;

    // Whether the game finds "Package.Texture": in the checked package, or in
    // a package the game ships.
    bool Exists(std::string_view fullName) const;
    void Add(GameCheckLevel level, std::string entry, std::string text);
    // "the default skin 'CommandoSkins.cmdo'", or "the class's default skin" when unknown.
    std::string DefaultSkinText() const;
    // The class's name, or "the model of mesh 'X'" for a model that names none.
    std::string ClassLabel() const;
};

bool SameNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string Upper(std::string_view text);
// The packages of the stock classes' skins, which the game ships.
bool IsStockSkinPackage(std::string_view package);
// 'text' in single quotes, the way messages name entries.
std::string Quoted(std::string_view text);

// The Player Setup menu's skin and face lists (SkinLists.cpp).
void ListSkins(GameCheckState& state);
// The textures loaded for each skin, face and team (SkinLoads.cpp, BossLoads.cpp).
void SimulateLoads(GameCheckState& state);
void SimulateBossLoads(GameCheckState& state);
void SimulateOneSkinLoads(GameCheckState& state);
// Servers, other models, names registered twice (GameRules.cpp).
void CheckGameRules(GameCheckState& state);

} // namespace pellisca
