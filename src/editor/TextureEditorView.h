#pragma once

#include "editor/TextureEditorBrush.h"
#include "platform/Bitmap.h"

namespace pellisca {

// Mixes a texture and a wire template of one size (24 bits) into the
// destination: c = texturePercent / 100 as a 32-bit float, and 1 - c likewise;
// c = 1 copies the texture, c = 0 the wire, otherwise every channel is
// trunc(wire x (1 - c) + texture x c). The destination may be either input.
void BlendOverlay(const Bitmap& texture, const Bitmap& wire, Bitmap& destination,
                  int texturePercent);

// What the editor view shows: the texture as 24 bits, blended with its wire
// template stretched to the texture's size (point sampling) when the overlay
// is above 0, enlarged by the zoom (1, 2 or 4) by pixel replication.
struct EditorViewSettings {
    int Zoom = 1;
    int WireOverlay = 0; // share of the wire in percent
};

// The view's size for a texture.
int ViewWidth(const Bitmap& texture, int zoom);
int ViewHeight(const Bitmap& texture, int zoom);

// Redraws the part of the view that shows `area` of the texture (texture
// pixels; the whole texture when empty). `view` is made 24 bits and of the
// view's size when it is not. Returns the redrawn rectangle in view pixels.
PixelRect RenderEditorView(const Bitmap& texture, const Bitmap* wire,
                           const EditorViewSettings& settings, PixelRect area, Bitmap& view);

} // namespace pellisca
