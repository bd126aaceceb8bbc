// Draw3D: the chosen skin, team and face put on the section actors.

#include "platform/Error.h"
#include "platform/ImageLoader.h"
#include "preview/PreviewWires.h"
#include "preview/SlotResolution.h"
#include "preview/TPreview.h"
#include "project/Project.h"

#include <algorithm>

namespace pellisca {

namespace {

// Sections and actors count from 1 while the slot array counts from 0, so section n is kept in
// slots[n - 1].
constexpr int SlotCount = TScene::ActorCount;

// Keeps the window disabled for as long as it lives.
class BusyScope {
public:
    // BeginBusy and EndBusy are paired by lifetime, so EndBusy also runs when Draw3D leaves by an
    // exception. Copying is deleted because the copy's destructor would call EndBusy a second
    // time.
    explicit BusyScope(Prompt& prompt) : prompt_(prompt) { prompt_.BeginBusy(); }
    ~BusyScope() { prompt_.EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Prompt& prompt_;
};

// Every field DrawSlot may have set for a textured slot that changes the blending is put back
// here, because the actor keeps its material from one Draw3D to the next.
void DrawAsWireframe(TMaterial& material) {
    material.Polygon = PolygonMode::Lines;
    material.TextureEnabled = false;
    material.Texture.Clear();
    material.Blending = BlendingMode::Opaque;
    material.Alpha = AlphaSource::Default;
    material.Mode = TextureMode::Decal;
}

// Turns one resolved slot into material settings. A talk slot is drawn as wires even when it has
// an image, since ApplySlots shows that image on the HUD instead.
void DrawSlot(TScene& scene, TActor& actor, const TDrawSlot& slot, bool enableMasking) {
    TMaterial& material = actor.Material;
    if (slot.Talk || !slot.Present || !slot.Textured) {
        DrawAsWireframe(material);
        return;
    }
    material.Polygon = PolygonMode::Fill;
    material.TextureEnabled = true;
    // Dxt1 is filled by TakeHighResolution alone; the blocks then go along with their decoded
    // image.
    if (slot.Dxt1.empty()) {
        material.Texture.Assign(slot.Image);
    } else {
        material.Texture.AssignCompressed(slot.Image, slot.Dxt1);
    }
    // The key colour is palette entry 0, so this branch needs Paletted, which TakeSlotImage sets
    // for 8-bit images. Masked is tested before Translucent, so a paletted section with both flags
    // is keyed.
    if (slot.Masked && enableMasking && slot.Paletted) {
        const PaletteEntry& key = slot.Image.Colors()[0];
        material.KeyColor = {key.R, key.G, key.B};
        material.Blending = BlendingMode::Transparency;
        material.Mode = TextureMode::Modulate;
        material.Alpha = AlphaSource::KeyColor;
        // ApplySlots visits the sections in ascending order, so with sections 2 and 5 both
        // blended, 5 is moved last after 2.
        scene.MoveChildLast(actor);
    } else if (slot.Translucent && enableMasking) {
        material.Blending = BlendingMode::Transparency;
        material.FixedAlpha = 128;
        material.Mode = TextureMode::Replace;
        material.Alpha = AlphaSource::Fixed;
        scene.MoveChildLast(actor);
    } else {
        material.Blending = BlendingMode::Opaque;
        material.Alpha = AlphaSource::Default;
        material.Mode = TextureMode::Modulate;
    }
}

// Puts image into the slot: an 8-bit image as it is, a true-colour one
// reduced onto palette. Without a palette a true-colour image stays off.
void TakeSlotImage(TSlotImageCache& cache, TDrawSlot& slot, int n, const Bitmap& image,
                   const std::shared_ptr<const Palette>& palette, PaletteQuality quality) {
    // The slot stays as it was, so an empty image does not mark it Textured.
    if (image.Empty()) {
        return;
    }
    if (image.BitsPerPixel() == 8) {
        slot.Image = image;
        slot.Paletted = true;
        slot.Textured = true;
    } else if (palette) {
        slot.Image = cache.Reduce(n, image, palette, quality);
        slot.Textured = true;
    }
}

// With "High resolution" on, a true-colour texture of a section that is not
// masked shows the compile's DXT1 copy: what a client with an S3TC renderer
// draws. Returns false when the slot keeps the 256-colour texture.
bool TakeHighResolution(TPreview& preview, TDrawSlot& slot, int n, const TModeloPart& part,
                        const Bitmap& image) {
    // A masked section cannot use the copy: this path does not set Paletted, and DrawSlot needs
    // the palette for the key colour.
    if (!preview.HighResolution || !preview.HighResolutionOffered ||
        part.Has(SectionFlag::Masked) || image.Empty() || image.BitsPerPixel() == 8) {
        return false;
    }
    // The part's size goes before the image's, each dimension by itself: a 256 x 0 part with a 512
    // x 128 image asks for 256 x 128.
    const int width = part.Width > 0 ? part.Width : image.Width();
    const int height = part.Height > 0 ? part.Height : image.Height();
    // The reference points into the cache entry of slot n, which a later Make for that slot may
    // overwrite, so the slot takes the image and the blocks over at once.
    const THighResolutionImage& copy = preview.HighResolutionImages.Make(n, image, width, height);
    slot.Image = copy.Decoded;
    slot.Dxt1 = copy.Blocks;
    slot.Textured = true;
    return true;
}

// Walks the model's parts and finds for each an image, trying in order the DXT1 copy, the
// processed image, the template wire and the texture file. A section without a part is not marked
// Present here. Two parts with the same section number write the same slot, and the flags of the
// later one stand.
void ResolveSlots(TPreview& preview, Project& project, std::array<TDrawSlot, SlotCount>& slots) {
    // Must be set before the loop, because TakeHighResolution reads it for each part.
    preview.HighResolutionOffered = project.Options.HighResolution == HighResolutionCopy::Dxt1;
    const ProjectNode* skin = ChosenSkin(project, preview.skin_selection, preview.SkinNodes);
    for (const auto& item : project.Model().Parts) {
        const TModeloPart& part = item.Part;
        const int n = part.SectionNumber();
        // Only sections 1 to 8 have an actor.
        if (n < 1 || n > SlotCount) {
            continue;
        }
        TDrawSlot& slot = slots[static_cast<std::size_t>(n - 1)];
        slot.Talk = part.Has(SectionFlag::TalkTexture);
        // Without a name and without a texture, a talk slot also skips the wire branch below,
        // which asks for a non-empty Name.
        if (slot.Talk) {
            slot.Name.clear();
        }
        // The first section node with number n counts. Without one, texture stays null and the
        // slot can still get a template wire.
        const ProjectNode* section = nullptr;
        if (skin) {
            for (const auto& child : skin->Children()) {
                if (child->Level() == NodeLevel::Section && child->SectionNumber() == n) {
                    section = child.get();
                    break;
                }
            }
        }
        const TObjetoTextura* texture =
            section ? FindSlotTexture(*section, TextureNamesToTry(part, preview.team_selection,
                                                                  preview.face_selection))
                    : nullptr;
        std::shared_ptr<const Palette> palette;
        if (texture) {
            slot.Name = texture->Filename.string();
            palette = texture->Palette;
        }
        // The call in the condition already fills the slot; when it returns false, the next branch
        // takes the processed image the ordinary way.
        if (texture && texture->Processed &&
            TakeHighResolution(preview, slot, n, part, *texture->Processed)) {
            // the DXT1 copy
        } else if (texture && texture->Processed) {
            TakeSlotImage(preview.SlotImages, slot, n, *texture->Processed, palette,
                          project.Options.Quality);
        } else if (!slot.Name.empty() && !texture) {
            // Template images: shown as they are, there is no palette to
            // reduce them to.
            if (auto wire = TPreviewWires::Find(preview, n)) {
                slot.Image = *wire;
                slot.Textured = !slot.Image.Empty();
            }
        } else if (!slot.Name.empty()) {
            // Reached when a texture has a file name but no processed image. A failed load is
            // reported here and the loop goes on, so one bad file does not stop the other sections
            // from being drawn.
            try {
                TakeSlotImage(preview.SlotImages, slot, n, LoadImageFile(texture->Filename),
                              palette, project.Options.Quality);
            } catch (const std::exception&) {
                preview.UserPrompt().Message("ERROR", "Cannot load texture: " + slot.Name,
                                             MessageKind::Error);
            }
        }
        // Set after the image was looked for, so the flags hold for a slot whose load failed too.
        slot.Masked = part.Has(SectionFlag::Masked);
        slot.Translucent = part.Has(SectionFlag::Translucent);
        slot.Present = true;
    }
}

// The actors' materials are written here and not in ResolveSlots, so an exception while the slots
// are resolved leaves them as the last draw set them.
void ApplySlots(TPreview& preview, const Project& project,
                const std::array<TDrawSlot, SlotCount>& slots) {
    TScene& scene = preview.Scene;
    scene.FaceCulling = false;
    for (int n = 1; n <= SlotCount; ++n) {
        DrawSlot(scene, scene.Actor(n), slots[static_cast<std::size_t>(n - 1)],
                 preview.EnableMasking);
    }
    // TalkTextureIndex is the talk section's number, the same as its slot.
    const int talk = project.Model().TalkTextureIndex;
    // Talk section 3 reads slots[2]. An index outside 1 to 8, or a talk slot without an image,
    // hides the HUD.
    if (talk >= 1 && talk <= SlotCount && slots[static_cast<std::size_t>(talk - 1)].Textured) {
        scene.HUD.Visible = false;
        scene.HUD.Image.Assign(slots[static_cast<std::size_t>(talk - 1)].Image);
        scene.HUD.Visible = true;
    } else {
        scene.HUD.Visible = false;
    }
}

} // namespace

// Resolves all slots first and applies them afterwards. The numbers in the context texts tell
// which of the two steps failed.
void TPreview::Draw3D(Project& project) {
    BusyScope busy(UserPrompt());
    std::array<TDrawSlot, SlotCount> slots;
    try {
        ResolveSlots(*this, project, slots);
    } catch (...) {
        RethrowWithContext("Draw3D[1]");
    }
    try {
        ApplySlots(*this, project, slots);
    } catch (...) {
        RethrowWithContext("Draw3D[2]");
    }
}

} // namespace pellisca
