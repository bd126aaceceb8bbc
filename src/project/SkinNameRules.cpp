/*
 * Predicts from the project's names how the game will list its skins and returns a warning line
 * for each broken rule. SkinNameRuleLines stops at once for a model whose skins the game does not
 * list; otherwise it checks the package name and passes the skins in turn to SkinLines. There
 * SkinEntries replays the .int definition lines through one shared TIntFileBuilder, and the later
 * checks work on the names and descriptions that come out of it.
 */
#include "project/SkinNameRules.h"

#include "platform/Strings.h"
#include "project/CompileIntFile.h"
#include "project/CompilePackage.h"
#include "project/TextureNaming.h"

#include <exception>

namespace pellisca {

namespace {

// What the .int says of one texture.
struct IntEntry {
    // Points into the project tree, which must stay unchanged while the entries are in use.
    const ProjectNode* Node = nullptr;
    std::string Name;
    bool Described = false;
};

// The definition lines a skin's textures get, walked as the compile does.
std::vector<IntEntry> SkinEntries(const Project& project, const ProjectNode& skin,
                                  TIntFileBuilder& builder) {
    // The builder is shared by all skins of the project, so BeginSkin has to come before this
    // skin's textures are added.
    std::vector<IntEntry> entries;
    builder.BeginSkin(skin.SkinDescription());
    for (const auto& section : skin.Children()) {
        for (const auto& node : section->Children()) {
            if (node->Level() != NodeLevel::Texture) {
                continue;
            }
            const TObjetoTextura& texture = node->Texture();
            IntEntry entry;
            entry.Node = node.get();
            try {
                entry.Name =
                    GetTextureName(project.Model(), skin.SkinCode(),
                                   std::to_string(section->SectionNumber()), texture.Identifier);
            } catch (const std::exception&) {
                // Such a texture gets no entry at all, so the one after it may become the first
                // entry, where SkinLines looks for the skin's description.
                continue; // the compile reports a name it cannot form
            }
            const std::size_t before = builder.Lines().size();
            builder.AddTexture(entry.Name, texture.Identifier, texture.Description,
                               section->Part().Has(SectionFlag::NoINT));
            // A texture may add no line. Without the size check, back() would then show the line
            // of an earlier texture, or be called on an empty list.
            entry.Described = builder.Lines().size() > before &&
                              builder.Lines().back().find(",Description=\"") != std::string::npos;
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// A face entry: a face texture without team outside the talk texture.
bool IsFaceEntry(const ProjectNode& node) {
    const TextureVariant variant = ParseIdentifier(node.Texture().Identifier);
    return !IsTeam(variant.Team) && !variant.Face.empty() &&
           !node.Section()->Part().Has(SectionFlag::TalkTexture);
}

// The game looks for a face's portrait as the skin's base, "5" and the face
// name; a talk texture the model's naming format names otherwise is never
// shown.
void PortraitLines(const std::vector<IntEntry>& entries, const std::string& caption,
                   const std::string& code, std::vector<std::string>& lines) {
    for (const IntEntry& entry : entries) {
        const ProjectNode& node = *entry.Node;
        const TextureVariant variant = ParseIdentifier(node.Texture().Identifier);
        if (!node.Section()->Part().Has(SectionFlag::TalkTexture) || IsTeam(variant.Team) ||
            variant.Face.empty()) {
            continue;
        }
        // With the code "Abcd" and the face "Rex" the wanted name is "Abcd5Rex". A longer code is
        // cut to its first 4 characters; a shorter one is used whole.
        const std::string wanted = code.substr(0, 4) + "5" + variant.Face;
        if (!SameText(entry.Name, wanted)) {
            lines.push_back(caption + "." + node.Section()->Caption() + ": the portrait \"" +
                            entry.Name + "\" is not the name the game looks for (\"" + wanted +
                            "\"), so the face shows no portrait; the model's naming format "
                            "gives it another name.\r\n");
        }
    }
}

void SkinLines(const Project& project, const ProjectNode& skin, bool multiSkinned,
               TIntFileBuilder& builder, std::vector<std::string>& lines) {
    const std::string caption = skin.Caption();
    const std::string& code = skin.SkinCode();
    if (multiSkinned && code.size() != 4) {
        lines.push_back(caption + " has the skin code \"" + code +
                        "\": the game lists and loads a skin by the first 4 characters of its "
                        "texture names, so the code must have 4 characters.\r\n");
    }
    const std::vector<IntEntry> entries = SkinEntries(project, skin, builder);
    // The compile gives the skin's description to its first texture when that
    // is a default texture.
    const IntEntry* carrier = nullptr;
    // Only the first entry can be the carrier. If it has an identifier or got no description, a
    // described default texture further down does not take its place and is reported by the last
    // loop instead.
    if (!entries.empty() && entries.front().Described &&
        entries.front().Node->Texture().Identifier.empty()) {
        carrier = &entries.front();
    }
    // The check of the code's length stands above this return, so a skin without textures is still
    // told about its code.
    if (entries.empty()) {
        return; // the completeness lines say the sections lack textures
    }
    if (carrier == nullptr) {
        lines.push_back(caption +
                        ": no texture carries the skin's description in the .int, so the game "
                        "will not list the skin (make the skin's first texture a default "
                        "texture, in a section written to the .int).\r\n");
    } else if (multiSkinned && code.size() == 4 && carrier->Name.size() > 5) {
        lines.push_back(caption + ": the texture \"" + carrier->Name +
                        "\" carries the skin's description, but the game lists only names of at "
                        "most 5 characters as skins (the model's naming format makes it "
                        "longer).\r\n");
    }
    if (multiSkinned) {
        PortraitLines(entries, caption, code, lines);
    }
    for (const IntEntry& entry : entries) {
        // The carrier is recognised by its address within entries, so the loop must go by
        // reference and not over copies.
        if (!entry.Described || &entry == carrier) {
            continue;
        }
        const ProjectNode& node = *entry.Node;
        // Faces may have a description in a multi-skinned class. A talk texture does not count as
        // a face here, so a described portrait is reported.
        if (multiSkinned && IsFaceEntry(node)) {
            continue;
        }
        if (!multiSkinned && StartsWithText(entry.Name, "T_")) {
            continue;
        }
        // In a multi-skinned class the length decides: "Abcd2" with 5 characters is reported as a
        // skin, "Abcd2Rex" with 8 as a face. Otherwise it is called a skin whatever its length.
        const bool asSkin = !multiSkinned || entry.Name.size() <= 5;
        lines.push_back(caption + "." + node.Section()->Caption() + ": the texture \"" +
                        entry.Name + "\" has a description in the .int, so the game lists it as " +
                        (asSkin ? "a skin" : "a face") +
                        " of its own; remove its description.\r\n");
    }
}

} // namespace

bool GameListsSkinsOf(const TModelo& model) {
    if (!model.PlayerClass.Name.empty()) {
        return true;
    }
    const std::string package = model.Mesh.substr(0, model.Mesh.find('.'));
    for (const char* stock : {"Botpack", "UnrealShare", "UnrealI", "EpicCustomModels"}) {
        // The size comparison demands a dot after the package. "Botpack.Boss" gives "Botpack", 7
        // characters of 12, and counts; a bare "Botpack" is its own whole text and does not.
        if (SameText(package, stock) && package.size() < model.Mesh.size()) {
            return true;
        }
    }
    return false;
}

std::string GameMeshName(const TModelo& model) {
    if (!model.PlayerClass.Mesh.empty()) {
        return model.PlayerClass.Mesh;
    }
    // The last dot counts here, where GameListsSkinsOf cuts at the first: "A.B.C" gives "C". A
    // Mesh that ends in a dot leaves an empty name, and the prefix steps in.
    const std::string mesh = model.Mesh.substr(model.Mesh.rfind('.') + 1); // npos + 1 is 0
    return mesh.empty() ? model.Prefix : mesh;
}

std::vector<std::string> SkinNameRuleLines(const Project& project) {
    std::vector<std::string> lines;
    const TModelo& model = project.Model();
    if (!GameListsSkinsOf(model)) {
        return lines;
    }
    const std::string package = CompilePackageName(project.File());
    const std::string mesh = GameMeshName(model);
    if (!StartsWithText(package, mesh)) {
        lines.push_back("The package \"" + package + "\" does not begin with the mesh name \"" +
                        mesh +
                        "\": the game will not list its skins for this model (name the "
                        "project file for example \"" +
                        mesh + package + ".plk\").\r\n");
    }
    // A class without a recorded value is treated as multi-skinned, which turns on the checks of
    // code length and portraits.
    const bool multiSkinned = model.PlayerClass.MultiSkinned.value_or(true);
    TIntFileBuilder builder(package, project.Options.ReducedINT, model.AMS);
    for (const auto& skin : project.Root().Children()) {
        if (skin->Level() == NodeLevel::Skin) {
            SkinLines(project, *skin, multiSkinned, builder, lines);
        }
    }
    return lines;
}

} // namespace pellisca
