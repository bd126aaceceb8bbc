/*
 * Loads the mesh that belongs to a model file and turns it into the preview's mesh. The bytes come
 * from the packed model or from disk, are opened as a package in memory, and the first mesh export
 * found goes through ConvertMeshObject. Unscale then undoes the Origin and Scale of the mesh,
 * which has to follow the conversion because it works on the converted, already mirrored vertices.
 * Errors travel as exceptions up to ConvertFile3DMesh, which shows them through the prompt.
 */
#include "mesh/File3DMesh.h"

#include "mesh/MeshGameFrame.h"
#include "mesh/PackageMeshConversion.h"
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

#include <exception>
#include <filesystem>

namespace pellisca {

namespace {

// The largest mesh file read: far above the preview's own bound on frames.
constexpr std::uint64_t MaxMeshFileBytes = 256u << 20;

// Class names tried in order when looking for the mesh export.
constexpr const char* kMeshClasses[] = {"lodmesh", "mesh", "skeletalmesh"};

// Takes the first export of each class name in turn; one whose object is no TUTObjectClassMesh is
// passed over for the next class name. The reference is obtained through the package, so the
// package must stay alive while it is used.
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

// (stored - Origin) * Scale, with the origin mirrored as the conversion
// mirrored the vertices (our mesh files turn no axis, so the mirror is along
// one axis and the scale applies axis by axis).
void Unscale(TObjeto3D& target, const TUTObjectClassMesh& mesh, TMeshMirror mirror) {
    const TUTVector scale = mesh.Scale;
    const TUTVector stored = mesh.Origin;
    // Scale 1 and Origin 0 would change nothing, so the walk over the frames is skipped.
    if (scale.X == 1.0f && scale.Y == 1.0f && scale.Z == 1.0f && stored.X == 0.0f &&
        stored.Y == 0.0f && stored.Z == 0.0f) {
        return;
    }
    // A mirrored vertex minus the mirrored origin equals the mirror of their difference. With
    // NegatedX, stored x 10, origin 2 and scale 0.5, this gives (-10 - -2) * 0.5 = -4, the mirror
    // of 4.
    const TObjeto3DVertex origin =
        MirrorVertex({stored.X, stored.Y, stored.Z}, mirror, GameFrameOf(mesh).Right);
    for (TObjeto3DFrame& frame : target.Frames) {
        for (TObjeto3DVertex& v : frame) {
            v = {(v.x - origin.x) * scale.X, (v.y - origin.y) * scale.Y,
                 (v.z - origin.z) * scale.Z};
        }
    }
}

} // namespace

std::vector<std::uint8_t> ReadFile3DBytes(const TModelo& model) {
    if (model.File3D.empty()) {
        throw PelliscaError("The model names no mesh file");
    }
    const std::filesystem::path file = ResolveStoredPath(model.File3D);
    const std::filesystem::path modelFile = ResolveStoredPath(GetField(model.Location, '|', 0));
    if (IsPackedModelFileName(modelFile)) {
        // Only the file name of File3D is looked up in the archive; its folder part plays no role
        // there.
        if (auto bytes =
                ZipArchive::ReadEntry(modelFile, file.filename().string(), MaxMeshFileBytes)) {
            return std::move(*bytes);
        }
    }
    const auto found = FindExistingPath(file);
    // The error_code overload makes a failed file query count as not found instead of throwing a
    // filesystem error.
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
    std::vector<std::uint8_t> bytes = ReadFile3DBytes(model);
    const std::filesystem::path file = ResolveStoredPath(model.File3D);
    // The bytes are read before this block, so errors from ReadFile3DBytes do not get the file
    // name put in front a second time.
    try {
        TUTPackage package;
        package.FollowImports = false;
        package.LoadFromMemory(file, std::move(bytes));
        TUTObjectClassMesh& mesh = FirstMesh(package);
        // Both guards are declared after the package and so are destroyed before it; keep this
        // order.
        PackageStreamGuard stream(package);
        ObjectReadGuard read(mesh);
        const TMeshMirror mirror = MirrorOfModel(model.MirrorX, model.GameHanded);
        ConvertMeshObject(target, mesh, mirror, prompt);
        Unscale(target, mesh, mirror);
    } catch (const std::exception& e) {
        // The conversion may already have filled frames or sequences when a later step throws.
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
