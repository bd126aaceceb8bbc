#include "platform/Strings.h"
#include "project/ProjectFile.h"

namespace pellisca {

const TModelo* FindModelByPrefix(const ModelCatalog& catalog, const std::string& prefix) {
    const TModelo* found = nullptr;
    for (const auto& model : catalog) {
        if (model && SameText(model->Prefix, prefix)) {
            found = model.get();
        }
    }
    return found;
}

std::optional<std::string> CheckProjectFileName(const std::filesystem::path& file,
                                                const std::string& prefix) {
    const std::string name = ToLower(file.stem().string());
    const std::string wanted = ToLower(prefix + "Skins");
    if (name == wanted) {
        return "Filename needs something more after the prefix. Will not create.";
    }
    if (name.compare(0, wanted.size(), wanted) != 0) {
        return "Filename prefix is incorrect. Will not create.";
    }
    return std::nullopt;
}

std::optional<std::string> SaveAsNameWarning(const std::filesystem::path& file,
                                             const std::string& prefix) {
    if (!CheckProjectFileName(file, prefix)) {
        return std::nullopt;
    }
    const std::string wanted = prefix + "Skins";
    return "The name \"" + file.stem().string() + "\" does not begin with \"" + wanted +
           "\" followed by more.\nThe skin package takes the project's name, and the game "
           "lists a skin package for this model only when its name begins with \"" +
           prefix + "\"; \"" + wanted +
           "\" alone is the game's own package.\n\nSave under this name anyway?";
}

std::unique_ptr<Project> NewProject(const std::filesystem::path& file, const TModelo& model,
                                    Prompt& prompt, ProjectRefresh* refresh) {
    if (auto refusal = CheckProjectFileName(file, model.Prefix)) {
        prompt.Message("Creating", *refusal, MessageKind::Error);
        return nullptr;
    }
    auto project = std::make_unique<Project>(model, file);
    project->SetRefresh(refresh);
    project->Modified = false;
    project->Refresh().ModelChanged(*project);
    return project;
}

std::unique_ptr<Project> NewProject(const std::filesystem::path& file, const std::string& prefix,
                                    const ModelCatalog& catalog, Prompt& prompt,
                                    ProjectRefresh* refresh) {
    const TModelo* model = FindModelByPrefix(catalog, prefix);
    if (!model) {
        prompt.Message("ERROR", "The model data of the project is not installed!",
                       MessageKind::Error);
        return nullptr;
    }
    return NewProject(file, *model, prompt, refresh);
}

} // namespace pellisca
