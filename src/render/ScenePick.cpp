/*
 * Finds the actor under a pixel on the CPU, without reading anything back from OpenGL. PickActor
 * blends each drawable actor's two frames, projects the triangles through the same matrix chain as
 * the renderer, and tests the pixel against them in screen space. A triangle that covers the pixel
 * in front of the best hit so far goes through SeeThrough, which can reject it as a hole in the
 * texture. The nearest depth carries across all actors, so the order in which they are visited
 * matters only for ties.
 */
#include "render/ScenePick.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellisca {

namespace {

// A triangle corner on the screen: pixels from the top left, the depth of
// the depth buffer (-1 near to 1 far) and 1 / w for perspective-correct
// texture coordinates.
struct ScreenCorner {
    float X = 0.0f;
    float Y = 0.0f;
    float Depth = 0.0f;
    float InverseW = 0.0f;
};

// A point in clip space, before the division by W.
struct Clip {
    float X, Y, Z, W;
};

Clip Transform(const Mat4& m, Vec3 p) {
    auto row = [&](int r) {
        return m.At(r, 0) * p.X + m.At(r, 1) * p.Y + m.At(r, 2) * p.Z + m.At(r, 3);
    };
    return {row(0), row(1), row(2), row(3)};
}

// Null behind the camera's near plane.
std::optional<ScreenCorner> ToScreen(const Mat4& m, Vec3 p, int width, int height) {
    const Clip c = Transform(m, p);
    // Written as a negated comparison so that a NaN w is rejected too. Dividing by a w of zero or
    // less would give infinite or mirrored screen positions.
    if (!(c.W > 0.0f)) {
        return std::nullopt;
    }
    const float inverse = 1.0f / c.W;
    // Maps -1..1 to pixels, with y flipped because rows count downwards. In a 640 x 480 view, x /
    // w = 0.5 gives 1.5 * 0.5 * 640 = 480 and y / w = 0.5 gives 0.5 * 0.5 * 480 = 120.
    return ScreenCorner{(c.X * inverse + 1.0f) * 0.5f * static_cast<float>(width),
                        (1.0f - c.Y * inverse) * 0.5f * static_cast<float>(height), c.Z * inverse,
                        inverse};
}

// The test for an empty Targets also protects PickActor, which clamps frame numbers to 0..size -
// 1.
bool Drawn(const TScene& scene, const TActor& actor) {
    return scene.Player.Visible && actor.Visible && !actor.Mesh().Faces.empty() &&
           !actor.Mesh().Targets.empty();
}

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// True where the material shows the texel at (u, v) as fully see-through.
bool SeeThrough(const TMaterial& material, float u, float v) {
    // The key colour makes holes only through blending; with blending off its zero alpha has no
    // effect and the texel is drawn.
    if (!material.TextureEnabled || material.Alpha != AlphaSource::KeyColor ||
        material.Blending != BlendingMode::Transparency || material.Texture.Empty()) {
        return false;
    }
    const Bitmap& image = material.Texture.Image();
    const int w = image.Width();
    const int h = image.Height();
    const int bpp = image.BitsPerPixel();
    // The size must match exactly before a pixel is addressed below; an image that fails counts as
    // solid. The cast comes first so that the product is formed in size_t, not int.
    if (w <= 0 || h <= 0 || (bpp != 8 && bpp != 24 && bpp != 32) ||
        image.Pixels().size() != static_cast<std::size_t>(w) * h * (bpp / 8)) {
        return false;
    }
    // Texture row 0 is the image's bottom row; coordinates are clamped.
    const int tx = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(w))), 0, w - 1);
    // With h = 4, v = 0.5 gives row 2, while v = 1.0 gives 4 and is clamped to 3.
    const int ty = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(h))), 0, h - 1);
    const std::uint8_t* pixel = image.Row(h - 1 - ty) + static_cast<std::size_t>(tx) * (bpp / 8);
    std::array<std::uint8_t, 3> colour{};
    // 8-bit pixels are palette indices; deeper ones hold the colour in their first three bytes,
    // and a fourth byte is ignored.
    if (bpp == 8) {
        const PaletteEntry& entry = image.Colors()[*pixel];
        colour = {entry.R, entry.G, entry.B};
    } else {
        colour = {pixel[0], pixel[1], pixel[2]};
    }
    return colour == material.KeyColor;
}

} // namespace

