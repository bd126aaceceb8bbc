/*
 * Fills in the state of the texture dialog from a project node and turns the dialog's answers into
 * an identifier and a description. OpenTextureDialog takes from the section's flags which fields
 * are enabled, then has FillFaceList collect the faces, and only after that selects the texture's
 * own face, which it looks up in the filled list.
 */
#include "project/TextureCommands.h"
#include "project/TextureNaming.h"

#include <algorithm>

namespace pellisca {

namespace {

const ProjectNode& SectionOfDialog(const ProjectNode& node) {
    return node.Level() == NodeLevel::Texture ? *node.Parent() : node;
}

} // namespace

void FillFaceList(const Project& project, const ProjectNode& section, TextureDialogState& dialog) {
    if (!dialog.FaceEnabled) {
        return;
    }
    dialog.Faces.clear();
    if (const ProjectNode* skin = section.Skin()) {
        ForEachNode(*skin, [&](const ProjectNode& node) {
            if (node.Level() != NodeLevel::Texture) {
                return;
            }
            std::string face = node.Texture().FaceName();
            // Faces are compared exactly, so spellings that differ in letter case are listed
            // separately; a texture without a face adds nothing.
            if (!face.empty() &&
                std::find(dialog.Faces.begin(), dialog.Faces.end(), face) == dialog.Faces.end()) {
                dialog.Faces.push_back(face);
            }
        });
    }
    const std::string& recommended = project.Model().RecommendedFirstFace;
    // The hint is for a skin that has no face yet; in other cases one left by an earlier call is
    // cleared.
    if (dialog.Faces.empty() && !recommended.empty()) {
        dialog.FirstFaceHint =
            "(If you are going to add a face I recommend using the name \"" + recommended + "\")";
    } else {
        dialog.FirstFaceHint.reset();
    }
}

TextureDialogState OpenTextureDialog(const Project& project, const ProjectNode& node) {
    const bool isNew = node.Level() != NodeLevel::Texture;
    const ProjectNode& section = SectionOfDialog(node);
    const TModeloPart& part = section.Part();

    TextureDialogState dialog;
    dialog.Caption = isNew ? "New Texture" : "Edit Texture";
    dialog.Teams.emplace_back(DefaultLabel);
    dialog.TeamsEnabled = part.Has(SectionFlag::Team);
    if (dialog.TeamsEnabled) {
        for (std::string_view label : {BlueLabel, GoldLabel, GreenLabel, RedLabel}) {
            dialog.Teams.emplace_back(label);
        }
    }
    dialog.FaceEnabled = part.Has(SectionFlag::Face);
    FillFaceList(project, section, dialog);

    dialog.Team = std::string(DefaultLabel);
    if (!isNew) {
        const TObjetoTextura& texture = node.Texture();
        dialog.BitmapFile = texture.Filename.string();
        dialog.Team = LabelOfIdentifier(texture.Identifier);
        const std::string face = texture.FaceName();
        // The walk above covered this texture too, so its face is missing from the list only when
        // it is empty or the face box is disabled; Face then stays empty.
        if (std::find(dialog.Faces.begin(), dialog.Faces.end(), face) != dialog.Faces.end()) {
            dialog.Face = face;
        }
    }
    return dialog;
}

// BlueLabel with "My Face" gives "t_1myface", while the description keeps the face's blanks and
// capitals.
std::string IdentifierFromDialog(const std::string& team, const std::string& face) {
    return IdentifierPrefixOfLabel(team) + StripSpacesLower(face);
}

std::string DescriptionFromDialog(const std::string& team, const std::string& face) {
    return team + face;
}

} // namespace pellisca
