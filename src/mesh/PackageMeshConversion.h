#pragma once

// The model's mesh, read from its game package, as the preview's TObjeto3D.

#include "mesh/MeshGameFrame.h"
#include "mesh/TObjeto3D.h"
#include "platform/Prompt.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pellisca {

class TModelo;
class TUTObjectClassMesh;

// The package file of a model's mesh: "<package>.U" in the model's package
// folder (GetModelPackagePath), else in the home folder, any letter case.
// Nothing when neither exists or the name is no plain file name.
std::optional<std::filesystem::path> FindMeshPackage(const std::string& packageName, bool gameIsUT,
                                                     const std::filesystem::path& gameDir);

// Converts the mesh "<package>.<object>" named by model.Mesh into target.
// Every failure ("Mesh package not found", "Mesh not found in package",
// "Invalid Mesh", a damaged package or mesh) is shown as "ERROR" through the
// prompt; false then, with target empty. Sequences that run past the last
// frame are left out with a "WARNING".
bool ConvertPackageMesh(TObjeto3D& target, const TModelo& model,
                        const std::filesystem::path& gameDir, Prompt& prompt);

// Converts a mesh object that was read, mirrored as the mode says (the
// model's MirrorOfModel). Checks every index first (ValidateMeshIndices) and
// throws PelliscaError when one points outside its array; left-out sequences
// are reported as "WARNING" through the prompt.
void ConvertMeshObject(TObjeto3D& target, const TUTObjectClassMesh& mesh, TMeshMirror mirror,
                       Prompt& prompt);

// A mesh's texture slot as a material number: slots 0 to 127 keep their
// number, any other slot becomes -1 (drawn by no actor).
std::int8_t MaterialNumber(std::int32_t textureIndex);

} // namespace pellisca
