#pragma once

#include "modelcompiler/ExternalModel.h"
#include "modelcompiler/MaterialsList.h"
#include "modelcompiler/PackageModel.h"
#include "modelcompiler/TMeshItem.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace pellisca::app {

// The status text after the overwrite question was declined.
inline constexpr const char* ModelFileKeptText = "The model file was kept: nothing was written.";

// "Unreal Engine Mesh": the scanned package, its entries in the order of the
// scan (mesh_list items carry their index) and the chosen entry's mesh.
struct PackageChoice {
    std::filesystem::path PackageFile;
    std::vector<TMeshItem> Items;
    std::optional<TPackageModel> Model;
};

// The player class choice that makes a model for no class.
inline constexpr const char* NoPlayerClassText = "(none: a section per material)";
// The last choice: the classes of a package, through its .int.
inline constexpr const char* PackageClassText = "A class of a package...";

// "External model file": the chosen file, and after the mesh step its
// materials list in the user's order.
struct ExternalChoice {
    std::optional<ExternalModelInfo> Info;
    bool MeshRead = false;
    TMaterialsList Materials;
};

} // namespace pellisca::app
