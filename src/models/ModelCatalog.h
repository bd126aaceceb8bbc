#pragma once

#include "models/TModelo.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace pellisca {

// The installed models in file order.
using ModelCatalog = std::vector<std::unique_ptr<TModelo>>;

struct ModelCatalogOptions {
    std::filesystem::path Home;    // the home folder
    bool UpdateModelFiles = false; // the "/updateplke" switch
};

// Rebuilds the catalog (file order) and refreshes the working model from
// the entry with its prefix (the last such entry wins). Throws PelliscaError
// when a number cannot be converted or a packed wire bitmap is unreadable;
// the models read before that stay in the catalog.
void LoadModelCatalog(ModelCatalog& models, TModelo& currentModel,
                      const ModelCatalogOptions& options);

} // namespace pellisca
