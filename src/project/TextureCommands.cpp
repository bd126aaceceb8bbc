#include "project/TextureCommands.h"

#include "platform/Strings.h"
#include "project/TextureNaming.h"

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
    auto texture = CreateTexture(IdentifierFromDialog(dialog.Team, dialog.Face),
                                 DescriptionFromDialog(dialog.Team, dialog.Face),
                                 std::filesystem::path(dialog.BitmapFile), section.Part());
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

std::vector<ProjectNode*> ImportTextures(Project& project,
                                         const std::vector<std::filesystem::path>& files) {
    std::vector<ProjectNode*> added;
    if (files.empty()) {
        return added;
    }
    project.Modified = true;
    try {
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            const ImportedName name = ParseImportedName(*file);
            if (project.Model().IndexOfSection(name.SectionNumber) < 0) {
                continue;
            }
            ProjectNode& skin = SkinForCode(project, name.SkinCode);
            ProjectNode* section = skin.FindSection(name.SectionNumber);
            auto texture = CreateTexture(name.Identifier, name.Description,
                                         std::filesystem::absolute(*file), section->Part());
            added.push_back(&section->AddTexture(std::move(texture)));
        }
    } catch (...) {
        TexturesEdited(project);
        throw;
    }
    TexturesEdited(project);
    return added;
}

} // namespace pellisca
