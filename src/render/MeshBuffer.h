#pragma once

// One actor's mesh on the graphics card: every frame in one vertex buffer,
// so showing another frame only moves the attribute offsets.

#include "render/GlHandles.h"
#include "render/MeshCorners.h"

namespace pellisca {

// Attribute locations shared with the scene's vertex shader.
enum MeshAttribute : GLuint {
    PositionA = 0,
    NormalA = 1,
    PositionB = 2,
    NormalB = 3,
    TexCoord = 4,
};

class MeshBuffer {
public:
    // Uploads all frames; throws PelliscaError when the card refuses them.
    void Upload(const TMeshCorners& corners);
    void Clear();
    bool Empty() const { return cornerCount_ == 0; }
    int FrameCount() const { return frameCount_; }

    // Draws the triangles with frame a in the A attributes and frame b in the
    // B ones; both are clamped to the frames there are. Binds the mesh's
    // vertex array and leaves it bound.
    void Draw(int a, int b) const;

private:
    GlVertexArray vertexArray_;
    GlBuffer frames_;
    GlBuffer texCoords_;
    int cornerCount_ = 0;
    int frameCount_ = 0;
};

} // namespace pellisca
