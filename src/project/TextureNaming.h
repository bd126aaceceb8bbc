#pragma once

#include "models/TModelo.h"

#include <string>
#include <string_view>

namespace pellisca {

// Team labels that begin every texture description.
inline constexpr std::string_view DefaultLabel = "< Default >";
inline constexpr std::string_view RedLabel = "<Red Team>";
inline constexpr std::string_view BlueLabel = "<Blue Team>";
inline constexpr std::string_view GreenLabel = "<Green Team>";
inline constexpr std::string_view GoldLabel = "<Gold Team>";

// The text without any blank, lowercased.
std::string StripSpacesLower(std::string_view text);

// Identifier prefix of a team label: "" for "< Default >", "t_0" red,
// "t_1" blue, "t_2" green, "t_3" gold; "" for anything else.
std::string IdentifierPrefixOfLabel(std::string_view label);
// The label belonging to an identifier: its first three characters,
// lowercased, "t_0" to "t_3" give the team labels, anything else "< Default >".
std::string LabelOfIdentifier(std::string_view identifier);
// Label of team digit 0-3; "< Default >" for anything else.
std::string LabelOfTeam(int team);

// The team label of a description: up to and including its first ">";
// empty when there is none.
std::string LabelOfDescription(std::string_view description);
// The face name of a description: the text after its first ">" (all of it
// when there is none).
std::string FaceOfDescription(std::string_view description);

// The variant encoded in an identifier: team -1 when it is not "t_<digit>...",
// face the rest ("" for the default texture and plain team textures).
struct TextureVariant {
    int Team = -1;
    std::string Face;
};
TextureVariant ParseIdentifier(std::string_view identifier);

// Expands %SKIN%, %SECTION%, %SECTION0%, %TEAM%, %TEAMNAME%, %FACE% and
// %FIRSTFOUR% (any letter case); other tokens are dropped.
std::string ExpandNameFormat(std::string_view format, std::string_view skinCode,
                             std::string_view sectionText, int team, std::string_view face);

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
