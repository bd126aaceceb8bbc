#pragma once

#include "mesh/TObjeto3D.h"
#include "modelcompiler/MaterialsList.h"
#include "modelcompiler/ModelClassRules.h"
#include "modelcompiler/ModelExtensionWriter.h"

namespace pellisca {

// btn_Compilar for an external model file: status text "Compiling", then
// "Adjusting materials" in the list's order (not for Painter3D, whose
// materials are its quadrants), "Creating mesh file" (every frame, see
// ExternalMeshFile.h), then the writer with no face or team slots and no
// team format, placing the model by frame DefaultFrame. input names the
// file's kind, base name, display name (edMenuName2) and compression, and the
// player class when the model is made for one (UseClassForModelFile); the
// ending is the caller's (FinishModelCompile).
ModelExtensionResult CompileExternalModel(TObjeto3D& objeto, const TMaterialsList& list,
                                          ModelExtensionInput input, Prompt& prompt);

// The model is made for that class: its sections follow the class, the model
// records it, and its prefix is the class's mesh name (the game lists skins
// by the mesh's name).
void UseClassForModelFile(ModelExtensionInput& input, const ModelFileClass& chosen);

} // namespace pellisca
