#pragma once

// The model information step of the model compiler: the chosen entry's mesh
// read from its package (or, for an import, from the package it lives in),
// with its information lines, sequences and advanced model support.

#include "mesh/MeshGameFrame.h"
#include "mesh/TObjeto3D.h"
#include "modelcompiler/AdvancedModelSupport.h"
#include "modelcompiler/TMeshItem.h"
#include "platform/Prompt.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {

class TUTPackage;

inline constexpr const char* kInvalidMeshObjectText = "Invalid Mesh/LodMesh/SkeletalMesh object";
inline constexpr const char* kMeshObjectNotFoundText =
    "Mesh/LodMesh/SkeletalMesh object not found.";

enum class PackageMeshKind { Mesh, LodMesh, SkeletalMesh };

struct TPackageModel {
    TMeshItem Entry;
    std::filesystem::path PackageFile; // the scanned package
    std::string PackageName;           // the mesh's package file name without extension
    std::string MeshName;              // the mesh's object name
    PackageMeshKind Kind = PackageMeshKind::Mesh;
    // How the game stands the mesh (its RotOrigin and Scale).
    TMeshGameFrame GameFrame;
    // Every frame as the preview shows it without Mirror X (the game's view),
    // corners in the preview's winding; material
    // numbers are texture slots; MaterialNames one entry per counted slot
    // with its kind as tag (PackageMeshMaterials).
    TObjeto3D Objeto;
    // The window's sequence list (animseq_lm): the mesh's sequences, or
    // "<All Frames>" (frame 0, all frames, rate 20) when it has none.
    std::vector<TObjeto3DSequence> Sequences;
    int SelectedSequence = 0;             // "Breath1" (any case), else 0
    std::vector<std::string> Information; // information_lm
    AdvancedModelSupport Ams;
};

// Reads the mesh of entry (an item of ScanPackage(...).Entries for
// packageFile). Throws PelliscaError with kInvalidMeshObjectText when the
// reference names no mesh class, kMeshObjectNotFoundText when the mesh is
// not in its package, or the library's message when reading fails.
// Sequences that run past the last frame are reported as "WARNING".
TPackageModel LoadPackageModel(const std::filesystem::path& packageFile, const TMeshItem& entry,
                               Prompt& prompt);
// The same with the scanned package already open (its advanced model
// support is looked up there).
TPackageModel LoadPackageModel(TUTPackage& scannedPackage, const TMeshItem& entry, Prompt& prompt);

} // namespace pellisca
