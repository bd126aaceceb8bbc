#pragma once

// A 2D texture made from a bitmap: RGBA8, linear filtering, clamped to the
// edge, no mipmaps. A compressed scene image goes up as its DXT1 blocks
// where the driver offers S3TC and its alpha is the default.

#include "platform/Bitmap.h"
#include "render/GlHandles.h"
#include "render/Scene.h"
#include "render/TextureTexels.h"

namespace pellisca {

// Whether the current context's driver offers S3TC (DXT1) textures.
bool DriverOffersS3tc();

class ImageTexture {
public:
    // Converts and uploads the image; throws PelliscaError when it is larger
    // than the card's texture limit or the card refuses it.
    void Upload(const Bitmap& image, const TTexelAlpha& alpha);
    void Upload(const TSceneImage& image, const TTexelAlpha& alpha);
    // Whether the last upload was of DXT1 blocks.
    bool Compressed() const { return compressed_; }
    void Clear() { texture_.Reset(); }
    bool Empty() const { return !texture_; }
    // Binds to texture unit 0.
    void Bind() const;

private:
    void SetParameters();

    GlTexture texture_;
    bool compressed_ = false;
};

} // namespace pellisca
