#pragma once

// The two GLSL programs of the scene: one for the morph meshes (two frames
// mixed, headlight, texture modes) and one for lines and the screen sprite.

#include "render/GlProgram.h"
#include "render/SceneMath.h"

namespace pellisca {

// How a mesh fragment gets its colour.
enum class MeshShading : GLint {
    Untextured = 0, // lit material colour
    Modulate = 1,   // texel x lit material colour, texel alpha
    Replace = 2,    // texel, unlit
    Decal = 3,      // texel over the lit material colour by texel alpha
};

class MeshProgram {
public:
    MeshProgram();
    void Use() const { program_.Use(); }
    // Also sets the normal matrix (square to the model-view's 3x3 part).
    void SetModelView(const Mat4& modelView) const;
    void SetProjection(const Mat4& projection) const;
    void SetBlend(float blend) const;
    void SetShading(MeshShading shading) const;
    void SetLighting(bool on) const;
    void SetMaterialColor(float r, float g, float b) const;
    // On: the colour is mixed half and half with orange (the section
    // selected in the tree).
    void SetHighlight(bool on) const;

private:
    GlProgram program_;
    GLint modelView_, projection_, normalMatrix_, blend_, shading_, lighting_, materialColor_,
        highlight_;
};

// Attribute locations of the overlay program.
enum OverlayAttribute : GLuint {
    OverlayPosition = 0,
    OverlayColor = 1,
    OverlayTexCoord = 2,
};

class OverlayProgram {
public:
    OverlayProgram();
    void Use() const { program_.Use(); }
    void SetTransform(const Mat4& modelViewProjection) const;
    // On: the texel of unit 0; off: the vertex colour.
    void SetTextured(bool on) const;

private:
    GlProgram program_;
    GLint transform_, textured_;
};

} // namespace pellisca
