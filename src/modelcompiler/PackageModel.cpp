/*
 * Loads the mesh a scanned entry points to and fills the model the compiler works on. The entry's
 * reference is followed to the package that holds the object: the scanned one, the one the
 * reference belongs to, or another named by an import row. The object is then found there by name
 * and class, converted, and given materials, information lines and sequences. A package opened on
 * the way is owned by the location record, so the mesh may be used only while that record lives.
 */
#include "modelcompiler/PackageModel.h"

#include "mesh/PackageMeshConversion.h"
#include "modelcompiler/ModelPackageOpen.h"
#include "modelcompiler/PackageMaterials.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/PackageStreamGuard.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <memory>

namespace pellisca {

namespace {

// A comparison that fails, for instance on a missing file, counts as different instead of throwing
// a filesystem error; OpenOther then reports the missing package.
bool SamePackageFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// The package the mesh lives in and its class and object name.
struct MeshLocation {
    // Points at the scanned package, which the caller keeps open, or at the one in Owned.
    TUTPackage* Package = nullptr;
    std::unique_ptr<TUTPackage> Owned;
    std::string ClassName;
    std::string ObjectName;
};

std::unique_ptr<TUTPackage> OpenOther(const std::filesystem::path& file, const TUTPackage& like) {
    if (!std::filesystem::is_regular_file(file)) {
        throw PelliscaError(std::string(kMeshObjectNotFoundText) +
                            "\nMesh package not found: " + file.string());
    }
    return OpenModelPackage(file, {}, &like);
}

MeshLocation Locate(TUTPackage& scanned, const TMeshItem& entry) {
    MeshLocation where;
    TUTPackage* tables = &scanned;
    if (!entry.ReferencePackage.empty() &&
        !SamePackageFile(entry.ReferencePackage, scanned.GetFileName())) {
        where.Owned = OpenOther(entry.ReferencePackage, scanned);
        tables = where.Owned.get();
    }
    // The number indexes the tables of the package the reference was found in, so it must be
    // resolved there, even when that is not the scanned package.
    const std::int32_t ref = entry.MeshReference;
    if (IsImportRef(ref)) {
        const TUTImportTableObjectData* row = tables->GetImport(ImportIndexOfRef(ref));
        if (row == nullptr) {
            throw PelliscaError(kInvalidMeshObjectText);
        }
        where.ClassName = row->GetClassName();
        where.ObjectName = row->GetObjectName();
        const std::string path = row->GetPackagePath();
        // The text before the first dot names the package: "Pkg.Group.Mesh" gives "Pkg", and a
        // path without a dot is taken whole. It becomes a file name beside the referring package,
        // so separators and colons, which could lead out of that folder, are refused.
        const std::string packageName = path.substr(0, path.find('.'));
        if (packageName.empty() || packageName == "." || packageName == ".." ||
            packageName.find_first_of("/\\:") != std::string::npos) {
            throw PelliscaError(kInvalidMeshObjectText);
        }
        const std::filesystem::path file =
            tables->GetFileName().parent_path() /
            (packageName + tables->GetFileName().extension().string());
        // Kept in a local first: moving it into Owned destroys a package opened above, and with it
        // tables and row, which must not be used afterwards. The class and object names are
        // already copied.
        auto other = OpenOther(FindExistingPath(file).value_or(file), scanned);
        where.Owned = std::move(other);
        where.Package = where.Owned.get();
    } else {
        // A reference that is neither import nor export leaves row null and is refused like a
        // missing row.
        const TUTExportTableObjectData* row =
            IsExportRef(ref) ? tables->GetExport(ExportIndexOfRef(ref)) : nullptr;
        if (row == nullptr) {
            throw PelliscaError(kInvalidMeshObjectText);
        }
        where.ClassName = row->GetClassName();
        where.ObjectName = row->GetObjectName();
        where.Package = tables;
    }
    if (!EndsWithText(where.ClassName, "mesh")) {
        throw PelliscaError(kInvalidMeshObjectText);
    }
    return where;
}

PackageMeshKind KindOf(const TUTObjectClassMesh& mesh) {
    // The skeletal test comes first, since the LodMesh cast would also accept a skeletal mesh
    // derived from that class.
    if (dynamic_cast<const TUTObjectClassSkeletalMesh*>(&mesh) != nullptr) {
        return PackageMeshKind::SkeletalMesh;
    }
    if (dynamic_cast<const TUTObjectClassLodMesh*>(&mesh) != nullptr) {
        return PackageMeshKind::LodMesh;
    }
    return PackageMeshKind::Mesh;
}

void FillInformation(TPackageModel& model, const TUTObjectClassMesh& mesh,
                     const std::vector<std::string>& notes) {
    switch (model.Kind) {
    case PackageMeshKind::LodMesh:
        model.Information.push_back("Unreal LodMesh model");
        model.Information.push_back("Faces = " + std::to_string(mesh.FaceCount()));
        break;
    case PackageMeshKind::SkeletalMesh:
        model.Information.push_back("Unreal SkeletalMesh model");
        model.Information.push_back("Faces = " + std::to_string(mesh.FaceCount()));
        break;
    case PackageMeshKind::Mesh:
        model.Information.push_back("Unreal Mesh model");
        model.Information.push_back("Triangles = " + std::to_string(mesh.Tris.size()));
        break;
    }
    model.Information.push_back("Frames    = " + std::to_string(model.Objeto.Frames.size()));
    model.Information.push_back(AdvancedModelSupportLine(model.Ams.Status));
    model.Information.insert(model.Information.end(), notes.begin(), notes.end());
}

// Runs after the conversion, because the "<All Frames>" entry takes its length from the frame
// count. That entry goes only into the window's list; Objeto.Sequences stays empty.
void FillSequences(TPackageModel& model) {
    model.Sequences = model.Objeto.Sequences;
    if (model.Sequences.empty()) {
        model.Sequences.push_back(
            {"<All Frames>", 0, static_cast<std::int32_t>(model.Objeto.Frames.size()), 20});
    }
    model.SelectedSequence = 0;
    for (std::size_t i = 0; i < model.Sequences.size(); ++i) {
        if (SameText(model.Sequences[i].Name, "breath1")) {
            model.SelectedSequence = static_cast<int>(i);
            break;
        }
    }
}

} // namespace

TPackageModel LoadPackageModel(TUTPackage& scannedPackage, const TMeshItem& entry, Prompt& prompt) {
    TPackageModel model;
    model.Entry = entry;
    model.PackageFile = scannedPackage.GetFileName();
    MeshLocation where = Locate(scannedPackage, entry);
    // Searched by name and class, because an import's number says nothing about the object's place
    // in the other package's export table.
    const int index = where.Package->FindExport(where.ObjectName, where.ClassName);
    if (index < 0) {
        throw PelliscaError(kMeshObjectNotFoundText);
    }
    auto* mesh = dynamic_cast<TUTObjectClassMesh*>(&where.Package->GetExport(index)->GetObject());
    if (mesh == nullptr) {
        throw PelliscaError(kInvalidMeshObjectText);
    }
    model.PackageName = where.Package->GetFileName().stem().string();
    model.MeshName = mesh->GetObjectName();
    model.Ams = FindAdvancedModelSupport(scannedPackage);
    // Both guards are declared after where, so they are destroyed before a package it owns.
    PackageStreamGuard stream(*where.Package);
    ObjectReadGuard read(*mesh);
    model.Kind = KindOf(*mesh);
    model.GameFrame = GameFrameOf(*mesh);
    ConvertMeshObject(model.Objeto, *mesh, TMeshMirror::GameView, prompt);
    PackageMaterials materials = PackageMeshMaterials(*mesh);
    model.Objeto.MaterialNames = std::move(materials.Names);
    // Prints the kind, the support status and the frame count, so all three must be set by now.
    FillInformation(model, *mesh, materials.Notes);
    FillSequences(model);
    return model;
}

TPackageModel LoadPackageModel(const std::filesystem::path& packageFile, const TMeshItem& entry,
                               Prompt& prompt) {
    const auto package = OpenModelPackage(packageFile, {});
    return LoadPackageModel(*package, entry, prompt);
}

} // namespace pellisca
