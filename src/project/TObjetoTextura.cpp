/*
 * Creates texture objects and fills them with images made ready for a model section. Reading and
 * preparing yield a separate TTextureImage, which SetTextureImage then moves into the texture, so
 * a read that throws leaves an existing texture as it was. A texture whose image cannot be had is
 * created without one and marked Missing, until a later SetTextureImage clears the mark.
 */
#include "project/TObjetoTextura.h"

#include "imaging/TexturePreparation.h"
#include "platform/ImageLoader.h"
#include "project/TextureNaming.h"

#include <atomic>

namespace pellisca {

std::uint64_t TObjetoTextura::NewBitmapRevision() {
    // Starts at 1 and counts up across all textures, so two calls get different numbers even from
    // different threads. Relaxed order is enough because the number guards no other data.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string TObjetoTextura::FaceName() const {
    return FaceOfDescription(Description);
}

TTextureImage PrepareTextureImage(Bitmap image, const TModeloPart& part, std::int64_t fileTime) {
    TTextureImage read;
    if (image.BitsPerPixel() == 8 && !part.Has(SectionFlag::Masked)) {
        // The copy has to be taken before the image is moved away and prepared, so that it holds
        // the pixels and palette as they were passed in. An 8-bit image for an unmasked section
        // gets one; a 24-bit image, or any image for a masked section, leaves Paletted null.
        read.Paletted = std::make_shared<const Bitmap>(image);
    }
    read.Image = std::move(image);
    PrepareBitmapForSection(read.Image, part);
    read.FileTime = fileTime;
    return read;
}

TTextureImage ReadTextureImage(const std::filesystem::path& file, const TModeloPart& part) {
    return PrepareTextureImage(LoadImageFile(file), part, ReadFileTime(file));
}

void SetTextureImage(TObjetoTextura& texture, TTextureImage image, const TModeloPart& part) {
    texture.Bitmap = std::move(image.Image);
    texture.BitmapChanged();
    texture.SetFilePaletted(std::move(image.Paletted));
    texture.FileTime = image.FileTime;
    texture.Wire = part.Wire;
    // The texture now has an image, so the marks set by CreateMissingTexture no longer apply.
    texture.Missing = false;
    texture.StoredFilename.clear();
}

void LoadTextureImage(TObjetoTextura& texture, const TModeloPart& part) {
    SetTextureImage(texture, ReadTextureImage(texture.Filename, part), part);
}

std::unique_ptr<TObjetoTextura> CreateTexture(const std::string& identifier,
                                              const std::string& description,
                                              const std::filesystem::path& filename,
                                              TTextureImage image, const TModeloPart& part) {
    auto texture = std::make_unique<TObjetoTextura>();
    texture->Identifier = identifier;
    texture->Description = description;
    texture->Filename = filename;
    SetTextureImage(*texture, std::move(image), part);
    return texture;
}

std::unique_ptr<TObjetoTextura> CreateTexture(const std::string& identifier,
                                              const std::string& description,
                                              const std::filesystem::path& filename,
                                              const TModeloPart& part) {
    return CreateTexture(identifier, description, filename, ReadTextureImage(filename, part), part);
}

std::unique_ptr<TObjetoTextura> CreateMissingTexture(const std::string& identifier,
                                                     const std::string& description,
                                                     const std::filesystem::path& filename,
                                                     const std::string& storedFilename,
                                                     const TModeloPart& part) {
    auto texture = std::make_unique<TObjetoTextura>();
    texture->Identifier = identifier;
    texture->Description = description;
    texture->Filename = filename;
    // The wire bitmap comes from the part and not from the file, so a missing texture has it too.
    texture->Wire = part.Wire;
    texture->Missing = true;
    // Kept beside Filename, so the name as it was stored is not lost while the image is missing.
    texture->StoredFilename = storedFilename;
    return texture;
}

} // namespace pellisca
