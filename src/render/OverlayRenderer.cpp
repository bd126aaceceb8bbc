/*
 * Draws the pivot's cube and axes as lines in the scene, and the HUD image as a flat rectangle in
 * window pixels. Both build their vertices afresh on each call and send them through one shared
 * buffer and program, so each sets the transform, the texture switch and the depth and blend state
 * it needs. Prepare has to run before DrawHud, which draws nothing while the texture is empty.
 */
#include "render/OverlayRenderer.h"

#include <cstddef>

namespace pellisca {

namespace {

// The cube's edges: dark enough to show on the silver background.
constexpr float CubeGrey = 0.3f;

} // namespace

// The attribute layout is recorded once in the vertex array. Draw later replaces the buffer's
// contents but not the buffer object, so the layout stays valid.
OverlayRenderer::OverlayRenderer() : vertexArray_(MakeGlVertexArray()), buffer_(MakeGlBuffer()) {
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(OverlayPosition);
    glVertexAttribPointer(OverlayPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, X)));
    glEnableVertexAttribArray(OverlayColor);
    glVertexAttribPointer(OverlayColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, R)));
    glEnableVertexAttribArray(OverlayTexCoord);
    glVertexAttribPointer(OverlayTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, U)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void OverlayRenderer::Prepare(const THudSprite& hud, TUploadCounters& counters) {
    // A hidden image is not uploaded; DrawHud skips it by the same flag.
    if (hud.Visible) {
        hudTexture_.Prepare(hud.Image, TTexelAlpha{}, counters);
    }
}

void OverlayRenderer::DrawPivot(const TDummyCube& pivot, const Mat4& viewProjection) {
    if (!pivot.ShowCube && !pivot.ShowAxes) {
        return;
    }
    std::vector<Vertex> lines;
    if (pivot.ShowCube) {
        const float h = pivot.CubeSize / 2.0f;
        // Bit 0 of the number picks the side in x, bit 1 in y and bit 2 in z: corner 5 is (h, -h,
        // h).
        auto corner = [h](int i) { return Vec3{i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h}; };
        // Corners i and j share an edge when they differ in one bit.
        for (int i = 0; i < 8; ++i) {
            for (int bit = 1; bit < 8; bit <<= 1) {
                // Starting only from the end whose bit is clear gives each edge once: 12 edges, 24
                // vertices. Corner 0 joins 1, 2 and 4; corner 7 starts none.
                if ((i & bit) == 0) {
                    for (const Vec3 p : {corner(i), corner(i | bit)}) {
                        lines.push_back({p.X, p.Y, p.Z, CubeGrey, CubeGrey, CubeGrey, 1, 0, 0});
                    }
                }
            }
        }
    }
    if (pivot.ShowAxes) {
        // The axes start at the centre and are a full cube side long, so they stick out of the
        // cube by half a side.
        const float s = pivot.CubeSize;
        const Vec3 ends[3] = {{s, 0, 0}, {0, s, 0}, {0, 0, s}};
        for (int axis = 0; axis < 3; ++axis) {
            const float r = axis == 0 ? 1.0f : 0.0f;
            const float g = axis == 1 ? 1.0f : 0.0f;
            const float b = axis == 2 ? 1.0f : 0.0f;
            lines.push_back({0, 0, 0, r, g, b, 1, 0, 0});
            lines.push_back({ends[axis].X, ends[axis].Y, ends[axis].Z, r, g, b, 1, 0, 0});
        }
    }
    program_.Use();
    program_.SetTransform(viewProjection * pivot.LocalMatrix());
    program_.SetTextured(false);
    // Both states are set here because DrawHud leaves them the other way round. With the depth
    // test on, nearer parts of the scene hide the lines.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    Draw(GL_LINES, lines);
}

void OverlayRenderer::DrawHud(const THudSprite& hud, int width, int height) {
    if (!hud.Visible || hud.Image.Empty() || hudTexture_.Texture().Empty()) {
        return;
    }
    // Pixels from the top left; the image's top (v = 1) at the top.
    const float left = hud.X - hud.Width / 2.0f, right = hud.X + hud.Width / 2.0f;
    // X and Y are the image's centre: Y = 100 and Height = 40 give top 80 and bottom 120, with y
    // growing downwards.
    const float top = hud.Y - hud.Height / 2.0f, bottom = hud.Y + hud.Height / 2.0f;
    const std::vector<Vertex> quad = {
        {left, bottom, 0, 1, 1, 1, 1, 0, 0}, {right, bottom, 0, 1, 1, 1, 1, 1, 0},
        {right, top, 0, 1, 1, 1, 1, 1, 1},   {left, bottom, 0, 1, 1, 1, 1, 0, 0},
        {right, top, 0, 1, 1, 1, 1, 1, 1},   {left, top, 0, 1, 1, 1, 1, 0, 1},
    };
    program_.Use();
    // Passing the height as the bottom and 0 as the top puts y = 0 at the upper edge, to match the
    // pixel positions above.
    program_.SetTransform(Mat4::Ortho(0.0f, static_cast<float>(width), static_cast<float>(height),
                                      0.0f, -1.0f, 1.0f));
    program_.SetTextured(true);
    hudTexture_.Texture().Bind();
    // The image goes over whatever is drawn already. Culling is off because turning y over also
    // reverses the triangles' winding, and fill mode is set in case lines were chosen before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Draw(GL_TRIANGLES, quad);
}

// Uses the program and state the caller has set, and leaves the vertex array bound.
void OverlayRenderer::Draw(GLenum primitive, const std::vector<Vertex>& vertices) {
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size()));
}

} // namespace pellisca
