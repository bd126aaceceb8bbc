#pragma once

#include "modelcompiler/MaterialsList.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "preview/TObjeto3D.h"

namespace pellisca {

// btn_Compilar for an external model file: status text "Compiling", then
// "Adjusting materials" in the list's order (not for Painter3D, whose
// materials are its quadrants), "Creating mesh file" (every frame, see
// ExternalMeshFile.h), then the writer with no face or team slots and no
// team format, placing the model by frame DefaultFrame. input names the
// file's kind, base name, display name (edMenuName2) and compression; the
// ending is the caller's (FinishModelCompile).
ModelExtensionResult CompileExternalModel(TObjeto3D& objeto, const TMaterialsList& list,
                                          ModelExtensionInput input, Prompt& prompt);

} // namespace pellisca
