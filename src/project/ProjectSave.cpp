#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Paths.h"
#include "project/ProjectFile.h"
#include "project/ProjectOptionsFile.h"

namespace pellisca {

namespace {

std::string TextureSectionName(const std::string& code, int sectionNumber,
                               const std::string& caption) {
    return code + "#" + std::to_string(sectionNumber) + "#" + caption;
}

// A kept entry under the skin's current code: "<code>#<number>#<rest>".
std::string KeptSectionName(const std::string& code, const std::string& storedName) {
    std::size_t first = storedName.find('#');
    return code + storedName.substr(first == std::string::npos ? storedName.size() : first);
}

void WriteEntries(IniFile& ini, const std::string& name, const IniSection& kept) {
    for (const IniEntry& entry : kept.Entries) {
        if (!entry.Raw) {
            ini.WriteString(name, entry.Key, entry.Value);
        }
    }
}

void WriteTexture(IniFile& ini, const std::string& name, const TObjetoTextura& texture) {
    if (!texture.Identifier.empty()) {
        ini.WriteString(name, "Identifier", texture.Identifier);
    }
    if (!texture.Description.empty()) {
        ini.WriteString(name, "Description", texture.Description);
    }
    ini.WriteString(name, "Filename", ToStoredPath(texture.Filename));
}

void SaveTextureImage(TObjetoTextura& texture) {
    const pellisca::Bitmap& image = texture.Bitmap;
    BmpFormat format = image.BitsPerPixel() == 8 ? BmpFormat::Indexed8 : BmpFormat::Rgb24;
    SaveBmpFile(texture.Filename, image, format);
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
        if (prompt.Ask("Saving...", question)) {
            SaveTextureImage(node.Texture());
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
        case NodeLevel::Texture:
            WriteTexture(ini,
                         TextureSectionName(code, node.Section()->SectionNumber(), node.Caption()),
                         node.Texture());
            break;
        case NodeLevel::Section:
            for (const IniSection& kept : node.KeptEntries()) {
                const std::string name = KeptSectionName(code, kept.Name);
                if (!ini.HasSection(name)) {
                    WriteEntries(ini, name, kept);
                }
            }
            break;
        case NodeLevel::Project:
            break;
        }
    });
    for (const IniSection& kept : project.KeptSections) {
        if (!ini.HasSection(kept.Name)) {
            WriteEntries(ini, kept.Name, kept);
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

void SaveIfModified(Project& project, Prompt& prompt, Settings* settings) {
    if (project.Modified) {
        SaveProject(project, prompt, true, settings);
    }
}

} // namespace pellisca
