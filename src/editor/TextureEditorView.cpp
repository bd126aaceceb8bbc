/*
 * Mixes a texture with its wire template and draws the editor's zoomed view. BlendOverlay mixes
 * two whole images of one size, while RenderEditorView redraws only an area, brings each pixel to
 * three bytes and samples the wire at the matching place. Both take their weights from WeightsFor
 * and mix in Blend. The caller keeps the view between calls, so pixels outside the area stay as
 * they were unless the view has to be made anew.
 */
#include "editor/TextureEditorView.h"

#include "platform/Error.h"

#include <algorithm>
#include <cstring>

namespace pellisca {

namespace {

struct OverlayWeights {
    bool CopyTexture = true;
    bool CopyWire = false;
    double Texture = 1;
    double Wire = 0;
};

OverlayWeights WeightsFor(int texturePercent) {
    const float c = static_cast<float>(std::clamp(texturePercent, 0, 100) / 100.0);
    const float oneMinus = static_cast<float>(1.0 - static_cast<double>(c));
    OverlayWeights w;
    // The exact comparisons hold because 100 / 100.0 and 0 / 100.0 have no rounding error, so 1 to
    // 99 percent are mixed.
    w.CopyTexture = c == 1.0f;
    w.CopyWire = c == 0.0f;
    w.Texture = c;
    w.Wire = oneMinus;
    return w;
}

// The output may be the same memory as either input: a channel is written only after both of its
// inputs are read. BlendOverlay and RenderEditorView rely on this.
void Blend(const std::uint8_t* texture, const std::uint8_t* wire, const OverlayWeights& w,
           std::uint8_t* out) {
    if (w.CopyTexture) {
        out[0] = texture[0], out[1] = texture[1], out[2] = texture[2];
        return;
    }
    if (w.CopyWire) {
        out[0] = wire[0], out[1] = wire[1], out[2] = wire[2];
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // The cast cuts the fraction off: wire 50 and texture 101 at half each give 75.5 and so
        // 75.
        out[c] = static_cast<std::uint8_t>(wire[c] * w.Wire + texture[c] * w.Texture);
    }
}

// One texture pixel as R, G, B whatever the image's format.
void TexturePixel(const Bitmap& image, int x, int y, std::uint8_t* out) {
    const std::uint8_t* row = image.Row(y);
    switch (image.BitsPerPixel()) {
    case 8: {
        const PaletteEntry& e = image.Colors()[row[x]];
        out[0] = e.R, out[1] = e.G, out[2] = e.B;
        return;
    }
    case 32:
        // The fourth byte of the pixel is left out, as the output has room for three.
        std::memcpy(out, row + x * 4, 3);
        return;
    default:
        std::memcpy(out, row + x * 3, 3);
        return;
    }
}

void Require(bool condition, const char* what) {
    if (!condition) {
        throw PelliscaError(std::string("RefreshEditorView: ") + what);
    }
}

} // namespace

void BlendOverlay(const Bitmap& texture, const Bitmap& wire, Bitmap& destination,
                  int texturePercent) {
    if (texture.BitsPerPixel() != 24 || wire.BitsPerPixel() != 24 ||
        texture.Width() != wire.Width() || texture.Height() != wire.Height()) {
        throw PelliscaError("BlendOverlay: texture and wire must be 24-bit images of one size");
    }
    // A destination that is also an input must not be replaced, since its pixels are still to be
    // read. It already has the right size and depth from the test above.
    if (&destination != &texture && &destination != &wire &&
        (destination.Width() != texture.Width() || destination.Height() != texture.Height() ||
         destination.BitsPerPixel() != 24)) {
        destination = Bitmap(texture.Width(), texture.Height(), 24);
    }
    const OverlayWeights w = WeightsFor(texturePercent);
    const std::size_t bytes = texture.Pixels().size();
    for (std::size_t i = 0; i < bytes; i += 3) {
        Blend(texture.Pixels().data() + i, wire.Pixels().data() + i, w,
              destination.Pixels().data() + i);
    }
}

int ViewWidth(const Bitmap& texture, int zoom) {
    return texture.Width() * std::max(zoom, 1);
}
int ViewHeight(const Bitmap& texture, int zoom) {
    return texture.Height() * std::max(zoom, 1);
}

PixelRect RenderEditorView(const Bitmap& texture, const Bitmap* wire,
                           const EditorViewSettings& settings, PixelRect area, Bitmap& view) {
    // A zoom below 1 counts as 1, as in ViewWidth and ViewHeight, but 3 or anything above 4
    // throws.
    const int zoom = std::max(settings.Zoom, 1);
    Require(zoom == 1 || zoom == 2 || zoom == 4, "the zoom must be 1, 2 or 4");
    const int width = ViewWidth(texture, zoom);
    const int height = ViewHeight(texture, zoom);
    if (view.Width() != width || view.Height() != height || view.BitsPerPixel() != 24) {
        view = Bitmap(width, height, 24);
        // A new bitmap has no earlier drawing to keep, so the requested area is dropped and the
        // whole texture is drawn.
        area = {};
    }
    if (area.Empty()) {
        area = {0, 0, texture.Width(), texture.Height()};
    }
    // An area outside the texture is not the same as an empty one: it draws nothing and returns an
    // empty rectangle.
    area = area.Clipped(texture.Width(), texture.Height());
    if (area.Empty()) {
        return {};
    }
    const bool overlay = settings.WireOverlay > 0 && wire && !wire->Empty();
    // WeightsFor expects the texture's share, so an overlay of 30 passes 70. An overlay above 100
    // is clamped there and shows the wire alone.
    const OverlayWeights w = WeightsFor(100 - settings.WireOverlay);
    for (int y = area.Y; y < area.Bottom(); ++y) {
        std::uint8_t* viewRow = view.Row(y * zoom);
        // Multiplying first, in 64 bits, keeps the precision and avoids overflow: row 100 of 256
        // takes row 25 of a wire 64 high. As y is below the texture's height, the result is below
        // the wire's.
        const int wireY =
            overlay
                ? static_cast<int>(static_cast<long long>(y) * wire->Height() / texture.Height())
                : 0;
        for (int x = area.X; x < area.Right(); ++x) {
            std::uint8_t pixel[3];
            TexturePixel(texture, x, y, pixel);
            if (overlay) {
                const int wireX =
                    static_cast<int>(static_cast<long long>(x) * wire->Width() / texture.Width());
                std::uint8_t wirePixel[3];
                TexturePixel(*wire, wireX, wireY, wirePixel);
                Blend(pixel, wirePixel, w, pixel);
            }
            std::uint8_t* out = viewRow + static_cast<std::ptrdiff_t>(x) * zoom * 3;
            for (int r = 0; r < zoom; ++r) {
                std::memcpy(out + r * 3, pixel, 3);
            }
        }
        // The other rows of a zoomed texture row are copies of the first.
        const std::size_t offset = static_cast<std::size_t>(area.X) * zoom * 3;
        const std::size_t length = static_cast<std::size_t>(area.Width) * zoom * 3;
        for (int r = 1; r < zoom; ++r) {
            // Only the area's columns are copied, so the view to the left and right of them is
            // kept.
            std::memcpy(view.Row(y * zoom + r) + offset, viewRow + offset, length);
        }
    }
    return {area.X * zoom, area.Y * zoom, area.Width * zoom, area.Height * zoom};
}

} // namespace pellisca
