/*
 * Converts a mesh object from a game package into the frames, texture coordinates, triangles and
 * sequences of the preview. ConvertPackageMesh finds the package file and the export that the
 * model names, then hands the object to ConvertMeshObject, which can also be called with a mesh
 * from elsewhere. That function validates first, since the loops in ConvertWedges and ConvertTris
 * index arrays without checks. The chosen mirror affects both vertex positions and corner order,
 * so the two must change together.
 */
#include "mesh/PackageMeshConversion.h"

#include "mesh/MeshGameFrame.h"
#include "mesh/MeshValidation.h"
#include "models/ModelPackagePath.h"
#include "models/TModelo.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/PackageStreamGuard.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <cmath>
#include <exception>

namespace pellisca {

namespace {

// Class names tried in order when looking for the mesh export.
constexpr const char* kMeshClasses[] = {"skeletalmesh", "lodmesh", "mesh"};

// Whole frames per second, truncated toward zero; values no int holds give 0.
std::int32_t TruncateRate(float rate) {
    // Tested before the cast, because converting a float outside the range of the integer type is
    // undefined in C++. A rate of 29.97 gives 29, and NaN gives 0.
    if (!std::isfinite(rate) || std::abs(rate) >= 2147483648.0f) {
        return 0;
    }
    return static_cast<std::int32_t>(std::trunc(rate));
}

// A vertex as the preview draws it.
struct Mirroring {
    TMeshMirror Mode = TMeshMirror::GameView;
    TAxis3 Right{0.0f, 1.0f, 0.0f};
    TObjeto3DVertex operator()(float x, float y, float z) const {
        return MirrorVertex({x, y, z}, Mode, Right);
    }
    // Every mirror turns the faces inside out.
    bool Reverses() const { return Mode != TMeshMirror::AsStored; }
};

TObjeto3DTexCoord TexCoord(std::uint8_t u, std::uint8_t v) {
    // Maps bytes 0 to 255 onto 0 to 1 and flips v: (255, 0) becomes (1, 1), and v 255 becomes 0.
    return {static_cast<float>(u) / 255.0f, 1.0f - static_cast<float>(v) / 255.0f};
}

void ConvertSequences(TObjeto3D& target, const TUTObjectClassMesh& mesh, int frames,
                      Prompt& prompt) {
    std::vector<TObjeto3DSequence> leftOut;
    for (const TUT_Struct_AnimSeq& seq : mesh.AnimSeqs) {
        TObjeto3DSequence entry{mesh.GetPackage().GetName(seq.Name), seq.StartFrame, seq.NumFrames,
                                TruncateRate(seq.Rate)};
        // Sequences that reach outside the frames are gathered, so the user gets one warning for
        // the mesh rather than one per sequence.
        if (!SequenceFits(entry.FirstFrame, entry.FrameCount, frames)) {
            leftOut.push_back(std::move(entry));
            continue;
        }
        // Only a sequence that fits gets here, so DefaultFrame is a frame that exists. If several
        // match, the last one wins. The frame is read before entry is moved away below.
        if (SameText(entry.Name, "breath1")) {
            target.DefaultFrame = entry.FirstFrame;
        }
        target.Sequences.push_back(std::move(entry));
    }
    if (!leftOut.empty()) {
        prompt.Message("WARNING", SequencesLeftOutText(mesh.GetObjectName(), frames, leftOut),
                       MessageKind::Warning);
    }
}

// Level-of-detail and skeletal meshes: one vertex and one texture coordinate
// per wedge; a face's corners are its wedges.
template <class TSource>
void ConvertWedges(TObjeto3D& target, const TUTObjectClassLodMesh& mesh,
                   const std::vector<TSource>& source, const Mirroring& vertex, bool reverse) {
    // TSource is the element type of Points or Verts; the template only needs its X, Y and Z. Each
    // frame gets one vertex per wedge, even where wedges share a source vertex, so one index
    // serves for both position and texture coordinate.
    const std::size_t wedges = mesh.Wedges.size();
    for (std::size_t f = 0; f < target.Frames.size(); ++f) {
        TObjeto3DFrame& frame = target.Frames[f];
        frame.resize(wedges);
        // Validated: every index lies inside source.
        const std::int64_t base = std::int64_t{mesh.SpecialVerts} +
                                  static_cast<std::int64_t>(f) * std::int64_t{mesh.FrameVerts};
        for (std::size_t w = 0; w < wedges; ++w) {
            // With SpecialVerts 10 and FrameVerts 100, a wedge naming vertex 5 reads element 10 +
            // 200 + 5 = 215 in frame 2.
            const TSource& v = source[static_cast<std::size_t>(base + mesh.Wedges[w].VertexIndex)];
            frame[w] = vertex(v.X, v.Y, v.Z);
        }
    }
    target.TexCoords.reserve(wedges);
    for (const TMeshWedge& wedge : mesh.Wedges) {
        target.TexCoords.push_back(TexCoord(wedge.U, wedge.V));
    }
    target.Triangles.reserve(mesh.Faces.size());
    for (const TMeshFace& face : mesh.Faces) {
        TObjeto3DTriangle tri;
        for (int c = 0; c < 3; ++c) {
            // The cast loses nothing, as validation allows at most 65536 wedges. Reversing takes
            // corners 2, 1, 0, which flips the side the triangle faces.
            const auto wedge = static_cast<std::uint16_t>(face.WedgeIndex[reverse ? 2 - c : c]);
            tri.Vertex[c] = wedge;
            tri.TexCoord[c] = wedge;
        }
        // A face names an entry of Materials, and that entry names the texture, so the face's own
        // index is not the material number.
        tri.Material = MaterialNumber(
            mesh.Materials[static_cast<std::size_t>(face.MaterialIndex)].TextureIndex);
        target.Triangles.push_back(tri);
    }
}

// Plain meshes: the frame's vertices as they are; three texture coordinates
// of its own per triangle.
void ConvertTris(TObjeto3D& target, const TUTObjectClassMesh& mesh, const Mirroring& vertex) {
    // Validation has refused a negative FrameVerts, which would turn into a huge size here.
    const auto frameVerts = static_cast<std::size_t>(mesh.FrameVerts);
    for (std::size_t f = 0; f < target.Frames.size(); ++f) {
        TObjeto3DFrame& frame = target.Frames[f];
        frame.resize(frameVerts);
        // The frames lie one after another in Verts: with 100 vertices per frame, frame 2 starts
        // at element 200.
        const TMeshVertex* block = mesh.Verts.data() + f * frameVerts;
        for (std::size_t i = 0; i < frameVerts; ++i) {
            frame[i] = vertex(block[i].X, block[i].Y, block[i].Z);
        }
    }
    target.TexCoords.reserve(mesh.Tris.size() * 3);
    target.Triangles.reserve(mesh.Tris.size());
    for (const TMeshTri& source : mesh.Tris) {
        TObjeto3DTriangle tri;
        for (int c = 0; c < 3; ++c) {
            // Vertex and UV are taken from the same source corner, so the texture stays in place
            // when the winding is reversed.
            const int corner = vertex.Reverses() ? 2 - c : c;
            tri.Vertex[c] = static_cast<std::uint16_t>(source.VertexIndex[corner]);
            // The size is read before the push and is therefore the index of the coordinate about
            // to be added. Triangle 4 gets coordinates 12, 13 and 14.
            tri.TexCoord[c] = static_cast<std::uint16_t>(target.TexCoords.size());
            target.TexCoords.push_back(TexCoord(source.UV[corner].U, source.UV[corner].V));
        }
        tri.Material = MaterialNumber(source.TextureIndex);
        target.Triangles.push_back(tri);
    }
}

int FindMeshExport(const TUTPackage& package, const std::string& objectName) {
    // Object name and class name must both match. The class order decides when exports of
    // different classes share a name, and -1 means that none matched.
    for (const char* className : kMeshClasses) {
        const int index = package.FindObject(kTableExports, kMatchObjectName | kMatchClassName, 0,
                                             objectName, className);
        if (index >= 0) {
            return index;
        }
    }
    return -1;
}

} // namespace

std::int8_t MaterialNumber(std::int32_t textureIndex) {
    // 127 is the largest value the result type holds. Without the test, 128 would wrap to -128;
    // here it becomes -1, as negative indices do.
    return textureIndex >= 0 && textureIndex <= 127 ? static_cast<std::int8_t>(textureIndex)
                                                    : std::int8_t{-1};
}

std::optional<std::filesystem::path> FindMeshPackage(const std::string& packageName, bool gameIsUT,
                                                     const std::filesystem::path& gameDir) {
    // A name that climbs out of the folder or names one is no package of it.
    if (packageName.empty() || packageName == "." || packageName == ".." ||
        packageName.find_first_of("/\\:") != std::string::npos) {
        return std::nullopt;
    }
    const ModelPackagePath where = GetModelPackagePath(gameIsUT, gameDir);
    const std::string file = packageName + where.Extension;
    // The game's package folder comes before the home folder, so its copy wins when both hold the
    // file.
    for (const auto& folder : {where.Folder, HomeFolder::Get()}) {
        if (auto found = FindExistingPath(folder / file);
            found && std::filesystem::is_regular_file(*found)) {
            return found;
        }
    }
    return std::nullopt;
}

void ConvertMeshObject(TObjeto3D& target, const TUTObjectClassMesh& mesh, TMeshMirror mirror,
                       Prompt& prompt) {
    // Cleared before validation, so a mesh that is refused leaves target empty.
    target.Clear();
    // Must come before the resize and the loops below: it bounds what they allocate and proves the
    // indices they follow.
    ValidateMeshIndices(mesh);
    const int frames = PreviewFrameCount(mesh);
    target.Frames.resize(static_cast<std::size_t>(frames));
    ConvertSequences(target, mesh, frames, prompt);
    const Mirroring vertex{mirror, GameFrameOf(mesh).Right};
    const auto* lod = dynamic_cast<const TUTObjectClassLodMesh*>(&mesh);
    if (lod != nullptr && lod->FaceCount() > 0) {
        // In the game view a level-of-detail mesh has its corners reversed and a skeletal one
        // keeps them, because its two reasons cancel out. With AsStored it is the other way round.
        const auto* skeletal = dynamic_cast<const TUTObjectClassSkeletalMesh*>(lod);
        // Mirroring turns the faces inside out, and skeletal meshes wind the
        // other way: reverse the corners when exactly one holds.
        const bool reverse = vertex.Reverses() != (skeletal != nullptr);
        if (skeletal != nullptr) {
            ConvertWedges(target, *lod, skeletal->Points, vertex, reverse);
        } else {
            ConvertWedges(target, *lod, lod->Verts, vertex, reverse);
        }
    } else {
        ConvertTris(target, mesh, vertex);
    }
}

bool ConvertPackageMesh(TObjeto3D& target, const TModelo& model,
                        const std::filesystem::path& gameDir, Prompt& prompt) {
    try {
        target.Clear();
        // "<package>.<object>"; without a dot there is no package name.
        const std::size_t dot = model.Mesh.find('.');
        // The name is split at the first dot, so "A.B.C" means package "A" and object "B.C". An
        // empty package name makes FindMeshPackage return nothing, which ends in the error below.
        const std::string packageName = dot == std::string::npos ? "" : model.Mesh.substr(0, dot);
        const std::string objectName =
            dot == std::string::npos ? model.Mesh : model.Mesh.substr(dot + 1);
        const auto file = FindMeshPackage(packageName, model.GameIsUT, gameDir);
        if (!file) {
            throw PelliscaError("Mesh package not found");
        }
        TUTPackage package(*file);
        const int index = FindMeshExport(package, objectName);
        if (index < 0) {
            throw PelliscaError("Mesh not found in package");
        }
        auto* mesh = dynamic_cast<TUTObjectClassMesh*>(&package.GetExport(index)->GetObject());
        if (mesh == nullptr) {
            throw PelliscaError("Invalid Mesh");
        }
        // The guards come after the package in declaration order, so they are released before the
        // package is destroyed.
        PackageStreamGuard stream(package);
        ObjectReadGuard read(*mesh);
        ConvertMeshObject(target, *mesh, MirrorOfModel(model.MirrorX, model.GameHanded), prompt);
        return true;
    } catch (const std::exception& e) {
        // Drops whatever was converted before the failure, so a false result always comes with an
        // empty target.
        target.Clear();
        prompt.Message("ERROR", e.what(), MessageKind::Error);
        return false;
    }
}

} // namespace pellisca