int PickActor(const TScene& scene, int width, int height, float x, float y) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // The pixel's centre, as the rasteriser samples it.
    const float px = std::floor(x) + 0.5f;
    const float py = std::floor(y) + 0.5f;
    const Mat4 viewProjection =
        scene.GLCamera.ProjectionMatrix(width, height) * scene.GLCamera.ViewMatrix();
    int picked = 0;
    // The far plane. With the strict comparison below, a depth of exactly 1 never hits and the
    // first of two equal depths stays, like GL_LESS on a depth buffer cleared to 1.
    float nearest = 1.0f;
    for (int n = 1; n <= TScene::ActorCount; ++n) {
        const TActor& actor = scene.Actor(n);
        if (!Drawn(scene, actor)) {
            continue;
        }
        const TMorphMesh& mesh = actor.Mesh();
        const int last = static_cast<int>(mesh.Targets.size()) - 1;
        const TMorphTarget& a =
            mesh.Targets[static_cast<std::size_t>(std::clamp(actor.CurrentFrame, 0, last))];
        const TMorphTarget& b =
            mesh.Targets[static_cast<std::size_t>(std::clamp(actor.NextFrame(), 0, last))];
        // Limits progress to 0..1; a NaN fails the comparison and becomes 0.
        const float blend = actor.FrameProgress > 0.0f ? std::min(actor.FrameProgress, 1.0f) : 0.0f;
        // Matrices apply from right to left: the actor's own placement, then the player's, then
        // view and projection.
        const Mat4 m = viewProjection * scene.Player.LocalMatrix() * actor.LocalMatrix();
        for (const TMorphFace& face : mesh.Faces) {
            std::array<ScreenCorner, 3> corner;
            bool visible = true;
            for (int k = 0; k < 3 && visible; ++k) {
                const auto index = static_cast<std::size_t>(face.Vertex[k]);
                // The sign is tested before the converted index is trusted, and both frames are
                // checked because their vertex lists may differ in length.
                if (face.Vertex[k] < 0 || index >= a.Vertices.size() ||
                    index >= b.Vertices.size()) {
                    visible = false;
                    break;
                }
                const auto at =
                    ToScreen(m, Mix(a.Vertices[index], b.Vertices[index], blend), width, height);
                visible = at.has_value();
                if (at) {
                    corner[static_cast<std::size_t>(k)] = *at;
                }
            }
            if (!visible) {
                continue;
            }
            const ScreenCorner& c0 = corner[0];
            const ScreenCorner& c1 = corner[1];
            const ScreenCorner& c2 = corner[2];
            // Twice the signed area; zero means the triangle is seen edge-on and could not be
            // divided by below.
            const float area = (c1.X - c0.X) * (c2.Y - c0.Y) - (c2.X - c0.X) * (c1.Y - c0.Y);
            if (area == 0.0f) {
                continue;
            }
            // Barycentric weights of the point; all of one sign inside.
            const float w0 = ((c1.X - px) * (c2.Y - py) - (c2.X - px) * (c1.Y - py)) / area;
            // Dividing by the signed area makes inside weights positive for either winding. For
            // corners (0, 0), (10, 0), (0, 10) and point (2.5, 2.5) the area is 100 and the
            // weights are 0.5, 0.25 and 0.25.
            const float w1 = ((c2.X - px) * (c0.Y - py) - (c0.X - px) * (c2.Y - py)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) {
                continue;
            }
            // Depth was already divided by w, so it is linear on the screen and takes the plain
            // weights, unlike the texture coordinates below.
            const float depth = w0 * c0.Depth + w1 * c1.Depth + w2 * c2.Depth;
            if (depth < -1.0f || depth >= nearest) {
                continue;
            }
            if (!mesh.TexCoords.empty()) {
                auto uv = [&](int k) -> Vec3 {
                    const auto index = static_cast<std::size_t>(face.TexCoord[k]);
                    return face.TexCoord[k] >= 0 && index < mesh.TexCoords.size()
                               ? mesh.TexCoords[index]
                               : Vec3{};
                };
                // Each weight is scaled by its corner's 1 / w and the sum divided out again.
                // Halfway between corners with w = 1 and w = 4, the shares are 0.5 and 0.125 of
                // 0.625, so the nearer corner counts 0.8.
                const float q0 = w0 * c0.InverseW;
                const float q1 = w1 * c1.InverseW;
                const float q2 = w2 * c2.InverseW;
                const float q = q0 + q1 + q2;
                const Vec3 t = (uv(0) * q0 + uv(1) * q1 + uv(2) * q2) * (1.0f / q);
                if (SeeThrough(actor.Material, t.X, t.Y)) {
                    continue;
                }
            }
            // Recorded only after the hole test, so a see-through texel does not hide a triangle
            // behind it.
            nearest = depth;
            picked = n;
        }
    }
    return picked;
}

} // namespace pellisca
