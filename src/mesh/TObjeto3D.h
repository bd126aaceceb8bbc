#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

struct TObjeto3DVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// In the 0-1 range, v growing upward (OpenGL orientation).
struct TObjeto3DTexCoord {
    float u = 0.0f;
    float v = 0.0f;
};

struct TObjeto3DTriangle {
    std::uint16_t Vertex[3] = {0, 0, 0};   // into each frame
    std::uint16_t TexCoord[3] = {0, 0, 0}; // into TexCoords
    std::int8_t Material = 0;              // drawn by actor Material + 1 when 0-7
};

struct TObjeto3DMaterialName {
    std::string Name;
    std::int32_t Tag = 0;
};

// An animation sequence. Real player meshes have sequences longer than 255
// frames, so the counts keep their full width.
struct TObjeto3DSequence {
    std::string Name;
    std::int32_t FirstFrame = 0;
    std::int32_t FrameCount = 0;
    std::int32_t Rate = 0; // whole frames per second
};

using TObjeto3DFrame = std::vector<TObjeto3DVertex>;

// The in-memory model of the preview and of the model compiler. Every frame
// holds the same number of vertices; vertex i of one frame is the same point
// as vertex i of every other frame.
class TObjeto3D {
public:
    std::vector<TObjeto3DFrame> Frames;
    std::vector<TObjeto3DTexCoord> TexCoords;
    std::vector<TObjeto3DTriangle> Triangles;
    std::vector<TObjeto3DMaterialName> MaterialNames;
    std::vector<TObjeto3DSequence> Sequences;
    std::int32_t DefaultFrame = 0; // first frame of "breath1" (any case), else 0

    void Clear();
    int VertexCount() const { return Frames.empty() ? 0 : static_cast<int>(Frames[0].size()); }
};

// Keeps the default frame alone as frame 0, without sequences.
void KeepDefaultFrameOnly(TObjeto3D& objeto);

} // namespace pellisca
