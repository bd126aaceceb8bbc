#include "project/TextureCommands.h"

#include "platform/Strings.h"
#include "platform/WaitScope.h"
#include "project/Completeness.h"
#include "project/ImportNameRules.h"
#include "project/TextureClash.h"
#include "project/TextureNaming.h"

#include <optional>

namespace pellisca {

namespace {

void TexturesEdited(Project& project) {
    project.Sort();
    project.Refresh().TexturesChanged(project);
    project.Refresh().PreviewListsChanged(project);
}

} // namespace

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
    const std::string oldIdentifier = edited.Identifier;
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

void DeleteTexture(Project& project, ProjectNode& textureNode) {
    textureNode.Parent()->RemoveChild(textureNode);
    project.Modified = true;
    project.Refresh().PreviewListsChanged(project);
    project.Refresh().TexturesChanged(project);
}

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
        int team = id.size() > 2 && id[2] >= '0' && id[2] <= '9' ? id[2] - '0' : -1;
        imported.Description = LabelOfTeam(team) + (id.size() > 3 ? id.substr(3) : std::string());
    } else {
        imported.Description = std::string(DefaultLabel) + id;
    }
    return imported;
}

namespace {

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
    const std::size_t files = Added.size() + Skipped.size();
    std::string text = "Imported " + std::to_string(Added.size()) + " of " + std::to_string(files) +
                       (files == 1 ? " file." : " files.");
    for (const ProjectNode* node : Added) {
        text += "\n" + node->Texture().Filename.filename().string() + " -> " +
                node->Skin()->Caption() + "." + node->Section()->Caption() + "." + node->Caption();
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
                             Prompt* progress) {
    ImportSummary summary;
    if (files.empty()) {
        return summary;
    }
    project.Modified = true;
    std::optional<WaitScope> wait;
    if (progress) {
        wait.emplace(*progress, "Importing textures...", true);
    }
    try {
        int done = 0;
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            if (progress) {
                progress->SetProgress(done++ * 100 / static_cast<int>(files.size()));
                progress->ProcessEvents();
            }
            std::string refusal = ImportedNameRefusal(*file, project.Model());
            if (!refusal.empty()) {
                summary.Skipped.push_back({*file, std::move(refusal), false});
                continue;
            }
            const ImportedName name = ParseImportedName(*file);
            ProjectNode& skin = SkinForCode(project, name.SkinCode);
            ProjectNode* section = skin.FindSection(name.SectionNumber);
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
        TexturesEdited(project);
        throw;
    }
    TexturesEdited(project);
    return summary;
}

} // namespace pellisca
