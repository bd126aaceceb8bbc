/*
 * Carries out the texture commands on a project's tree: adding, editing, locating, deleting and
 * importing. Where a command can refuse or a file can fail to load, that happens before the
 * texture concerned is touched; sorting and refreshing come last. New images for existing textures
 * go through GiveTextureImage, so that history, file name and flags stay in step. Import cuts a
 * file's name into skin code, section and identifier, and reports in an ImportSummary whose node
 * pointers refer to nodes the project owns.
 */
#include "project/TextureCommands.h"

#include "editor/TextureEditorHistory.h"
#include "platform/Strings.h"
#include "platform/WaitScope.h"
#include "project/Completeness.h"
#include "project/ImportNameRules.h"
#include "project/TextureClash.h"
#include "project/TextureNaming.h"

#include <optional>

namespace pellisca {

namespace {

// The texture takes the image read from file, as a reload from disk does:
// the image before is a step of the editor's history, so its steps still fit.
void GiveTextureImage(ProjectNode& node, const std::filesystem::path& file, TTextureImage image) {
    // The old bitmap is moved into the history, so Bitmap holds nothing usable until
    // SetTextureImage fills it. The push has to stay before that call, and callers must have read
    // the new image before they come here.
    TObjetoTextura& texture = node.Texture();
    if (texture.History) {
        texture.History->PushWhole(std::move(texture.Bitmap));
    }
    texture.Filename = file;
    SetTextureImage(texture, std::move(image), node.Section()->Part());
    texture.Modified = false;
}

// Sort comes first, so that whoever is told afterwards finds the nodes in their final order.
// Setting project.Modified is left to the callers, since EditTexture gets here even when nothing
// changed.
void TexturesEdited(Project& project) {
    project.Sort();
    project.Refresh().TexturesChanged(project);
    project.Refresh().PreviewListsChanged(project);
}

} // namespace

// The node joins the section only after CreateTexture has loaded the image, so neither a refusal
// nor a throw leaves a half-made texture in the tree.
ProjectNode* AddTexture(Project& project, ProjectNode& section, const TextureDialogState& dialog,
                        Prompt& prompt) {
    const ProjectNode& skin = *section.Skin();
    if (!ApplyFaceRules(project.Model(), skin, nullptr, {dialog.BitmapFile, dialog.Face}, prompt)) {
        return nullptr;
    }
    const std::string identifier = IdentifierFromDialog(dialog.Team, dialog.Face);
    const std::string description = DescriptionFromDialog(dialog.Team, dialog.Face);
    const std::string clash = NewTextureClash(project, section, identifier, description);
    if (!clash.empty()) {
        prompt.Message("ERROR", clash, MessageKind::Error);
        return nullptr;
    }
    auto texture = CreateTexture(identifier, description, std::filesystem::path(dialog.BitmapFile),
                                 section.Part());
    ProjectNode& node = section.AddTexture(std::move(texture));
    project.Modified = true;
    TexturesEdited(project);
    return &node;
}

bool EditTexture(Project& project, ProjectNode& textureNode, const TextureDialogState& dialog,
                 Prompt& prompt) {
    ProjectNode& skin = *textureNode.Skin();
    TObjetoTextura& edited = textureNode.Texture();
    if (!ApplyFaceRules(project.Model(), skin, &edited, {dialog.BitmapFile, dialog.Face}, prompt)) {
        return false;
    }
    const std::string identifier = IdentifierFromDialog(dialog.Team, dialog.Face);
    const std::string description = DescriptionFromDialog(dialog.Team, dialog.Face);
    // Another file: read before anything changes, so that a file the loader
    // refuses leaves the texture as it was.
    std::optional<TTextureImage> image;
    std::filesystem::path chosen = edited.Filename;
    // The file is read only when the field names another one. An empty field, the unchanged text,
    // or a relative path that resolves to Filename reads nothing, so unsaved painting in Bitmap is
    // kept.
    if (!dialog.BitmapFile.empty() && dialog.BitmapFile != edited.Filename.string() &&
        std::filesystem::absolute(dialog.BitmapFile) != edited.Filename) {
        chosen = std::filesystem::absolute(dialog.BitmapFile);
        image = ReadTextureImage(chosen, textureNode.Section()->Part());
    }
    // A copy, because the loop below overwrites edited.Identifier too: with a reference, nodes
    // visited after this one would be compared with the new identifier and be missed.
    const std::string oldIdentifier = edited.Identifier;
    if (image) {
        project.Modified = true;
        GiveTextureImage(textureNode, chosen, std::move(*image));
    }
    if (identifier != oldIdentifier) {
        project.Modified = true;
        ForEachNode(skin, [&](ProjectNode& node) {
            if (node.Level() == NodeLevel::Texture && node.Texture().Identifier == oldIdentifier) {
                node.Texture().Identifier = identifier;
                node.Texture().Description = description;
            }
        });
    }
    TexturesEdited(project);
    return true;
}

void LocateTexture(Project& project, ProjectNode& textureNode, const std::filesystem::path& file) {
    const std::filesystem::path located = std::filesystem::absolute(file);
    TTextureImage image = ReadTextureImage(located, textureNode.Section()->Part());
    GiveTextureImage(textureNode, located, std::move(image));
    project.Modified = true;
    TexturesEdited(project);
}

void DeleteTexture(Project& project, ProjectNode& textureNode) {
    // The node leaves the tree here, so textureNode must not be used below this line; the
    // refreshes need only the project. No sort is needed, as taking one node out does not disturb
    // the order of the others.
    textureNode.Parent()->RemoveChild(textureNode);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
    project.Refresh().TexturesChanged(project);
}

// Cuts the lower-cased stem at fixed positions: four characters of skin code, one of section, the
// rest identifier. "ABCD3T_1Face.bmp" gives "abcd", 3 and "t_1face", and the description is the
// label of team digit 1 followed by "face". "abcd" alone gives section 1, an empty identifier and
// the default label.
ImportedName ParseImportedName(const std::filesystem::path& file) {
    const std::string name = ToLower(file.stem().string());
    ImportedName imported;
    imported.SkinCode = name.substr(0, 4);
    if (name.size() > 4 && name[4] >= '0' && name[4] <= '9') {
        imported.SectionNumber = name[4] - '0';
    }
    imported.Identifier = name.size() > 5 ? name.substr(5) : std::string();
    const std::string& id = imported.Identifier;
    if (id.empty()) {
        imported.Description = std::string(DefaultLabel);
    } else if (id.compare(0, 2, "t_") == 0) {
        // The length tests keep id[2] and substr(3) within the string: "t_" alone has neither team
        // digit nor face and gets the default label.
        const TextureTeam team = id.size() > 2 ? TeamOfDigit(id[2]) : TextureTeam::None;
        imported.Description = LabelOfTeam(team) + (id.size() > 3 ? id.substr(3) : std::string());
    } else {
        imported.Description = std::string(DefaultLabel) + id;
    }
    return imported;
}

namespace {

// The texture of section with identifier, when there is one.
ProjectNode* TextureOfSection(const ProjectNode& section, const std::string& identifier) {
    for (const auto& child : section.Children()) {
        if (child->Level() == NodeLevel::Texture &&
            SameText(child->Texture().Identifier, identifier)) {
            return child.get();
        }
    }
    return nullptr;
}

const ProjectNode* FindSkin(const Project& project, const std::string& code) {
    for (const auto& skin : project.Root().Children()) {
        if (skin->SkinCode() == code) {
            return skin.get();
        }
    }
    return nullptr;
}

std::string TexturePlace(const ProjectNode& node) {
    return node.Skin()->Caption() + "." + node.Section()->Caption() + "." + node.Caption();
}

// The refusal of a file whose texture exists.
std::string ExistsMessage(const ProjectNode& node) {
    return node.Skin()->Caption() + "." + node.Section()->Caption() + " already has " +
           node.Caption() + ": import --replace replaces its image";
}

// Gives the texture the file's image; the texture keeps its identifier and
// section. Throws the loader's message when the file cannot be read, and
// nothing changes then.
void ReplaceTextureImage(ProjectNode& node, const std::filesystem::path& file) {
    // The image is read in full before GiveTextureImage is entered, which is why a loader error
    // leaves the node untouched.
    GiveTextureImage(node, file, ReadTextureImage(file, node.Section()->Part()));
}

// ImportTextures dereferences the section it looks up in the returned skin, so the sections have
// to be in place on return; a skin that exists goes through CompleteSections for this. FindSkin is
// the lookup that changes nothing.
ProjectNode& SkinForCode(Project& project, const std::string& code) {
    for (const auto& skin : project.Root().Children()) {
        if (skin->SkinCode() == code) {
            project.CompleteSections(*skin);
            return *skin;
        }
    }
    return project.AddSkin(code, code);
}

} // namespace

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// An image larger than its section is made smaller by the compile.
void NoteLargeImage(ImportSummary& summary, const ProjectNode& node) {
    const TModeloPart& part = node.Section()->Part();
    const Bitmap& image = node.Texture().Bitmap;
    // One side being larger is enough: 512x128 is noted for a 256x256 section, 256x256 is not. A
    // section without a positive width and height gets no note.
    if (part.Width > 0 && part.Height > 0 &&
        (image.Width() > part.Width || image.Height() > part.Height)) {
        summary.Notes.push_back(node.Texture().Filename.filename().string() + " (" +
                                SizeText(image.Width(), image.Height()) +
                                ") is larger than the section " + node.Section()->Caption() + " (" +
                                SizeText(part.Width, part.Height) +
                                "): it will be resized at compile.");
    }
}

// A masked section's true-colour image needs the key colour to show holes.
void NoteKeylessImage(ImportSummary& summary, const ProjectNode& node, Rgb key) {
    if (LacksKeyColour(node, key)) {
        summary.Notes.push_back(node.Texture().Filename.filename().string() + ": " +
                                NoKeyColourText(key));
    }
}

} // namespace

