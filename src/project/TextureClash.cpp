/*
 * Decides whether a texture about to join a section would get a package name already in use. The
 * name is worked out with GetTextureName and compared with the name worked out afresh for each
 * texture in the tree, so other skins and sections count too.
 */
#include "project/TextureClash.h"

#include "platform/Strings.h"
#include "project/TextureNaming.h"

namespace pellisca {

namespace {

std::string SectionPlace(const ProjectNode& section) {
    const ProjectNode* skin = section.Skin();
    return (skin ? skin->Caption() + "." : std::string()) + section.Caption();
}

} // namespace

std::string NameClashMessage(const std::string& firstPlace, const std::string& secondPlace,
                             const std::string& packageName) {
    return "The textures " + firstPlace + " and " + secondPlace + " both get the package name \"" +
           packageName +
           "\": the game would find only one of them. Change one of the textures or the "
           "model's naming formats.";
}

std::string NewTextureClash(const Project& project, const ProjectNode& section,
                            const std::string& identifier, const std::string& description) {
    const TModelo& model = project.Model();
    // The section must lie under a skin and carry a number the model has, since GetTextureName
    // throws for an unknown one.
    const std::string name = GetTextureName(model, section.Skin()->SkinCode(),
                                            std::to_string(section.SectionNumber()), identifier);
    std::string clash;
    ForEachNode(project.Root(), [&](const ProjectNode& node) {
        // The callback has no way to end the walk, so once a clash is found the remaining nodes
        // are passed over and the first match is the one reported.
        if (!clash.empty() || node.Level() != NodeLevel::Texture) {
            return;
        }
        const std::string taken = GetTextureName(model, node.Skin()->SkinCode(),
                                                 std::to_string(node.Section()->SectionNumber()),
                                                 node.Texture().Identifier);
        // Different identifiers can meet here: under "%SKIN%%SECTION%%FIRSTFOUR%" the faces
        // "malcolm" and "malc" both end in "malc".
        if (SameText(taken, name)) {
            clash = NameClashMessage(
                SectionPlace(*node.Section()) + "." + node.Caption(),
                SectionPlace(section) + "." + NodeCaption(description, identifier), name);
        }
    });
    return clash;
}

} // namespace pellisca
