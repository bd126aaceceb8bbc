#pragma once

#include "models/ModelCatalog.h"
#include "platform/Prompt.h"
#include "project/PackagePlacement.h"
#include "project/Project.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pellisca {

// A project made from a compiled skin package.
struct PackageProjectRequest {
    std::filesystem::path ProjectFile;
    std::filesystem::path Package; // the .utx
    // The package's .int; empty: the one beside the package, else the one
    // in the game folder's System.
    std::filesystem::path IntFile;
    std::filesystem::path GameDir; // may be empty
    // The model's prefix; empty: the catalog's model whose mesh name the
    // package's name begins with (the game lists skins by that rule).
    std::string ModelPrefix;
};

struct PackageProjectResult {
    std::unique_ptr<Project> Opened; // null when the person declined
    std::filesystem::path IntFile;   // the .int read; empty without one
    std::vector<PackagePlacement> Placements;
    // Image files written, per texture in package order (empty for a texture
    // without pixels) and its compressed copy's.
    std::vector<std::filesystem::path> Images;
    std::vector<std::filesystem::path> CompressedImages;
    std::vector<std::string> Notes;
    // What the person reads: the model, the .int, the skins, what fits
    // nowhere and why.
    std::string Summary() const;
};

// The model a package is for: the catalog entry with the prefix when one is
// given (PelliscaError when it is not installed), else the one whose mesh
// name (the class's, else the prefix) begins the package's name, the longest
// such when several do. PelliscaError naming the models that could serve
// when none does.
const TModelo& ModelForPackage(const ModelCatalog& catalog, const std::string& packageName,
                               const std::string& prefix);

// Reads the package and its .int, writes mip 0 of every texture into the
// project's folder as an image named after the texture (an 8-bit BMP with
// its palette for P8, PNG otherwise; a compressed copy as "<name>_dxt1.png"
// beside it), and builds the tree from the names: the compile's naming read
// backwards (PlacePackageTextures). The project is saved. Image files that
// exist are replaced only after the person agrees (caption "Creating"); a
// project file name the prefix rule refuses is told through the prompt.
// Either way the result's project is then null and nothing is written.
// Throws PelliscaError, before anything is written, when the package or the
// .int cannot be read or no texture of the package carries pixels (a
// server's copy with the mips stripped).
PackageProjectResult NewProjectFromPackage(const PackageProjectRequest& request,
                                           const ModelCatalog& catalog, Prompt& prompt,
                                           ProjectRefresh* refresh = nullptr);

} // namespace pellisca