std::string ImportSummary::Text() const {
    // Two added, one replaced and one skipped read "Imported 3 of 4 files."; Notes do not count.
    // The lines below read the nodes through their pointers, so these must still exist when Text
    // is called.
    const std::size_t files = Added.size() + Replaced.size() + Skipped.size();
    std::string text = "Imported " + std::to_string(Added.size() + Replaced.size()) + " of " +
                       std::to_string(files) + (files == 1 ? " file." : " files.");
    for (const ProjectNode* node : Added) {
        text += "\n" + node->Texture().Filename.filename().string() + " -> " + TexturePlace(*node);
    }
    for (const ProjectNode* node : Replaced) {
        text += "\n" + node->Texture().Filename.filename().string() + " -> " + TexturePlace(*node) +
                " (image replaced)";
    }
    for (const ImportSkip& skip : Skipped) {
        text += "\nSkipped " + skip.File.filename().string() + ": " + skip.Reason;
    }
    for (const std::string& note : Notes) {
        text += "\n" + note;
    }
    return text;
}

ImportSummary ImportTextures(Project& project, const std::vector<std::filesystem::path>& files,
                             Prompt* progress, bool replace) {
    ImportSummary summary;
    if (files.empty()) {
        return summary;
    }
    // SkinForCode can add a skin for a file that is then skipped or fails to load. The count lets
    // finish see this as a change even when no texture was added or replaced.
    const std::size_t skinsBefore = project.Root().Children().size();
    // Runs on both ways out, so that textures added before an error are also sorted, shown and
    // marked as a change.
    const auto finish = [&] {
        if (!summary.Added.empty() || !summary.Replaced.empty() ||
            project.Root().Children().size() != skinsBefore) {
            project.Modified = true;
        }
        TexturesEdited(project);
    };
    std::optional<WaitScope> wait;
    if (progress) {
        wait.emplace(*progress, "Importing textures...", true);
    }
    try {
        int done = 0;
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            if (progress) {
                // done counts the files dealt with before this one: with three files the progress
                // goes 0, 33, 66.
                progress->SetProgress(done++ * 100 / static_cast<int>(files.size()));
                progress->ProcessEvents();
            }
            // Checked before SkinForCode, so that a refused name creates no skin.
            std::string refusal = ImportedNameRefusal(*file, project.Model());
            if (!refusal.empty()) {
                summary.Skipped.push_back({*file, std::move(refusal), false});
                continue;
            }
            const ImportedName name = ParseImportedName(*file);
            ProjectNode& skin = SkinForCode(project, name.SkinCode);
            ProjectNode* section = skin.FindSection(name.SectionNumber);
            // Has to come before NewTextureClash, which would find this same texture under the
            // package name and block a replacement. It also catches two files of one list with the
            // same name: the later in the list is added first, then the earlier is skipped or,
            // with replace, gives its image to the texture just added, which then stands in both
            // Added and Replaced.
            if (ProjectNode* existing = TextureOfSection(*section, name.Identifier)) {
                if (!replace) {
                    summary.Skipped.push_back({*file, ExistsMessage(*existing), true, true});
                    continue;
                }
                ReplaceTextureImage(*existing, std::filesystem::absolute(*file));
                summary.Replaced.push_back(existing);
                NoteLargeImage(summary, *existing);
                continue;
            }
            std::string clash =
                NewTextureClash(project, *section, name.Identifier, name.Description);
            if (!clash.empty()) {
                summary.Skipped.push_back({*file, std::move(clash), true});
                continue;
            }
            auto texture = CreateTexture(name.Identifier, name.Description,
                                         std::filesystem::absolute(*file), section->Part());
            summary.Added.push_back(&section->AddTexture(std::move(texture)));
            NoteLargeImage(summary, *summary.Added.back());
            NoteKeylessImage(summary, *summary.Added.back(), project.Options.MaskColor);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return summary;
}

// Uses the same order, name check and parsing as ImportTextures; the two must be kept in step for
// the list to match the import. It only reads: a skin the import would have to add holds nothing
// to replace and is passed over.
std::vector<std::string> TexturesToReplace(const Project& project,
                                           const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> places;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (!ImportedNameRefusal(*file, project.Model()).empty()) {
            continue;
        }
        const ImportedName name = ParseImportedName(*file);
        const ProjectNode* skin = FindSkin(project, name.SkinCode);
        if (!skin) {
            continue;
        }
        for (const auto& section : skin->Children()) {
            if (section->Level() != NodeLevel::Section ||
                section->SectionNumber() != name.SectionNumber) {
                continue;
            }
            if (const ProjectNode* existing = TextureOfSection(*section, name.Identifier)) {
                places.push_back(TexturePlace(*existing));
            }
        }
    }
    return places;
}

} // namespace pellisca
