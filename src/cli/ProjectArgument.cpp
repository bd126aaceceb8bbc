/*
 * Prepares what a project command needs: the catalog is loaded first, then the project is read
 * against it. A catalog error is only reported, so opening goes on with the models read so far.
 */
#include "cli/ProjectArgument.h"

#include "models/ModelCatalog.h"
#include "platform/Paths.h"
#include "project/ProjectLoad.h"

#include <ostream>

namespace pellisca::cli {

ModelCatalog LoadCatalogForProjects(std::ostream& err) {
    ModelCatalog catalog;
    TModelo current;
    try {
        LoadModelCatalog(catalog, current, {HomeFolder::Get(), false});
    } catch (const std::exception& e) {
        err << "pellisca-cli: " << e.what() << "\n";
    }
    return catalog;
}

std::filesystem::path ProjectFileArgument(const std::string& argument) {
    std::filesystem::path file = std::filesystem::absolute(argument);
    // "skin" gets ".plk" added, while "skin.v2" already has an extension and stays as it is.
    if (!file.has_extension()) {
        file += ".plk";
    }
    return file.lexically_normal();
}

int OpenedProject::Open(const std::string& argument, int threads) {
    const ModelCatalog catalog = LoadCatalogForProjects(err_);
    project_ = LoadProject(ProjectFileArgument(argument), catalog, prompt_, nullptr, threads);
    return project_ ? ExitSuccess : ExitFailed;
}

} // namespace pellisca::cli
