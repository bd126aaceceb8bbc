#pragma once

// Simulates how the game registers, lists and loads the skins of one
// compiled skin package: the Player Setup menu's lists, the textures each
// skin, face and team loads, and messages saying what to change.

#include "gamecheck/PlayerClassRules.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {

enum class GameCheckLevel { Error, Warning, Note };

struct GameCheckMessage {
    GameCheckLevel Level = GameCheckLevel::Note;
    std::string Entry; // the .int entry, texture or file the message is about
    std::string Text;  // what the game will do and what to change
};

struct GameFace {
    std::string Label; // the Description shown in the menu
    std::string Value; // what the menu stores: the face name
};

struct GameSkin {
    std::string Label; // the Description shown in the menu
    std::string Value; // what the menu stores: "Package.base"
    std::vector<GameFace> Faces;
};

// One texture slot (or the portrait) the game loads for a skin, face and team.
struct GameLoad {
    std::string Skin;     // skin value
    std::string Face;     // face value, empty for none
    std::string Team;     // "none", "red", "blue", "green", "gold"
    std::string Slot;     // "0".."7" (the slot number) or "portrait"
    std::string Texture;  // the name asked first: "Package.Texture"
    bool Found = false;   // whether the package (or the game's) has it
    std::string Fallback; // what is loaded instead when not found; empty for nothing
};

struct GameCheckResult {
    std::vector<GameSkin> Skins;
    std::vector<GameLoad> Loads;
    std::vector<GameCheckMessage> Messages;
    int Count(GameCheckLevel level) const;
};

struct GameCheckInput {
    std::filesystem::path Package; // the .utx
    std::filesystem::path IntFile; // its .int; empty: beside the package with the same name
    TPlayerClassRules Rules;
    std::filesystem::path GameDir; // optional: the game folder (its System/*.int files)
};

// Reads the package and the .int (PelliscaError when they cannot be read) and
// checks them against the rules.
GameCheckResult CheckSkinPackage(const GameCheckInput& input);

// A skin package before it is written: what a compile will name its textures
// and write into its .int. Sizes and formats are not checked.
struct GameCheckPlan {
    std::string PackageName;
    std::vector<std::string> TextureNames;
    std::string IntText; // the .int file's text
    TPlayerClassRules Rules;
    std::filesystem::path GameDir; // optional, as in GameCheckInput
};

GameCheckResult CheckPlannedSkinPackage(const GameCheckPlan& plan);

// "The game lists 2 skins with 5 faces for Commando; 1 warning"
std::string GameCheckSummary(const GameCheckResult& result, const TPlayerClassRules& rules);

} // namespace pellisca
