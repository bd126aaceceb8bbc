#include "project/ProjectSave.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "project/ProjectEntries.h"
#include "project/ProjectOptionsFile.h"
#include "writers/TextureFileWriter.h"

namespace pellisca {

namespace {

void SaveTextureImage(TObjetoTextura& texture) {
    // In the file's own format: a .png or .pcx stays readable by other programs.
    WriteTextureFile(texture.Filename, texture.Bitmap);
    texture.Modified = false;
    // Our own write is no change from outside.
    texture.FileTime = ReadFileTime(texture.Filename);
}

// Offers every painted texture for saving.
void SaveModifiedTextures(Project& project, Prompt& prompt) {
    ForEachNode(project.Root(), [&](ProjectNode& node) {
        if (node.Level() != NodeLevel::Texture || !node.Texture().Modified) {
            return;
        }
        const std::string question = "Save modified texture " + node.Skin()->SkinDescription() +
                                     "/" + node.Section()->PartName() + "/" + node.Caption() + " ?";
        // Enter keeps the strokes.
        if (!prompt.AskDefaultYes("Saving...", question)) {
            return;
        }
        // One texture that cannot be written must not cost the project file;
        // it stays modified and is offered again at the next save.
        try {
            SaveTextureImage(node.Texture());
        } catch (const PelliscaError& error) {
            prompt.Message("ERROR", error.what(), MessageKind::Error);
        }
    });
}

} // namespace

std::string ProjectFileText(const Project& project) {
    IniFile ini;
    WriteProjectOptions(ini, project.Model().Prefix, project.Options);
    // "Groups" comes before the texture sections even when there is no skin.
    ini.WriteString("Groups", "_", "");
    ini.DeleteKey("Groups", "_");
    std::string code;
    ForEachNode(project.Root(), [&](const ProjectNode& node) {
        switch (node.Level()) {
        case NodeLevel::Skin:
            code = node.SkinCode();
            ini.WriteString("Groups", code, node.SkinDescription());
            break;
        case NodeLevel::Texture: {
            const IniSection entry = TextureEntry(code, node);
            WriteEntry(ini, entry.Name, entry);
        } break;
        case NodeLevel::Section:
            for (const IniSection& kept : node.KeptEntries()) {
                const std::string name = KeptEntryName(code, kept.Name);
                if (!ini.HasSection(name)) {
                    WriteEntry(ini, name, kept);
                }
            }
            break;
        case NodeLevel::Project:
            break;
        }
    });
    for (const IniSection& kept : project.KeptSections) {
        if (!ini.HasSection(kept.Name)) {
            WriteEntry(ini, kept.Name, kept);
        }
    }
    return ini.Text();
}

bool SaveProject(Project& project, Prompt& prompt, bool ask, Settings* settings) {
    if (ask && !prompt.Ask("Save Project", "Save the project?")) {
        return false;
    }
    SaveModifiedTextures(project, prompt);
    WriteFileAtomic(project.File(), ProjectFileText(project));
    project.Modified = false;
    if (settings) {
        settings->Recent().Add(project.File().string());
        settings->SaveRecent();
    }
    return true;
}

void SaveProjectAs(Project& project, const std::filesystem::path& file, Prompt& prompt,
                   Settings* settings) {
    const std::filesystem::path oldFile = project.File();
    const std::string oldCaption = project.Root().Caption();
    project.SetFile(file);
    project.Root().SetRootCaption(file.stem().string());
    try {
        SaveProject(project, prompt, false, settings);
    } catch (...) {
        // Nothing was written: the project still belongs to its old file.
        project.SetFile(oldFile);
        project.Root().SetRootCaption(oldCaption);
        throw;
    }
}

bool SaveIfModified(Project& project, Prompt& prompt, Settings* settings) {
    if (!project.Modified) {
        return true;
    }
    switch (prompt.AskYesNoCancel("Save Project", "Save the project?")) {
    case PromptAnswer::Yes:
        SaveProject(project, prompt, false, settings);
        return true;
    case PromptAnswer::No:
        return true;
    case PromptAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace pellisca
