/*
 * Gathers what a project still lacks as lines of text and lets the user decide whether to go on.
 * The tree overload of IncompleteProjectLines compares the textures in each section with the needs
 * flagged on its model part; the project overload starts from those lines and adds key colour,
 * naming and game check lines. CheckProjectComplete hands either list to AskToContinue, which asks
 * only when there is something to tell. Nothing here changes the project.
 */
#include "project/Completeness.h"

#include "imaging/MaskedPalette.h"
#include "platform/Strings.h"
#include "project/ProjectGameCheck.h"
#include "project/SkinNameRules.h"
#include "project/TextureNaming.h"

#include <array>

namespace pellisca {

namespace {

// Which kinds of texture a section holds, filled by Mark. The two arrays are indexed by the team
// digit, 0 to 3.
struct SectionContents {
    bool Default = false;
    bool Face = false;
    std::array<bool, 4> Team{};
    std::array<bool, 4> TeamFace{};
};

// Sorts one texture by its identifier: "" is the default, "t_2" sets Team[2], "t_2bob" sets
// TeamFace[2], and anything else is a face. "t_7" also counts as a face, because 7 is no team
// digit.
void Mark(SectionContents& contents, const std::string& id) {
    // The length test has to come first: it keeps id[2] from being read in a shorter identifier
    // such as "t_".
    bool teamDigit = id.size() >= 3 && StartsWithText(id, "t_") && id[2] >= '0' && id[2] <= '3';
    if (id.empty()) {
        contents.Default = true;
    } else if (teamDigit && id.size() == 3) {
        contents.Team[static_cast<std::size_t>(id[2] - '0')] = true;
    } else if (teamDigit) {
        contents.TeamFace[static_cast<std::size_t>(id[2] - '0')] = true;
    } else {
        contents.Face = true;
    }
}

SectionContents Classify(const ProjectNode& section) {
    SectionContents contents;
    // A texture whose file is missing counts as there: it is reported as
    // missing, not as lacking.
    for (const auto& child : section.Children()) {
        if (child->Level() == NodeLevel::Texture) {
            Mark(contents, child->Texture().Identifier);
        }
    }
    return contents;
}

bool All(const std::array<bool, 4>& present) {
    return present[0] && present[1] && present[2] && present[3];
}

// The lines are joined without a separator, so each has to bring its own line end. An empty list
// returns true without a question.
bool AskToContinue(const std::vector<std::string>& lines, Prompt& prompt) {
    if (lines.empty()) {
        return true;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    text += "\r\nDo you want to continue?";
    return prompt.Ask("Error, project is incomplete!", text);
}

} // namespace

std::string MissingFileText(const TObjetoTextura& texture) {
    return "the image file " + texture.Filename.string() + " is missing";
}

// Reads the skin and section of each missing texture without a null test, so such a texture has to
// sit inside both.
std::vector<std::string> MissingTextureLines(const ProjectNode& root) {
    std::vector<std::string> lines;
    ForEachNode(root, [&](const ProjectNode& node) {
        if (node.Level() == NodeLevel::Texture && node.Texture().Missing) {
            lines.push_back(node.Skin()->Caption() + "." + node.Section()->Caption() + "." +
                            node.Caption() + " : " + MissingFileText(node.Texture()));
        }
    });
    return lines;
}

std::vector<std::string> IncompleteProjectLines(const ProjectNode& root) {
    std::vector<std::string> lines;
    int skins = 0;
    // The caption of the skin visited last. This relies on the walk reaching a skin before its
    // sections; otherwise a section would be listed under the wrong skin.
    std::string skinCaption;
    ForEachNode(root, [&](const ProjectNode& node) {
        if (node.Level() == NodeLevel::Skin) {
            ++skins;
            skinCaption = node.Caption();
            return;
        }
        if (node.Level() != NodeLevel::Section) {
            return;
        }
        const std::string front = skinCaption + "." + node.Caption();
        bool hasTextures = false;
        for (const auto& child : node.Children()) {
            if (child->Level() != NodeLevel::Texture) {
                continue;
            }
            hasTextures = true;
            if (child->Texture().Missing) {
                lines.push_back(front + "." + child->Caption() + " : " +
                                MissingFileText(child->Texture()) + "\r\n");
            }
        }
        if (!hasTextures) {
            // One line is enough for an empty section: returning here keeps it from also being
            // listed for each need its part has.
            lines.push_back(front + " does not have enough textures.\r\n");
            return;
        }
        const TModeloPart& part = node.Part();
        SectionContents contents = Classify(node);
        // The four needs are tested independently, so one section can give several lines.
        if (part.Has(SectionFlag::DefaultNeed) && !contents.Default) {
            lines.push_back(front + " needs a default texture.\r\n");
        }
        if (part.Has(SectionFlag::FaceNeed) && !contents.Face) {
            lines.push_back(front + " needs a face texture.\r\n");
        }
        // One line stands for the whole set: with "t_0", "t_1" and "t_3" present, Team[2] stays
        // false and the line appears without naming the team.
        if (part.Has(SectionFlag::TeamNeed) && !All(contents.Team)) {
            lines.push_back(front + " needs all default team textures.\r\n");
        }
        if (part.Has(SectionFlag::TeamFaceNeed) && !All(contents.TeamFace)) {
            lines.push_back(front + " needs all team textures with face.\r\n");
        }
    });
    // Counted during the walk, so a tree without skins gives a line instead of passing as
    // complete.
    if (skins == 0) {
        lines.push_back("There isn't any skins in the project.\r\n");
    }
    return lines;
}

// The level is tested before the texture is read, so any node of the walk can be passed in. Images
// that are IsMaskedPaletted are left out, and so is a bitmap without pixels, which would otherwise
// be reported for a colour it had no chance to hold.
bool LacksKeyColour(const ProjectNode& texture, Rgb key) {
    const ProjectNode* section = texture.Section();
    return texture.Level() == NodeLevel::Texture && section != nullptr &&
           section->Part().Has(SectionFlag::Masked) && !texture.Texture().IsMaskedPaletted() &&
           !texture.Texture().Bitmap.Pixels().empty() &&
           !HasKeyColour(texture.Texture().Bitmap, key);
}

std::string NoKeyColourText(Rgb key) {
    return "the masked section's image has no pixel of the key colour (" + std::to_string(key.R) +
           ", " + std::to_string(key.G) + ", " + std::to_string(key.B) +
           "): nothing of it will be see-through.";
}

std::vector<std::string> IncompleteProjectLines(const Project& project) {
    std::vector<std::string> lines = IncompleteProjectLines(project.Root());
    // A second walk, so these lines follow all the tree's lines instead of mixing with them.
    ForEachNode(project.Root(), [&](const ProjectNode& node) {
        if (LacksKeyColour(node, project.Options.MaskColor)) {
            lines.push_back(node.Skin()->Caption() + "." + node.Section()->Caption() + "." +
                            node.Caption() + ": " + NoKeyColourText(project.Options.MaskColor) +
                            "\r\n");
        }
    });
    std::vector<std::string> rules = SkinNameRuleLines(project);
    // The naming lines say in the tree's words what the game check would
    // report of the same names; the check speaks when they are silent.
    if (rules.empty()) {
        // Only naming lines hold the game check back; missing textures or key colours found above
        // do not.
        rules = GameCheckErrorLines(project);
    }
    for (std::string& line : rules) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// Judges the tree alone: key colour, skin names and the game check need the project and are not
// looked at here.
bool CheckProjectComplete(const ProjectNode& root, Prompt& prompt) {
    return AskToContinue(IncompleteProjectLines(root), prompt);
}

// The form RunCompile uses. A false result ends the compile as Declined before anything is built.
bool CheckProjectComplete(const Project& project, Prompt& prompt) {
    return AskToContinue(IncompleteProjectLines(project), prompt);
}

} // namespace pellisca
