/*
 * Flattens a parsed mesh or animation object into plain data, resolving names and object
 * references through the object's package. The runtime type decides how much is filled: the fields
 * common to meshes come first, then casts add what the LodMesh and SkeletalMesh readers hold,
 * while an animation supplies its sequences only. The result owns its strings and lists.
 */
#include "packagelib/MeshSummary.h"

#include "packagelib/TUTObjectClassAnimation.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTPackage.h"

namespace pellisca {

namespace {

std::vector<TMeshAnimSeqSummary> SummarizeSeqs(const TUTPackage& package,
                                               const std::vector<TUT_Struct_AnimSeq>& seqs) {
    std::vector<TMeshAnimSeqSummary> out;
    out.reserve(seqs.size());
    for (const auto& seq : seqs) {
        out.push_back({package.GetName(seq.Name), package.GetName(seq.Group), seq.StartFrame,
                       seq.NumFrames, seq.Rate});
    }
    return out;
}

TMeshSummary SummarizeMesh(const TUTObjectClassMesh& mesh) {
    const TUTPackage& package = mesh.GetPackage();
    TMeshSummary summary;
    summary.FrameVerts = mesh.FrameVerts;
    summary.AnimFrames = mesh.AnimFrames;
    summary.VertCount = mesh.VertCount();
    summary.TriCount = mesh.TriCount();
    summary.FaceCount = mesh.FaceCount();
    summary.WedgeCount = mesh.WedgeCount();
    summary.MaterialCount = mesh.MaterialCount();
    summary.TextureRefCount = mesh.TextureRefCount();
    for (const std::int32_t ref : mesh.Textures) {
        // Reference 0 is not looked up; it and an empty path both become "None". An entry is added
        // for every slot, so a material's TextureIndex still points at the right position in
        // TextureRefs.
        const std::string path = ref == 0 ? std::string() : package.GetObjectPath(-1, ref);
        summary.TextureRefs.push_back(path.empty() ? "None" : path);
    }
    // This cast and the next are separate tests, so an object that passes both gets both parts.
    // For a mesh that is not a LodMesh, Materials stays empty.
    if (const auto* lod = dynamic_cast<const TUTObjectClassLodMesh*>(&mesh)) {
        for (const auto& material : lod->Materials) {
            summary.Materials.push_back({material.PolyFlags, material.TextureIndex});
        }
    }
    if (const auto* skeletal = dynamic_cast<const TUTObjectClassSkeletalMesh*>(&mesh)) {
        summary.PointCount = skeletal->PointCount();
    }
    summary.AnimSeqs = SummarizeSeqs(package, mesh.AnimSeqs);
    return summary;
}

} // namespace

std::optional<TMeshSummary> GetMeshSummary(const TUTObject& object) {
    // Tested before the type, so even a mesh gives no summary until it has been parsed.
    if (!object.IsParsed()) {
        return std::nullopt;
    }
    if (const auto* mesh = dynamic_cast<const TUTObjectClassMesh*>(&object)) {
        return SummarizeMesh(*mesh);
    }
    if (const auto* animation = dynamic_cast<const TUTObjectClassAnimation*>(&object)) {
        // The counts keep their default 0 here; the number of sequences is the size of AnimSeqs.
        TMeshSummary summary;
        summary.AnimSeqs = SummarizeSeqs(object.GetPackage(), animation->AnimSeqs);
        return summary;
    }
    return std::nullopt;
}

} // namespace pellisca
