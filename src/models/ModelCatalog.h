#pragma once

#include "models/TModelo.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace pellisca {

struct ModelCatalogOptions {
    std::filesystem::path Home;    // the home folder
    bool UpdateModelFiles = false; // the "/updateplke" switch
};

// Rebuilds the catalog (file order) and refreshes the working model from
// the entry with its prefix (the last such entry wins). Throws PelliscaError
// when a number cannot be converted or a packed wire bitmap is unreadable;
// the models read before that stay in the catalog.
void LoadModelCatalog(std::vector<std::unique_ptr<TModelo>>& models, TModelo& currentModel,
                      const ModelCatalogOptions& options);

} // namespace pellisca
