#pragma once

// What the renderer keeps on the graphics card for one actor: its mesh and
// its texture, each uploaded again only when the scene data changed.

#include "render/ImageTexture.h"
#include "render/MeshBuffer.h"
#include "render/Scene.h"

#include <cstdint>
#include <optional>

namespace pellisca {

struct TUploadCounters {
    int Meshes = 0;
    int Textures = 0;
};

class ActorResources {
public:
    // Brings the mesh, and the texture when the material shows one, up to
    // date with the actor. Throws PelliscaError on bad data or a refusal.
    void Prepare(const TActor& actor, TUploadCounters& counters);

    const MeshBuffer& Mesh() const { return mesh_; }
    // The texture when the material shows one and it could be made.
    const ImageTexture* Texture(const TMaterial& material) const;

private:
    struct TextureKey {
        std::uint64_t Revision = 0;
        TTexelAlpha Alpha;
        bool operator==(const TextureKey&) const = default;
    };

    MeshBuffer mesh_;
    std::uint64_t meshRevision_ = 0; // 0: the empty mesh of a new actor
    ImageTexture texture_;
    std::optional<TextureKey> textureKey_;
};

// The cached texture of a sprite or any other image outside an actor.
class CachedImageTexture {
public:
    // Uploads again only when the image's revision or the alpha changed;
    // an empty image frees the texture.
    void Prepare(const TSceneImage& image, const TTexelAlpha& alpha, TUploadCounters& counters);
    const ImageTexture& Texture() const { return texture_; }

private:
    ImageTexture texture_;
    std::optional<std::uint64_t> revision_;
    TTexelAlpha alpha_;
};

} // namespace pellisca
