/*
 * Turns a mesh of shared, indexed vertices into flat arrays that can be drawn without an index
 * buffer. ExpandMeshCorners first checks the size and then each index it will use, so the filling
 * loops below can index and write unchecked. Frames are written target by target, while texture
 * coordinates are written once because the frames share them.
 */
#include "render/MeshCorners.h"

#include "platform/Error.h"

#include <string>

namespace pellisca {

namespace {

void CheckIndex(int index, std::size_t size, const char* what, std::size_t face,
                const std::string& target) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        throw PelliscaError("Mesh face " + std::to_string(face) + " names " + what + " " +
                            std::to_string(index) + " of " + std::to_string(size) + target);
    }
}

// Takes the pointer by reference and leaves it after the three floats, so successive calls fill
// the array in order.
void Put(float*& out, Vec3 v) {
    *out++ = v.X;
    *out++ = v.Y;
    *out++ = v.Z;
}

} // namespace

TMeshCorners ExpandMeshCorners(const TMorphMesh& mesh) {
    TMeshCorners corners;
    // The counts stay 0 here, which MeshBuffer::Upload takes as nothing to upload.
    if (mesh.Faces.empty() || mesh.Targets.empty()) {
        return corners;
    }
    const std::size_t cornerCount = mesh.Faces.size() * 3;
    const std::size_t frameCount = mesh.Targets.size();
    // 100 faces are 300 corners, or 7200 bytes a frame. The frame limit is found by division (2^30
    // / 7200 = 149130 frames), because multiplying the two could overflow.
    const std::size_t perFrame = cornerCount * TMeshCorners::FloatsPerCorner * sizeof(float);
    // The faces are in memory already, so perFrame cannot overflow.
    if (perFrame > TMeshCorners::MaxBytes || frameCount > TMeshCorners::MaxBytes / perFrame) {
        throw PelliscaError("Mesh of " + std::to_string(mesh.Faces.size()) + " faces and " +
                            std::to_string(frameCount) + " frames is too large to draw");
    }
    // Check every index before anything large is allocated.
    for (std::size_t i = 0; i < mesh.Faces.size(); ++i) {
        const TMorphFace& face = mesh.Faces[i];
        for (int k = 0; k < 3; ++k) {
            if (!mesh.TexCoords.empty()) {
                CheckIndex(face.TexCoord[k], mesh.TexCoords.size(), "texture coordinate", i, "");
            }
        }
    }
    // Targets have their own vertex and normal arrays, which may differ in length, so the same
    // face indices are checked against each target.
    for (std::size_t f = 0; f < frameCount; ++f) {
        const TMorphTarget& target = mesh.Targets[f];
        const std::string where = " in frame " + std::to_string(f);
        for (std::size_t i = 0; i < mesh.Faces.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                CheckIndex(mesh.Faces[i].Vertex[k], target.Vertices.size(), "vertex", i, where);
                if (!target.Normals.empty()) {
                    CheckIndex(mesh.Faces[i].Normal[k], target.Normals.size(), "normal", i, where);
                }
            }
        }
    }

    // The size limit keeps this within int: 2^30 bytes at 24 per corner is under 45 million
    // corners.
    corners.CornerCount = static_cast<int>(cornerCount);
    corners.FrameCount = static_cast<int>(frameCount);
    corners.Frames.resize(frameCount * cornerCount * TMeshCorners::FloatsPerCorner);
    float* out = corners.Frames.data();
    for (const TMorphTarget& target : mesh.Targets) {
        for (const TMorphFace& face : mesh.Faces) {
            const Vec3 p0 = target.Vertices[face.Vertex[0]];
            const Vec3 p1 = target.Vertices[face.Vertex[1]];
            const Vec3 p2 = target.Vertices[face.Vertex[2]];
            // One normal for the whole face, at right angles to two of its edges; the order of the
            // corners decides which side it points to.
            const Vec3 own = Normalise(Cross(p1 - p0, p2 - p0));
            for (int k = 0; k < 3; ++k) {
                Put(out, target.Vertices[face.Vertex[k]]);
                Put(out, target.Normals.empty() ? own : target.Normals[face.Normal[k]]);
            }
        }
    }
    corners.TexCoords.resize(cornerCount * 2);
    float* uv = corners.TexCoords.data();
    for (const TMorphFace& face : mesh.Faces) {
        for (int k = 0; k < 3; ++k) {
            const Vec3 t = mesh.TexCoords.empty() ? Vec3{} : mesh.TexCoords[face.TexCoord[k]];
            *uv++ = t.X;
            *uv++ = t.Y;
        }
    }
    return corners;
}

} // namespace pellisca
