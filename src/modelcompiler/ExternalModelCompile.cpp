/*
 * Compiles a loaded external mesh in a fixed order: materials are put in list order, the mesh file
 * is built from the adjusted mesh, and the extension writer then gets a reduced copy. The material
 * step changes the caller's objeto, while input is taken by value, so the fields reset here stay
 * local.
 */
#include "modelcompiler/ExternalModelCompile.h"

#include "modelcompiler/AdjustMaterials.h"
#include "modelcompiler/ExternalMeshFile.h"

#include <algorithm>

namespace pellisca {

void UseClassForModelFile(ModelExtensionInput& input, const ModelFileClass& chosen) {
    input.ClassRules = chosen.Rules;
    input.PlayerClass = chosen.Record;
    // A class without a mesh name leaves the caller's base name in force.
    if (!chosen.Rules.MeshName.empty()) {
        input.BaseName = chosen.Rules.MeshName;
    }
}

ModelExtensionResult CompileExternalModel(TObjeto3D& objeto, const TMaterialsList& list,
                                          ModelExtensionInput input, Prompt& prompt) {
    auto status = [&](const std::string& text) {
        if (input.Status) {
            input.Status(text);
        }
    };
    status("Compiling");
    if (input.Source != ModelSourceKind::Painter3D) {
        status("Adjusting materials");
        AdjustMaterials(objeto, list);
    }
    input.FaceSlot = -1;
    input.TeamSlot1 = -1;
    input.TeamSlot2 = -1;
    input.TeamFormat.clear();
    input.Ams = {};
    // A base name that cannot name files is the writer's to refuse.
    if (!input.BaseName.empty()) {
        status("Creating mesh file");
        input.MeshFile = BuildExternalMeshFile(objeto, input.BaseName);
    }
    // The chosen frame places the model: the model file's lines are made
    // from it alone.
    TObjeto3D chosen;
    chosen.TexCoords = objeto.TexCoords;
    chosen.Triangles = objeto.Triangles;
    chosen.MaterialNames = objeto.MaterialNames;
    if (!objeto.Frames.empty()) {
        // DefaultFrame is clamped to the stored frames: of 3 frames, -1 picks frame 0 and 7 picks
        // frame 2. A mesh without frames passes on none.
        const std::size_t frame = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(objeto.DefaultFrame, 0)), objeto.Frames.size() - 1);
        chosen.Frames.push_back(objeto.Frames[frame]);
    }
    return WriteModelExtension(chosen, input, prompt);
}

} // namespace pellisca
