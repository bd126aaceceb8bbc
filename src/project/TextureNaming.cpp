/*
 * Converts between the labels, identifiers and descriptions of textures, builds package names and
 * checks skin codes. A description is a team label followed by a face; an identifier is the
 * compact form, "t_" and a team digit where there is a team, then the face. GetTextureName takes
 * an identifier apart with ParseIdentifier, picks one of the section's four name formats and has
 * ExpandNameFormat fill it in.
 */
#include "project/TextureNaming.h"

#include "platform/Error.h"
#include "platform/Strings.h"

namespace pellisca {

std::string StripSpacesLower(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') {
            out += c;
        }
    }
    return ToLower(out);
}

// Labels are compared exactly, and other text gives no prefix, so that the identifier is the face
// alone. The digits have to match the TextureTeam values that TeamOfDigit casts to.
std::string IdentifierPrefixOfLabel(std::string_view label) {
    if (label == RedLabel) {
        return "t_0";
    }
    if (label == BlueLabel) {
        return "t_1";
    }
    if (label == GreenLabel) {
        return "t_2";
    }
    if (label == GoldLabel) {
        return "t_3";
    }
    return {};
}

// Digits 4 to 9 are cast as well; LabelOfTeam and TeamName handle values they do not list in their
// default case.
TextureTeam TeamOfDigit(char digit) {
    return digit >= '0' && digit <= '9' ? static_cast<TextureTeam>(digit - '0') : TextureTeam::None;
}

std::string LabelOfTeam(TextureTeam team) {
    switch (team) {
    case TextureTeam::Red:
        return std::string(RedLabel);
    case TextureTeam::Blue:
        return std::string(BlueLabel);
    case TextureTeam::Green:
        return std::string(GreenLabel);
    case TextureTeam::Gold:
        return std::string(GoldLabel);
    default:
        return std::string(DefaultLabel);
    }
}

std::string LabelOfIdentifier(std::string_view identifier) {
    std::string start = ToLower(identifier.substr(0, 3));
    // "t_" counts in either letter case, but only with a digit from 0 to 3: "T_1face" gives the
    // blue label, "t_7" and "t_" the default one.
    if (start.size() == 3 && start.compare(0, 2, "t_") == 0 && start[2] >= '0' && start[2] <= '3') {
        return LabelOfTeam(TeamOfDigit(start[2]));
    }
    return std::string(DefaultLabel);
}

// "<Blue Team>My Face" is cut after the first ">": the label is "<Blue Team>", and
// FaceOfDescription returns "My Face". Without a ">" the label is empty and the whole text is the
// face.
std::string LabelOfDescription(std::string_view description) {
    std::size_t close = description.find('>');
    if (close == std::string_view::npos) {
        return {};
    }
    return std::string(description.substr(0, close + 1));
}

std::string FaceOfDescription(std::string_view description) {
    std::size_t close = description.find('>');
    if (close == std::string_view::npos) {
        return std::string(description);
    }
    return std::string(description.substr(close + 1));
}

// The character after "t_" is taken as the team even when it is no digit, so "t_xface" gives None
// and "face". "t_" alone leaves the variant at its defaults, and an identifier without the prefix
// is a face as a whole.
TextureVariant ParseIdentifier(std::string_view identifier) {
    TextureVariant variant;
    if (identifier.size() >= 2 && ToUpper(identifier.substr(0, 2)) == "T_") {
        if (identifier.size() >= 3) {
            variant.Team = TeamOfDigit(identifier[2]);
        }
        if (identifier.size() > 3) {
            variant.Face = std::string(identifier.substr(3));
        }
        return variant;
    }
    variant.Face = std::string(identifier);
    return variant;
}

namespace {

std::string TeamName(TextureTeam team) {
    switch (team) {
    case TextureTeam::Red:
        return "Red";
    case TextureTeam::Blue:
        return "Blue";
    case TextureTeam::Green:
        return "Green";
    case TextureTeam::Gold:
        return "Gold";
    default:
        return {};
    }
}

// "abcdef" becomes "abcd", "ab" becomes "ab11" and an empty face "1111".
std::string FirstFour(std::string_view face) {
    std::string out(face.substr(0, 4));
    while (out.size() < 4) {
        out += '1';
    }
    return out;
}

} // namespace

