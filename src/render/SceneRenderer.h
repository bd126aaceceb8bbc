#pragma once

// Draws a TScene into the current OpenGL 3.3 core context. Any host that
// makes a context current will do (an offscreen EGL context, a Qt widget's);
// the renderer loads its functions through libepoxy and includes no OpenGL
// header here, so a Qt source may include this one.

#include "render/Scene.h"

#include <memory>

namespace pellisca {

class SceneRenderer {
public:
    // Needs a current OpenGL 3.3 core context; builds the shaders. Throws
    // PelliscaError with the driver's log when they cannot be made.
    SceneRenderer();
    // Frees the renderer's OpenGL objects: the context that was current at
    // construction must be current again.
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene into framebuffer object `framebuffer` (0: the
    // context's default one) over a width x height viewport, uploading
    // meshes and textures that changed since the last call. Nothing is drawn
    // for an empty viewport. Throws PelliscaError on bad scene data or an
    // OpenGL error; the framebuffer stays bound.
    void Render(const TScene& scene, int width, int height, unsigned framebuffer = 0);

    // How many meshes (all frames of one actor) and textures were uploaded
    // since construction.
    int MeshUploads() const;
    int TextureUploads() const;

private:
    struct Resources;
    std::unique_ptr<Resources> resources_;
};

} // namespace pellisca
