#include "models/ModelCatalog.h"

#include "models/ModelFileReader.h"
#include "models/ModelFiles.h"
#include "models/ModelUpdate.h"
#include "platform/Error.h"
#include "platform/Paths.h"

namespace pellisca {

namespace {

std::vector<std::filesystem::path> CatalogFiles(const std::filesystem::path& home) {
    std::vector<std::filesystem::path> files;
    FindModelFiles(home, false, files);
    auto custom = home / "CustomModels";
    if (auto found = FindExistingPath(custom)) {
        custom = *found;
    }
    FindModelFiles(custom, true, files);
    return files;
}

// The error of a model file, named once: a wire bitmap's error names its
// archive already.
PelliscaError InModelFile(const std::filesystem::path& file, const std::exception& e) {
    const std::string name = ToStoredPath(file) + ": ";
    const std::string text = e.what();
    return PelliscaError(text.starts_with(name) ? text : name + text);
}

} // namespace

void LoadModelCatalog(std::vector<std::unique_ptr<TModelo>>& models, TModelo& currentModel,
                      const ModelCatalogOptions& options) {
    // Locations are stored relative to the home folder and resolved against it.
    if (!options.Home.empty() && HomeFolder::Get() != options.Home) {
        HomeFolder::Set(options.Home);
    }
    const std::string prefix = currentModel.Prefix;
    // The working model may still point at an entry about to go.
    currentModel.Source = nullptr;
    models.clear();

    for (const auto& file : CatalogFiles(HomeFolder::Get())) {
        auto ini = ReadModelFileIni(file);
        if (!ini) {
            continue;
        }
        std::unique_ptr<TModelo> model;
        try {
            model = ReadModel(*ini, file);
        } catch (const std::exception& e) {
            throw InModelFile(file, e);
        }
        // A plain file holding no model is left alone by the update switch
        // too: it may be any other INI file, and packing it would hide it.
        if (!model) {
            continue;
        }
        if (options.UpdateModelFiles && !IsPackedModelFileName(file)) {
            try {
                UpdatePlainModelFile(file, *ini, *model);
            } catch (const std::exception& e) {
                models.push_back(std::move(model));
                throw InModelFile(file, e);
            }
        }
        models.push_back(std::move(model));
    }

    if (!prefix.empty()) {
        for (const auto& model : models) {
            if (model->Prefix == prefix) {
                currentModel.Assign(*model);
            }
        }
    }
}

} // namespace pellisca
