/*
 * Checks a mesh's counts and indices before the preview converts it, so that the conversion can
 * follow them without bounds checks of its own. ValidateMeshIndices takes the frame count from
 * PreviewFrameCount and then checks the mesh either as wedges and faces or as plain triangles. The
 * first violation throws, with the mesh's name in the message. Animation sequences are handled
 * more gently: SequenceFits judges one, and SequencesLeftOutText words the warning about those
 * that were dropped.
 */
#include "mesh/MeshValidation.h"

#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "platform/Error.h"

#include <limits>

namespace pellisca {

namespace {

// How many left-out sequences the warning names one by one.
constexpr std::size_t kNamedSequences = 10;

// Declared noreturn, so code after a failed check may rely on the condition having held.
[[noreturn]] void Fail(const TUTObjectClassMesh& mesh, const std::string& text) {
    throw PelliscaError("Mesh " + mesh.GetObjectName() + ": " + text);
}

std::string Count(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void CheckFits(const TUTObjectClassMesh& mesh, std::int64_t count, const char* what) {
    // Exactly 65536 elements still pass, because their indices run from 0 to 65535 and fill 16
    // bits.
    if (count > kMaxObjeto3DIndexCount) {
        Fail(mesh, std::to_string(count) + " " + what + ", at most " +
                       std::to_string(kMaxObjeto3DIndexCount) + " fit the preview");
    }
}

void CheckFrameTotal(const TUTObjectClassMesh& mesh, int frames, std::int64_t perFrame,
                     const char* what) {
    // The product is formed in 64 bits. 100 frames of 50000 wedges make 5000000, above the limit
    // of 4194304, although 50000 alone passes CheckFits.
    if (perFrame * frames > kMaxFrameElements) {
        Fail(mesh, Count(frames, "frame", "frames") + " of " + std::to_string(perFrame) + " " +
                       what + ", at most " + std::to_string(kMaxFrameElements) + " " + what +
                       " in all frames fit the preview");
    }
}

// Frames are blocks of FrameVerts entries of the vertex array: with more than
// one frame each block needs vertices of its own, and all blocks must be there.
void CheckFrameBlocks(const TUTObjectClassMesh& mesh, int frames, std::int64_t available,
                      const char* what) {
    const std::int64_t frameVerts = mesh.FrameVerts;
    if (frameVerts < 0) {
        Fail(mesh, "it has " + std::to_string(frameVerts) + " vertices per frame");
    }
    if (frames > 1 && frameVerts == 0) {
        Fail(mesh, std::to_string(frames) + " frames with no vertices per frame");
    }
    // Surplus vertices are accepted; only a shortage fails. Three frames of 100 vertices need 300,
    // so 299 are refused and 310 pass.
    const std::int64_t needed = frameVerts * frames;
    if (needed > available) {
        Fail(mesh, Count(frames, "frame", "frames") + " of " + std::to_string(frameVerts) +
                       " vertices need " + std::to_string(needed) + " " + what + ", the mesh has " +
                       std::to_string(available));
    }
}

void ValidateWedgeMesh(const TUTObjectClassLodMesh& mesh, int frames) {
    const auto* skeletal = dynamic_cast<const TUTObjectClassSkeletalMesh*>(&mesh);
    const char* one = skeletal != nullptr ? "point" : "vertex";
    const char* many = skeletal != nullptr ? "points" : "vertices";
    // Skeletal meshes take their positions from Points, others from Verts. ConvertMeshObject makes
    // the same choice, and the two must stay in step or the bounds would be checked against the
    // wrong array.
    const std::int64_t available = skeletal != nullptr
                                       ? static_cast<std::int64_t>(skeletal->Points.size())
                                       : static_cast<std::int64_t>(mesh.Verts.size());
    const auto wedgeCount = static_cast<std::int64_t>(mesh.Wedges.size());
    CheckFits(mesh, wedgeCount, "wedges");
    CheckFrameTotal(mesh, frames, wedgeCount, "wedges");
    CheckFrameTotal(mesh, frames, static_cast<std::int64_t>(mesh.Faces.size()), "faces");
    // A single frame starts at offset 0 whatever FrameVerts says, so only the wedge bounds below
    // matter for it.
    if (frames > 1) {
        CheckFrameBlocks(mesh, frames, available, many);
    }
    // The lowest and highest vertex any wedge names, found once: the highest
    // of the last frame decides for every frame.
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    std::size_t lowestWedge = 0;
    std::size_t highestWedge = 0;
    for (std::size_t w = 0; w < mesh.Wedges.size(); ++w) {
        const std::int64_t v = mesh.Wedges[w].VertexIndex;
        if (v < lowest) {
            lowest = v;
            lowestWedge = w;
        }
        if (v > highest) {
            highest = v;
            highestWedge = w;
        }
    }
    // Without wedges both values still hold their starting extremes, and adding SpecialVerts to
    // them could overflow.
    if (!mesh.Wedges.empty()) {
        // Wedge indices count from SpecialVerts, the same shift ConvertWedges adds. The first
        // frame decides the lower bound, because with several frames CheckFrameBlocks has already
        // refused a negative FrameVerts.
        const std::int64_t first = lowest + mesh.SpecialVerts;
        if (first < 0) {
            Fail(mesh, "wedge " + std::to_string(lowestWedge) + " uses " + one + " " +
                           std::to_string(first));
        }
        const std::int64_t lastFrame = frames - 1;
        // With highest 90, SpecialVerts 10, FrameVerts 100 and 3 frames, the last index is 90 + 10
        // + 200 = 300. A mesh of 300 vertices passes CheckFrameBlocks yet fails here, since its
        // last index is 299.
        const std::int64_t last =
            highest + mesh.SpecialVerts + lastFrame * std::int64_t{mesh.FrameVerts};
        if (last >= available) {
            Fail(mesh, "wedge " + std::to_string(highestWedge) + " of frame " +
                           std::to_string(lastFrame) + " uses " + one + " " + std::to_string(last) +
                           ", the mesh has " + Count(available, one, many));
        }
    }
    const auto materialCount = static_cast<std::int64_t>(mesh.Materials.size());
    for (std::size_t f = 0; f < mesh.Faces.size(); ++f) {
        const TMeshFace& face = mesh.Faces[f];
        for (const std::int64_t wedge : face.WedgeIndex) {
            if (wedge < 0 || wedge >= wedgeCount) {
                Fail(mesh, "face " + std::to_string(f) + " uses wedge " + std::to_string(wedge) +
                               ", the mesh has " + Count(wedgeCount, "wedge", "wedges"));
            }
        }
        // Only the place in Materials is checked. The TextureIndex found there may have any value,
        // because MaterialNumber maps what does not fit to -1.
        if (face.MaterialIndex < 0 || face.MaterialIndex >= materialCount) {
            Fail(mesh, "face " + std::to_string(f) + " uses material " +
                           std::to_string(face.MaterialIndex) + ", the mesh has " +
                           Count(materialCount, "material", "materials"));
        }
    }
}

void ValidatePlainMesh(const TUTObjectClassMesh& mesh, int frames) {
    CheckFits(mesh, mesh.FrameVerts, "vertices per frame");
    // Every triangle gets three texture coordinates of its own.
    CheckFits(mesh, static_cast<std::int64_t>(mesh.Tris.size()) * 3, "texture coordinates");
    // Also refuses a negative FrameVerts, which the upper limit checked above lets through.
    CheckFrameBlocks(mesh, frames, static_cast<std::int64_t>(mesh.Verts.size()), "vertices");
    CheckFrameTotal(mesh, frames, mesh.FrameVerts, "vertices");
    CheckFrameTotal(mesh, frames, static_cast<std::int64_t>(mesh.Tris.size()), "triangles");
    for (std::size_t t = 0; t < mesh.Tris.size(); ++t) {
        // Indices are relative to the frame's own block, so one pass against FrameVerts covers
        // every frame once CheckFrameBlocks has shown that the blocks exist.
        for (const std::int64_t v : mesh.Tris[t].VertexIndex) {
            if (v < 0 || v >= mesh.FrameVerts) {
                Fail(mesh, "triangle " + std::to_string(t) + " uses vertex " + std::to_string(v) +
                               ", a frame has " + Count(mesh.FrameVerts, "vertex", "vertices"));
            }
        }
    }
}

} // namespace

int PreviewFrameCount(const TUTObjectClassMesh& mesh) {
    const int frames = mesh.FrameCount();
    if (frames < 0) {
        throw PelliscaError("Mesh " + mesh.GetObjectName() + ": it has " + std::to_string(frames) +
                            " frames");
    }
    return frames == 0 ? 1 : frames;
}

void ValidateMeshIndices(const TUTObjectClassMesh& mesh) {
    const int frames = PreviewFrameCount(mesh);
    const auto* lod = dynamic_cast<const TUTObjectClassLodMesh*>(&mesh);
    // A level-of-detail mesh without faces is checked as a plain one. ConvertMeshObject branches
    // on the same test; if they differed, it would follow indices nobody had checked.
    if (lod != nullptr && lod->FaceCount() > 0) {
        ValidateWedgeMesh(*lod, frames);
    } else {
        ValidatePlainMesh(mesh, frames);
    }
}

bool SequenceFits(std::int64_t first, std::int64_t count, int frameCount) {
    // The 64-bit parameters keep the sum of two 32-bit values from overflowing. In 15 frames,
    // first 10 with count 5 fits (frames 10 to 14), while first 11 with count 5 does not.
    return first >= 0 && count >= 1 && first + count <= frameCount;
}

std::string SequencesLeftOutText(const std::string& meshName, int frameCount,
                                 const std::vector<TObjeto3DSequence>& leftOut) {
    if (leftOut.empty()) {
        return {};
    }
    std::string text = "Mesh " + meshName + " has " + Count(frameCount, "frame", "frames") +
                       "; these animations do not fit in them and are left out:";
    // Names the first ten at most, so the prompt stays short: 12 left-out sequences give ten lines
    // and "and 2 more".
    for (std::size_t i = 0; i < leftOut.size() && i < kNamedSequences; ++i) {
        const TObjeto3DSequence& seq = leftOut[i];
        text += "\n" + seq.Name + " (first frame " + std::to_string(seq.FirstFrame) + ", " +
                Count(seq.FrameCount, "frame", "frames") + ")";
    }
    if (leftOut.size() > kNamedSequences) {
        text += "\nand " + std::to_string(leftOut.size() - kNamedSequences) + " more";
    }
    return text;
}

} // namespace pellisca
