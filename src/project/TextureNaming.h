#pragma once

#include "models/TModelo.h"

#include <array>
#include <string>
#include <string_view>

namespace pellisca {

// Team labels that begin every texture description.
inline constexpr std::string_view DefaultLabel = "< Default >";
inline constexpr std::string_view RedLabel = "<Red Team>";
inline constexpr std::string_view BlueLabel = "<Blue Team>";
inline constexpr std::string_view GreenLabel = "<Green Team>";
inline constexpr std::string_view GoldLabel = "<Gold Team>";

// A team of the team games by the digit its textures' names carry: red 0,
// blue 1, green 2, gold 3; None for a texture of no team. A name may carry
// another digit (t_7 in an old project): it stays that number.
enum class TextureTeam : int { None = -1, Red = 0, Blue = 1, Green = 2, Gold = 3 };
inline constexpr std::array<TextureTeam, 4> TextureTeams{TextureTeam::Red, TextureTeam::Blue,
                                                         TextureTeam::Green, TextureTeam::Gold};
// The team of a digit character; None for anything else.
TextureTeam TeamOfDigit(char digit);
// The number names carry: 0 to 3 (another digit as it is), -1 for None.
inline int TeamNumber(TextureTeam team) {
    return static_cast<int>(team);
}
inline bool IsTeam(TextureTeam team) {
    return team != TextureTeam::None;
}

// The text without any blank, lowercased.
std::string StripSpacesLower(std::string_view text);

// Identifier prefix of a team label: "" for "< Default >", "t_0" red,
// "t_1" blue, "t_2" green, "t_3" gold; "" for anything else.
std::string IdentifierPrefixOfLabel(std::string_view label);
// The label belonging to an identifier: its first three characters,
// lowercased, "t_0" to "t_3" give the team labels, anything else "< Default >".
std::string LabelOfIdentifier(std::string_view identifier);
// The label of a team; "< Default >" for None and other digits.
std::string LabelOfTeam(TextureTeam team);

// The team label of a description: up to and including its first ">";
// empty when there is none.
std::string LabelOfDescription(std::string_view description);
// The face name of a description: the text after its first ">" (all of it
// when there is none).
std::string FaceOfDescription(std::string_view description);

// The variant encoded in an identifier: team None when it is not
// "t_<digit>...", face the rest ("" for the default texture and plain team
// textures).
struct TextureVariant {
    TextureTeam Team = TextureTeam::None;
    std::string Face;
};
TextureVariant ParseIdentifier(std::string_view identifier);

// Expands %SKIN%, %SECTION%, %SECTION0%, %TEAM%, %TEAMNAME%, %FACE% and
// %FIRSTFOUR% (any letter case); other tokens are dropped.
std::string ExpandNameFormat(std::string_view format, std::string_view skinCode,
                             std::string_view sectionText, TextureTeam team, std::string_view face);

// The name a texture gets in the compiled package. The section text must name
// a part of the model.
std::string GetTextureName(const TModelo& model, std::string_view skinCode,
                           std::string_view sectionText, std::string_view identifier);

// Captions of tree nodes: "<description> (<code or identifier>)".
std::string NodeCaption(std::string_view description, std::string_view code);

// A skin code as the skin dialog forms it: trimmed; when empty the first
// four characters of the description; lowercased.
std::string FormSkinCode(std::string_view typedCode, std::string_view description);
// Letters and digits make skin codes.
bool IsSkinCodeCharacter(char c);
// Why the skin dialog refuses the code FormSkinCode gives: it must be 4
// letters or digits (the game takes a skin's first 4 characters as its code
// and ends names at a blank). Empty when the code serves.
std::string SkinCodeRefusal(std::string_view typedCode, std::string_view description);

} // namespace pellisca
