#pragma once

// A model file compiled as make-model compiles it: information, frame 0, the
// materials in their offered order, the writer into home's CustomModels.

#include "modelcompiler/ExternalModel.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/MaterialsList.h"
#include "platform/Prompt.h"

#include <filesystem>

namespace pellisca::bench {

inline ModelExtensionResult CompileModelFile(const std::filesystem::path& file,
                                             const std::filesystem::path& home, Prompt& prompt) {
    const ExternalModelInfo info = ReadExternalModelInformation(file, prompt);
    TObjeto3D objeto;
    ReadExternalMesh(info, 0, objeto, prompt);
    ModelExtensionInput input;
    input.Source = info.Kind;
    input.BaseName = ExternalModelBaseName(info);
    input.DisplayName = input.BaseName;
    input.Home = home;
    return CompileExternalModel(objeto, BuildMaterialsList(objeto), input, prompt);
}

} // namespace pellisca::bench
