#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/WaitScope.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileCheck.h"
#include "project/ProjectOptionsFile.h"
#include "project/TextureNaming.h"

#include <system_error>

namespace pellisca {

namespace {

void AddGroups(Project& project, const IniFile& ini) {
    const IniSection* groups = ini.FindSection("Groups");
    if (!groups) {
        return;
    }
    for (const IniEntry& entry : groups->Entries) {
        if (entry.Raw) {
            continue;
        }
        const std::string caption = NodeCaption(entry.Value, entry.Key);
        bool present = false;
        for (const auto& skin : project.Root().Children()) {
            present = present || skin->Caption() == caption;
        }
        if (!present) {
            project.AddSkin(entry.Key, entry.Value);
        }
    }
}

// The section node a texture entry belongs to, or nullptr when the tree has
// no place for it.
ProjectNode* PlaceOf(Project& project, const IniFile& ini, const std::string& sectionName) {
    const std::string code = GetField(sectionName, '#', 0);
    int number = 0;
    if (!TryParseInt(GetField(sectionName, '#', 1), number)) {
        return nullptr;
    }
    const int partIndex = project.Model().IndexOfSection(number);
    if (partIndex < 0) {
        return nullptr;
    }
    const IniSection* groups = ini.FindSection("Groups");
    auto description = groups ? groups->Find(code) : std::nullopt;
    if (!description) {
        return nullptr;
    }
    const std::string caption = NodeCaption(*description, code);
    for (const auto& skin : project.Root().Children()) {
        if (skin->Caption() == caption) {
            // By number, not by name: part names need not be unique.
            return skin->FindSection(number);
        }
    }
    return nullptr;
}

bool FileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

void AddTexture(ProjectNode& section, const IniSection& entry, Prompt& prompt) {
    const std::filesystem::path file = ResolveStoredPath(Trim(entry.Value("Filename")));
    if (!FileExists(file)) {
        section.KeptEntries().push_back(entry);
        return;
    }
    const std::string identifier = entry.Value("Identifier");
    std::string description = entry.Value("Description");
    if (description.find('<') == std::string::npos) {
        description = LabelOfIdentifier(identifier) + description;
    }
    try {
        section.AddTexture(CreateTexture(identifier, description, file, section.Part()));
    } catch (const std::exception& error) {
        section.KeptEntries().push_back(entry);
        prompt.Message("ERROR",
                       "The texture file \"" + file.string() + "\" cannot be read: " + error.what(),
                       MessageKind::Error);
    }
}

} // namespace

std::unique_ptr<Project> LoadProject(const std::filesystem::path& file, const ModelCatalog& catalog,
                                     Prompt& prompt, ProjectRefresh* refresh) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw PelliscaError("The project file \"" + file.string() + "\" does not exist.");
    }
    const ProjectFileContents contents = ReadProjectFileContents(file);
    const IniFile& ini = contents.Ini;

    std::unique_ptr<Project> project;
    {
        WaitScope wait(prompt, "Loading project " + file.filename().string() + "...", true);
        // ReadProjectFileContents made sure the Model key is there.
        const TModelo* model = FindModelByPrefix(catalog, ini.ReadString("General", "Model", ""));
        if (!model) {
            prompt.Message("ERROR", "The model data of the project is not installed!",
                           MessageKind::Error);
            return nullptr;
        }
        project = std::make_unique<Project>(*model, file);
        project->SetRefresh(refresh);
        project->Options = ReadProjectOptions(ini);
        if (project->Model().HasMasked) {
            project->Options.ReducePalettes = 0;
        }
        AddGroups(*project, ini);
        std::size_t entries = 0;
        for (const IniSection& section : ini.Sections()) {
            entries += section.Name.find('#') != std::string::npos ? 1 : 0;
        }
        std::size_t done = 0;
        for (const IniSection& section : ini.Sections()) {
            if (section.Name.find('#') == std::string::npos) {
                continue;
            }
            prompt.SetProgress(static_cast<int>(100 * done++ / entries));
            ProjectNode* place = PlaceOf(*project, ini, section.Name);
            if (!place) {
                project->KeptSections.push_back(section);
                continue;
            }
            AddTexture(*place, section, prompt);
            prompt.ProcessEvents();
        }
        prompt.SetProgress(100);
        project->Sort();
    }
    if (contents.Incomplete) {
        prompt.Message("WARNING",
                       "The project file \"" + file.string() +
                           "\" breaks off in the middle: it is incomplete. What it holds was "
                           "loaded.",
                       MessageKind::Warning);
    }
    project->Refresh().TexturesChanged(*project);
    project->Modified = false;
    project->Refresh().ModelChanged(*project);
    return project;
}

} // namespace pellisca
