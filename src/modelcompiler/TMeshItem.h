#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pellisca {

// One entry of the model compiler's model list (mesh_list): a player class
// with its mesh, or (without .int files) a mesh export of the package.
struct TMeshItem {
    std::string Caption;   // the .int's Description, MenuName, the class's or the mesh's name
    std::string ClassName; // the player class; empty for a bare mesh export
    // Object reference of the mesh in ReferencePackage's tables: r > 0 is
    // export r-1, r < 0 import -r-1. ReferencePackage is the scanned package,
    // or the package of the super class the Mesh default was inherited from.
    std::int32_t MeshReference = 0;
    std::filesystem::path ReferencePackage;
    std::string MeshClass; // "Mesh", "LodMesh" or "SkeletalMesh" as stored
    std::string MeshName;  // the mesh's object name, the model's base name
    std::int32_t FaceSlot = 0;
    std::int32_t FixedSkin = -1; // kept, not used
    std::int32_t TeamSlot1 = 1;
    std::int32_t TeamSlot2 = 2;
    std::string TeamFormat;           // TeamSkin
    std::optional<bool> MultiSkinned; // bIsMultiSkinned; empty when no class stores it
    std::string DefaultSkin;          // DefaultSkinName, with DefaultPackage in front when bare
    std::string DefaultFace;          // DefaultFace
};

} // namespace pellisca