// Copies the text outside "%" pairs and replaces the tokens between them, whatever their letter
// case: "%skin%%section%_%firstfour%" with "abcd", "2" and face "ab" gives "abcd2_ab11". An
// unknown token, or "%%", adds nothing.
std::string ExpandNameFormat(std::string_view format, std::string_view skinCode,
                             std::string_view sectionText, TextureTeam team,
                             std::string_view face) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        std::size_t close = format.find('%', i + 1);
        // Without a closing "%" the rest of the format is the token, and i moves to the end, which
        // stops the loop.
        std::size_t end = close == std::string_view::npos ? format.size() : close;
        std::string token = ToUpper(format.substr(i + 1, end - i - 1));
        i = close == std::string_view::npos ? format.size() : close + 1;
        if (token == "SKIN") {
            out += skinCode;
        } else if (token == "SECTION") {
            out += sectionText;
        } else if (token == "SECTION0") {
            int section = 1;
            // "3" gives "2". Text that is no number counts as section 1 and gives "0", whatever
            // the failed parse left in the variable.
            if (!TryParseInt(sectionText, section)) {
                section = 1;
            }
            out += std::to_string(section - 1);
        } else if (token == "TEAM") {
            out += std::to_string(TeamNumber(team));
        } else if (token == "TEAMNAME") {
            out += TeamName(team);
        } else if (token == "FACE") {
            out += face;
        } else if (token == "FIRSTFOUR") {
            out += FirstFour(face);
        }
    }
    return out;
}

std::string GetTextureName(const TModelo& model, std::string_view skinCode,
                           std::string_view sectionText, std::string_view identifier) {
    TextureVariant variant = ParseIdentifier(identifier);
    int section = 0;
    if (!TryParseInt(sectionText, section)) {
        section = 0;
    }
    int index = model.IndexOfSection(section);
    if (index < 0) {
        throw PelliscaError("The model has no section " + std::string(sectionText) + ".");
    }
    const TModeloPart& part = model.Parts[static_cast<std::size_t>(index)].Part;
    const std::string* format = nullptr;
    // Team and face each halve the choice. "t_xface" has the prefix but no team, so it uses
    // FormatNoTeamFace.
    if (!IsTeam(variant.Team)) {
        format = variant.Face.empty() ? &part.FormatNoTeamNoFace : &part.FormatNoTeamFace;
    } else {
        format = variant.Face.empty() ? &part.FormatTeamNoFace : &part.FormatTeamFace;
    }
    return ExpandNameFormat(*format, skinCode, sectionText, variant.Team, variant.Face);
}

std::string NodeCaption(std::string_view description, std::string_view code) {
    std::string out(description);
    out += " (";
    out += code;
    out += ')';
    return out;
}

// The start of the description is not trimmed: "Big Red" gives "big " with its blank, which
// SkinCodeRefusal then rejects.
std::string FormSkinCode(std::string_view typedCode, std::string_view description) {
    std::string code = Trim(typedCode);
    if (code.empty()) {
        code = std::string(description.substr(0, 4));
    }
    return ToLower(code);
}

bool IsSkinCodeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Returns an empty string for a valid code. It tests the code FormSkinCode makes of the same
// input, so the two agree on what is used. A wrong character is reported before a wrong length:
// typed "a-" is told it holds "-", typed "ab" that it has 2.
std::string SkinCodeRefusal(std::string_view typedCode, std::string_view description) {
    const std::string typed = Trim(typedCode);
    const std::string code = FormSkinCode(typedCode, description);
    std::string fault;
    for (char c : code) {
        if (!IsSkinCodeCharacter(c)) {
            fault = c == ' ' ? std::string("a blank") : "\"" + std::string(1, c) + "\"";
            break;
        }
    }
    if (code.size() == 4 && fault.empty()) {
        return {};
    }
    const std::string rule = "The skin code must be 4 characters, letters or digits";
    if (!typed.empty()) {
        return rule + ": \"" + typed + "\"" +
               (fault.empty() ? " has " + std::to_string(typed.size()) : " holds " + fault) + ".";
    }
    return rule + ". With no code typed it is the description's first 4 characters, and \"" +
           std::string(description) + "\"" +
           (fault.empty() ? " has only " + std::to_string(code.size())
                          : " begins with \"" + std::string(description.substr(0, 4)) +
                                "\", which holds " + fault) +
           ": type a code.";
}

} // namespace pellisca
