/*
 * Turns a finished game check into a text report for people or a JSON document for programs. Both
 * writers walk the skins with their faces, then the loads, then the messages, and share the level
 * names and the conversion to UTF-8. The text report folds neighbouring loads into one line and
 * shortens texture names, while the JSON keeps one entry per load with its full names. A separate
 * helper words the rules assumed for a model without a player class.
 */
#include "cli/GameCheckOutput.h"

#include "cli/PackageText.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace pellisca::cli {

namespace {

// A package's own textures are shown without the package name.
std::string Short(const std::string& texture, const std::string& skin) {
    // Keeps the dot, so skin "Pkg.Base" gives "Pkg." and texture "Pkg.Tex1" becomes "Tex1", while
    // "Pkg2.Tex1" stays whole. Without a dot, find returns npos, npos + 1 wraps to 0 and the empty
    // prefix leaves the texture unshortened.
    const std::string package = skin.substr(0, skin.find('.') + 1);
    return !package.empty() && texture.starts_with(package) ? texture.substr(package.size())
                                                            : texture;
}

std::string LoadText(const GameLoad& load) {
    std::string text = load.Slot + "=" + Short(load.Texture, load.Skin);
    if (!load.Found) {
        text += load.Fallback.empty() ? " (missing)"
                                      : " (missing: " + Short(load.Fallback, load.Skin) + ")";
    }
    return text;
}

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence. A continuation byte or
        // 0xF8 and above cannot lead and gives 0.
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        // Checked before the inner loop, which would otherwise read past the end. A text ending in
        // the single byte 0xE9 announces three bytes, has one, and so counts as 8-bit text.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Definition files are UTF-8 or 8-bit text; the 8-bit bytes are taken as Latin-1.
std::string Utf8Text(const std::string& text) {
    // The decision covers the whole text: one byte that does not fit sends all of it through the
    // Latin-1 conversion.
    return IsUtf8(text) ? text : Utf8(text);
}

} // namespace

const char* GameCheckLevelName(GameCheckLevel level) {
    switch (level) {
    case GameCheckLevel::Error:
        return "error";
    case GameCheckLevel::Warning:
        return "warning";
    case GameCheckLevel::Note:
        // Leaves the switch instead of returning, so the function also has a result for a value
        // outside the enumeration.
        break;
    }
    return "note";
}

std::string AssumedRulesText(const TPlayerClassRules& rules) {
    const std::string start = "The model records no player class: checked with ";
    // Origin decides what can be named: derived rules are described by their slot numbers, others
    // by class and mesh.
    if (rules.Origin != RulesOrigin::Derived) {
        return start + "the rules of " + rules.ClassName + " (its mesh " + rules.MeshName +
               "). --class NAME checks with another class.";
    }
    return start + "rules derived from its sections (fixed slot " +
           std::to_string(rules.FixedSkin) + ", face slot " + std::to_string(rules.FaceSkin) +
           ", team slots " + std::to_string(rules.TeamSkin1) + " and " +
           std::to_string(rules.TeamSkin2) + "). --class NAME checks with a class of the game.";
}

void WriteGameCheckText(const GameCheckResult& result, const TPlayerClassRules& rules,
                        std::ostream& out) {
    out << "Skins listed for " << (rules.ClassName.empty() ? "the model" : rules.ClassName)
        << " (mesh " << rules.MeshName << "):\n";
    if (result.Skins.empty()) {
        out << "  (none)\n";
    }
    for (const GameSkin& skin : result.Skins) {
        out << "  " << Utf8Text(skin.Label) << " = " << skin.Value << "\n";
        for (const GameFace& face : skin.Faces) {
            out << "      face " << Utf8Text(face.Label) << " = " << face.Value << "\n";
        }
    }
    if (!result.Loads.empty()) {
        out << "\nLoads (slot=texture; missing: what is loaded instead):\n";
    }
    // Rows come grouped by skin, face and team.
    for (std::size_t i = 0; i < result.Loads.size();) {
        const GameLoad& first = result.Loads[i];
        std::string line = "  " + first.Skin + " | " + (first.Face.empty() ? "-" : first.Face) +
                           " | " + first.Team + ":";
        for (; i < result.Loads.size() && result.Loads[i].Skin == first.Skin &&
               result.Loads[i].Face == first.Face && result.Loads[i].Team == first.Team;
             ++i) {
            line += "  " + LoadText(result.Loads[i]);
        }
        out << line << "\n";
    }
    if (!result.Messages.empty()) {
        out << "\nMessages:\n";
    }
    for (const GameCheckMessage& message : result.Messages) {
        out << "  " << GameCheckLevelName(message.Level) << ": " << Utf8Text(message.Entry) << ": "
            << Utf8Text(message.Text) << "\n";
    }
    out << "\n" << GameCheckSummary(result, rules) << ".\n";
}

void WriteGameCheckJson(const GameCheckResult& result, std::ostream& out) {
    nlohmann::ordered_json json;
    auto& skins = json["Skins"] = nlohmann::ordered_json::array();
    for (const GameSkin& skin : result.Skins) {
        nlohmann::ordered_json faces = nlohmann::ordered_json::array();
        for (const GameFace& face : skin.Faces) {
            // Each inner pair begins with a string, so nlohmann builds an object from the list,
            // not an array of arrays.
            faces.push_back({{"Label", Utf8Text(face.Label)}, {"Value", Utf8Text(face.Value)}});
        }
        skins.push_back(
            {{"Label", Utf8Text(skin.Label)}, {"Value", Utf8Text(skin.Value)}, {"Faces", faces}});
    }
    // ordered_json keeps its members in a vector, so adding a key can move the earlier ones and
    // leave the reference skins dangling. Each array is therefore filled completely before the
    // next key is added; the same holds for loads and "Messages".
    auto& loads = json["Loads"] = nlohmann::ordered_json::array();
    for (const GameLoad& load : result.Loads) {
        loads.push_back({{"Skin", Utf8Text(load.Skin)},
                         {"Face", Utf8Text(load.Face)},
                         {"Team", load.Team},
                         {"Slot", load.Slot},
                         {"Texture", Utf8Text(load.Texture)},
                         {"Found", load.Found},
                         {"Fallback", Utf8Text(load.Fallback)}});
    }
    auto& messages = json["Messages"] = nlohmann::ordered_json::array();
    for (const GameCheckMessage& message : result.Messages) {
        messages.push_back({{"Level", GameCheckLevelName(message.Level)},
                            {"Entry", Utf8Text(message.Entry)},
                            {"Text", Utf8Text(message.Text)}});
    }
    // By default dump throws on a string that is not valid UTF-8, which is why names and message
    // texts go through Utf8Text first.
    out << json.dump(2) << "\n";
}

} // namespace pellisca::cli
