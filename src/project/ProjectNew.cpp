/*
 * Creates empty projects: the overload taking a prefix finds the model in the catalog and hands
 * over to the one taking a model, which checks the file name and builds the project. Either
 * refusal shows a message and returns null.
 */
#include "project/ProjectNew.h"

#include "platform/Strings.h"
#include "project/ProjectFileName.h"

namespace pellisca {

const TModelo* FindModelByPrefix(const ModelCatalog& catalog, const std::string& prefix) {
    const TModelo* found = nullptr;
    for (const auto& model : catalog) {
        if (model && SameText(model->Prefix, prefix)) {
            // No early exit, so a later entry with the same prefix replaces an earlier one; null
            // catalog entries are skipped.
            found = model.get();
        }
    }
    return found;
}

std::unique_ptr<Project> NewProject(const std::filesystem::path& file, const TModelo& model,
                                    Prompt& prompt, ProjectRefresh* refresh) {
    // Checked before anything is built, so a refused name leaves the refresh untold.
    if (auto refusal = CheckProjectFileName(file, model.Prefix)) {
        prompt.Message("Creating", *refusal, MessageKind::Error);
        return nullptr;
    }
    auto project = std::make_unique<Project>(model, file);
    project->SetRefresh(refresh);
    project->Modified = false;
    // Goes through Refresh() rather than the parameter, which may be null. The tree holds just the
    // root at this point, without skins.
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
