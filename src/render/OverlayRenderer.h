#pragma once

// The scene's helpers drawn besides the actors: the visible pivot's wire cube
// and axes, and the screen sprite on top of everything.

#include "render/ActorResources.h"
#include "render/GlHandles.h"
#include "render/ScenePrograms.h"

#include <vector>

namespace pellisca {

class OverlayRenderer {
public:
    OverlayRenderer();

    // Uploads the sprite's texture when it changed.
    void Prepare(const THudSprite& hud, TUploadCounters& counters);
    // The cube and its axes as asked by the pivot, depth tested.
    void DrawPivot(const TDummyCube& pivot, const Mat4& viewProjection);
    // The sprite over the whole view, unlit and blended by its alpha; leaves
    // the depth test off.
    void DrawHud(const THudSprite& hud, int width, int height);

private:
    struct Vertex {
        float X, Y, Z;
        float R, G, B, A;
        float U, V;
    };
    void Draw(GLenum primitive, const std::vector<Vertex>& vertices);

    OverlayProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    CachedImageTexture hudTexture_;
};

} // namespace pellisca
