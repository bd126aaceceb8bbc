#pragma once

// A morph mesh expanded into triangle corners, ready for one vertex buffer:
// all frames one after the other, frame f's corners from f * CornerCount.

#include "render/Scene.h"

#include <cstddef>
#include <vector>

namespace pellisca {

struct TMeshCorners {
    // Floats per corner of a frame: position x, y, z, then normal x, y, z.
    static constexpr int FloatsPerCorner = 6;
    // The most bytes a mesh may take on the graphics card.
    static constexpr std::size_t MaxBytes = std::size_t{1} << 30;

    int CornerCount = 0; // 3 per face
    int FrameCount = 0;
    std::vector<float> Frames;    // FrameCount * CornerCount * FloatsPerCorner
    std::vector<float> TexCoords; // u, v per corner
};

// Corner k of face i takes vertex Vertex[k] and normal Normal[k] of each
// target and coordinate TexCoord[k]. A target without normals gets the face's
// own normal; a mesh without texture coordinates gets (0, 0). An index out of
// range or a mesh over MaxBytes throws PelliscaError.
TMeshCorners ExpandMeshCorners(const TMorphMesh& mesh);

} // namespace pellisca
