/*
 * Holds the GLSL sources of the mesh and overlay programs and the setters that feed their
 * uniforms. Each constructor links its program, looks up the uniform locations once and ties the
 * image sampler to texture unit 0. The setters write to whichever program is current, so Use()
 * must come before them. Uniform values stay in the program until they are set again, so a caller
 * drawing several meshes must set whatever differs between them.
 */
#include "render/ScenePrograms.h"

#include <array>

namespace pellisca {

namespace {

// Takes the same vertex from two frames and mixes position and normal by Blend: 0 shows frame A, 1
// frame B. The normal leaves here with an arbitrary length; the fragment shader divides by it.
const char* const MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 PositionA;
layout(location = 1) in vec3 NormalA;
layout(location = 2) in vec3 PositionB;
layout(location = 3) in vec3 NormalB;
layout(location = 4) in vec2 TexCoord;
uniform mat4 ModelView;
uniform mat4 Projection;
uniform mat3 NormalMatrix;
uniform float Blend;
out vec3 EyeNormal;
out vec2 Uv;
void main() {
    vec3 position = mix(PositionA, PositionB, Blend);
    EyeNormal = NormalMatrix * mix(NormalA, NormalB, Blend);
    Uv = TexCoord;
    gl_Position = Projection * (ModelView * vec4(position, 1.0));
}
)";

// The light sits at the camera and shines along the line of sight, so a face
// square to the view gets exactly the full colour, seen from either side.
const char* const MeshFragmentShader = R"(#version 330 core
in vec3 EyeNormal;
in vec2 Uv;
uniform int Shading;
uniform bool Lighting;
uniform vec3 MaterialColor;
uniform bool Highlight;
uniform sampler2D Image;
out vec4 FragColor;
vec4 Shaded() {
    float light = 1.0;
    float len = length(EyeNormal);
    if (Lighting && len > 0.0) {
        light = 0.4 + 0.6 * abs(EyeNormal.z) / len;
    }
    vec3 lit = MaterialColor * light;
    if (Shading == 0) {
        return vec4(lit, 1.0);
    }
    vec4 texel = texture(Image, Uv);
    if (Shading == 1) {
        return vec4(texel.rgb * lit, texel.a);
    } else if (Shading == 2) {
        return texel;
    }
    return vec4(mix(lit, texel.rgb, texel.a), 1.0);
}
void main() {
    FragColor = Shaded();
    if (Highlight) {
        FragColor.rgb = mix(FragColor.rgb, vec3(1.0, 0.5, 0.0), 0.5);
    }
}
)";

// The attribute locations must agree with OverlayAttribute in the header.
const char* const OverlayVertexShader = R"(#version 330 core
layout(location = 0) in vec3 Position;
layout(location = 1) in vec4 Color;
layout(location = 2) in vec2 TexCoord;
uniform mat4 Transform;
out vec4 VertexColor;
out vec2 Uv;
void main() {
    VertexColor = Color;
    Uv = TexCoord;
    gl_Position = Transform * vec4(Position, 1.0);
}
)";

// Either the texel or the vertex colour is used alone; the two are not multiplied.
const char* const OverlayFragmentShader = R"(#version 330 core
in vec4 VertexColor;
in vec2 Uv;
uniform bool Textured;
uniform sampler2D Image;
out vec4 FragColor;
void main() {
    FragColor = Textured ? texture(Image, Uv) : VertexColor;
}
)";

// The cofactors of the upper 3x3 part: the inverse transpose up to a factor,
// which the shader's normalising takes out.
std::array<float, 9> NormalMatrixOf(const Mat4& m) {
    auto a = [&m](int row, int col) { return m.At(row, col); };
    std::array<float, 9> c{}; // column-major
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Taking the next two rows and columns in a cycle gives each cofactor its sign without
            // a separate factor of -1. For row 0, column 1 the result is a(1, 2) * a(2, 0) - a(1,
            // 0) * a(2, 2).
            const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
            const int c1 = (col + 1) % 3, c2 = (col + 2) % 3;
            // A scale of (2, 1, 1) gives the diagonal 1, 2, 2, which is the inverse transpose 0.5,
            // 1, 1 times the determinant 2. Nothing is divided, so a flat scale of 0 is no special
            // case, and the sign flip of a mirroring matrix vanishes in the shader's abs().
            c[col * 3 + row] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    return c;
}

} // namespace

// program_ is declared before the locations and so is built first, which the Uniform() calls rely
// on.
MeshProgram::MeshProgram()
    : program_("Mesh shader", MeshVertexShader, MeshFragmentShader),
      modelView_(program_.Uniform("ModelView")), projection_(program_.Uniform("Projection")),
      normalMatrix_(program_.Uniform("NormalMatrix")), blend_(program_.Uniform("Blend")),
      shading_(program_.Uniform("Shading")), lighting_(program_.Uniform("Lighting")),
      materialColor_(program_.Uniform("MaterialColor")), highlight_(program_.Uniform("Highlight")) {
    // glUniform1i acts on the current program, so it must be in use while the sampler is set.
    Use();
    glUniform1i(program_.Uniform("Image"), 0);
    glUseProgram(0);
}

// Both matrices are set together so that the normals cannot lag behind the positions.
void MeshProgram::SetModelView(const Mat4& modelView) const {
    // GL_FALSE means no transposing: M is already column-major.
    glUniformMatrix4fv(modelView_, 1, GL_FALSE, modelView.M.data());
    const std::array<float, 9> normal = NormalMatrixOf(modelView);
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, normal.data());
}

void MeshProgram::SetProjection(const Mat4& projection) const {
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.M.data());
}

void MeshProgram::SetBlend(float blend) const {
    glUniform1f(blend_, blend);
}

// The enum's numbers are the ones the fragment shader compares with; it treats a value other than
// 0, 1 or 2 as Decal.
void MeshProgram::SetShading(MeshShading shading) const {
    glUniform1i(shading_, static_cast<GLint>(shading));
}

void MeshProgram::SetLighting(bool on) const {
    glUniform1i(lighting_, on ? 1 : 0);
}

void MeshProgram::SetMaterialColor(float r, float g, float b) const {
    glUniform3f(materialColor_, r, g, b);
}

void MeshProgram::SetHighlight(bool on) const {
    glUniform1i(highlight_, on ? 1 : 0);
}

OverlayProgram::OverlayProgram()
    : program_("Overlay shader", OverlayVertexShader, OverlayFragmentShader),
      transform_(program_.Uniform("Transform")), textured_(program_.Uniform("Textured")) {
    Use();
    glUniform1i(program_.Uniform("Image"), 0);
    glUseProgram(0);
}

// Expects the full product, since the overlay shader has no separate projection.
void OverlayProgram::SetTransform(const Mat4& modelViewProjection) const {
    glUniformMatrix4fv(transform_, 1, GL_FALSE, modelViewProjection.M.data());
}

void OverlayProgram::SetTextured(bool on) const {
    glUniform1i(textured_, on ? 1 : 0);
}

} // namespace pellisca
