#pragma once

// The compile of a package mesh (btn_compile_lm): the model compiler's
// object made from the mesh read by LoadPackageModel, then the model
// extension writer.

#include "modelcompiler/ModelExtensionWriter.h"
#include "modelcompiler/PackageModel.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pellisca {

struct PackageCompileOptions {
    std::string DisplayName; // edMenuname; empty: the entry's caption
    bool MirrorX = false;    // cbMirrorX
    bool UseCompression = true;
    int Sequence = -1;          // index into TPackageModel::Sequences; -1: SelectedSequence
    int Frame = 0;              // frame number within the sequence
    std::filesystem::path Home; // holds CustomModels; empty: HomeFolder::Get()
};

// The object the writer gets. An animated model (not skeletal) keeps every
// frame and the mesh's sequences; a skeletal model gets the chosen frame
// only (the sequence's first frame + Frame, kept inside the mesh) and no
// sequences. Mirror X negates x and reverses every triangle's corners.
TObjeto3D PackageCompileObjeto(const TPackageModel& model, const PackageCompileOptions& options);

// The writer's input: the entry's face and team slots and team format, the
// mesh's package and object name, the advanced model support values.
ModelExtensionInput PackageCompileInput(const TPackageModel& model,
                                        const PackageCompileOptions& options);

// Status text "Compiling", then the writer (its overwrite question and
// status texts go through prompt). Reading the catalog again is the
// caller's part.
ModelExtensionResult CompilePackageModel(const TPackageModel& model,
                                         const PackageCompileOptions& options, Prompt& prompt);

// The model file an earlier compile left for base in home's CustomModels:
// "<base>.plkez" or "<base>.plke" (any letter case), or nothing.
std::optional<std::filesystem::path> ExistingModelFile(const std::filesystem::path& home,
                                                       const std::string& base);

} // namespace pellisca
