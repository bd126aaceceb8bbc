#include "modelcompiler/ExternalModelCompile.h"

#include "modelcompiler/AdjustMaterials.h"

namespace pellisca {

void UseClassForModelFile(ModelExtensionInput& input, const ModelFileClass& chosen) {
    input.ClassRules = chosen.Rules;
    input.PlayerClass = chosen.Record;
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
    return WriteModelExtension(objeto, input, prompt);
}

} // namespace pellisca
