/*
 * Decides when scene data has to go to the graphics card again. Prepare compares revisions, and
 * for textures also the alpha settings, with those of the last successful upload, and counts what
 * it uploads; Texture then hands out the result for drawing.
 */
#include "render/ActorResources.h"

namespace pellisca {

void ActorResources::Prepare(const TActor& actor, TUploadCounters& counters) {
    if (actor.MeshRevision() != meshRevision_) {
        mesh_.Clear();
        const TMeshCorners corners = ExpandMeshCorners(actor.Mesh());
        mesh_.Upload(corners);
        // Recorded only after the upload, so one that throws is tried again next time.
        meshRevision_ = actor.MeshRevision();
        if (!mesh_.Empty()) {
            ++counters.Meshes;
        }
    }
    const TMaterial& material = actor.Material;
    // The old texture and its key stay, so switching the same texture back on needs no upload.
    if (!material.TextureEnabled || material.Texture.Empty()) {
        return;
    }
    const TextureKey key{material.Texture.Revision(), TexelAlphaOf(material)};
    if (textureKey_ == key) {
        return;
    }
    // Without a key, an upload that throws leaves Texture returning null and the next Prepare
    // trying again.
    textureKey_.reset();
    texture_.Upload(material.Texture, key.Alpha);
    textureKey_ = key;
    ++counters.Textures;
}

const ImageTexture* ActorResources::Texture(const TMaterial& material) const {
    if (!material.TextureEnabled || material.Texture.Empty() || texture_.Empty() || !textureKey_ ||
        textureKey_->Revision != material.Texture.Revision()) {
        return nullptr;
    }
    return &texture_;
}

void CachedImageTexture::Prepare(const TSceneImage& image, const TTexelAlpha& alpha,
                                 TUploadCounters& counters) {
    if (image.Empty()) {
        texture_.Clear();
        revision_.reset();
        return;
    }
    if (revision_ == image.Revision() && alpha_ == alpha) {
        return;
    }
    revision_.reset();
    texture_.Upload(image, alpha);
    revision_ = image.Revision();
    alpha_ = alpha;
    ++counters.Textures;
}

} // namespace pellisca
