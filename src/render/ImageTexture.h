#pragma once

// A 2D texture made from a bitmap: RGBA8, linear filtering, clamped to the
// edge, no mipmaps.

#include "platform/Bitmap.h"
#include "render/GlHandles.h"
#include "render/TextureTexels.h"

namespace pellisca {

class ImageTexture {
public:
    // Converts and uploads the image; throws PelliscaError when it is larger
    // than the card's texture limit or the card refuses it.
    void Upload(const Bitmap& image, const TTexelAlpha& alpha);
    void Clear() { texture_.Reset(); }
    bool Empty() const { return !texture_; }
    // Binds to texture unit 0.
    void Bind() const;

private:
    GlTexture texture_;
};

} // namespace pellisca
