/*
 * Loads the mesh file a model names and converts it into a TObjeto3D. The bytes come from the
 * packed model's archive or from disk, are parsed in memory as a package, and the mesh found there
 * is converted and then moved and scaled by its own origin and scale. ReadFile3DMesh reports
 * failure by exception, ConvertFile3DMesh by a message and false; either way the target ends up
 * empty, not half filled.
 */
#include "preview/File3DMesh.h"

#include "models/ModelFiles.h"
#include "models/TModelo.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/PackageStreamGuard.h"
#include "packagelib/TUTObjectClassMesh.h"
#include "packagelib/TUTPackage.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/ZipArchive.h"
#include "preview/PackageMeshConversion.h"

#include <exception>
#include <filesystem>

namespace pellisca {

namespace {

// The largest mesh file read: far above the preview's own bound on frames.
constexpr std::uint64_t MaxMeshFileBytes = 256u << 20;

// Class names tried in order when looking for the mesh export.
constexpr const char* kMeshClasses[] = {"lodmesh", "mesh", "skeletalmesh"};

// The order of kMeshClasses decides, not the order of the exports. An object that is not a
// TUTObjectClassMesh is passed over for the next class name. The returned reference belongs to the
// package, which must outlive it.
TUTObjectClassMesh& FirstMesh(TUTPackage& package) {
    for (const char* className : kMeshClasses) {
        const int index = package.FindObject(kTableExports, kMatchClassName, 0, {}, className);
        if (index >= 0) {
            if (auto* mesh =
                    dynamic_cast<TUTObjectClassMesh*>(&package.GetExport(index)->GetObject())) {
                return *mesh;
            }
        }
    }
    throw PelliscaError("the package holds no mesh");
}

// (stored - Origin) * Scale, with x mirrored as the conversion mirrored it.
void Unscale(TObjeto3D& target, const TUTObjectClassMesh& mesh, bool mirrorX) {
    const TUTVector scale = mesh.Scale;
    const TUTVector origin = mesh.Origin;
    // Scale 1 and origin 0 would leave every vertex as it is, so the walk over all frames is
    // skipped.
    if (scale.X == 1.0f && scale.Y == 1.0f && scale.Z == 1.0f && origin.X == 0.0f &&
        origin.Y == 0.0f && origin.Z == 0.0f) {
        return;
    }
    // Mirrored vertices need a mirrored origin. With origin 4 and scale 0.5, a stored x of 10
    // gives (10 - 4) * 0.5 = 3; mirrored, it gives (-10 + 4) * 0.5 = -3.
    const float originX = mirrorX ? -origin.X : origin.X;
    for (TObjeto3DFrame& frame : target.Frames) {
        for (TObjeto3DVertex& v : frame) {
            v = {(v.x - originX) * scale.X, (v.y - origin.Y) * scale.Y, (v.z - origin.Z) * scale.Z};
        }
    }
}

} // namespace

std::vector<std::uint8_t> ReadFile3DBytes(const TModelo& model) {
    if (model.File3D.empty()) {
        throw PelliscaError("The model names no mesh file");
    }
    const std::filesystem::path file = ResolveStoredPath(model.File3D);
    // Location holds fields separated by '|', the first of which is the model file.
    const std::filesystem::path modelFile = ResolveStoredPath(GetField(model.Location, '|', 0));
    // The archive is searched by file name alone, without the folder in File3D. When it has no
    // such entry, the search goes on to the disk.
    if (IsPackedModelFileName(modelFile)) {
        if (auto bytes =
                ZipArchive::ReadEntry(modelFile, file.filename().string(), MaxMeshFileBytes)) {
            return std::move(*bytes);
        }
    }
    const auto found = FindExistingPath(file);
    // With an error_code, is_regular_file returns false instead of throwing, so a file system
    // error ends in the message below.
    std::error_code error;
    if (!found || !std::filesystem::is_regular_file(*found, error)) {
        throw PelliscaError("Mesh file " + file.filename().string() + " not found" +
                            (IsPackedModelFileName(modelFile)
                                 ? " in " + modelFile.filename().string() + " nor beside it"
                                 : " beside " + modelFile.filename().string()));
    }
    return ReadFileBytes(*found, MaxMeshFileBytes);
}

void ReadFile3DMesh(TObjeto3D& target, const TModelo& model, Prompt& prompt) {
    target.Clear();
    // Stays outside the try block, because the errors thrown there for a missing name or file need
    // no file name put before them.
    std::vector<std::uint8_t> bytes = ReadFile3DBytes(model);
    const std::filesystem::path file = ResolveStoredPath(model.File3D);
    try {
        TUTPackage package;
        package.FollowImports = false;
        package.LoadFromMemory(file, std::move(bytes));
        TUTObjectClassMesh& mesh = FirstMesh(package);
        // Both guards are declared after the package and so are released before it. They last
        // until Unscale is done, which still reads the mesh's Scale and Origin.
        PackageStreamGuard stream(package);
        ObjectReadGuard read(mesh);
        ConvertMeshObject(target, mesh, model.MirrorX, prompt);
        Unscale(target, mesh, model.MirrorX);
    } catch (const std::exception& e) {
        target.Clear();
        throw PelliscaError(file.filename().string() + ": " + e.what());
    }
}

bool ConvertFile3DMesh(TObjeto3D& target, const TModelo& model, Prompt& prompt) {
    try {
        ReadFile3DMesh(target, model, prompt);
        return true;
    } catch (const std::exception& e) {
        target.Clear();
        prompt.Message("ERROR", e.what(), MessageKind::Error);
        return false;
    }
}

} // namespace pellisca
