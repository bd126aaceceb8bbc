#pragma once

#include "models/TModelo.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pellisca {

class EditHistory;

// Modification time of a texture file as stored in TObjetoTextura::FileTime.
inline constexpr std::int64_t NoFileTime = -1;
// The file's modification time (a tick count), or NoFileTime when it does not exist.
std::int64_t ReadFileTime(const std::filesystem::path& file);

// One texture of a skin: an image file and the variant it stands for.
class TObjetoTextura {
public:
    std::string Identifier;             // "", "t_<team>", "t_<team><face>" or "<face>"
    std::string Description;            // team label followed by the face as typed
    std::filesystem::path Filename;     // full path
    std::int64_t FileTime = NoFileTime; // of Filename when last loaded
    // Copy of Bitmap after brightness and saturation (and, for masked
    // paletted textures, reduction to the final palette); made by the palette
    // generation.
    std::optional<pellisca::Bitmap> Processed;
    pellisca::Bitmap Bitmap; // the loaded image; call BitmapChanged() after changing it
    // The editor's undo and redo steps for Bitmap; made by the editor.
    std::shared_ptr<pellisca::EditHistory> History;
    std::shared_ptr<const pellisca::Bitmap> Wire; // the section's wire bitmap; shared
    // Assigned by the palette generation; textures of one palette group
    // share it. Replacing it releases the previous one.
    std::shared_ptr<const pellisca::Palette> Palette;
    bool Modified = false; // Bitmap painted on and not yet saved
    // The image file was not there when the project was opened: Bitmap is
    // empty and nothing reads the file until the texture is given an image
    // again (Locate, Edit Texture, a replacing import, the file back in
    // place). StoredFilename is the project file's Filename as it was,
    // written back unchanged meanwhile.
    bool Missing = false;
    std::string StoredFilename;
    // The image the high-resolution (DXT1) copy is made from when it is not
    // the texture's own file: the copy a skin package carried. Empty: the
    // texture's image.
    std::filesystem::path HighResolutionFile;

    // The file's own 8-bit image when the file is paletted and the section
    // is not masked (Bitmap then holds it in 24 bits); null once Bitmap has
    // changed since it was loaded. The compile keeps its palette and indices
    // when nothing else changes the pixels.
    const pellisca::Bitmap* FilePaletted() const {
        return filePaletted_ && filePalettedRevision_ == bitmapRevision_ ? filePaletted_.get()
                                                                         : nullptr;
    }
    // Sets the file's 8-bit image for the current Bitmap (may be null).
    void SetFilePaletted(std::shared_ptr<const pellisca::Bitmap> image) {
        filePaletted_ = std::move(image);
        filePalettedRevision_ = bitmapRevision_;
    }

    // The face name: the description after its first ">" (all of it when
    // there is no ">").
    std::string FaceName() const;
    // True when Bitmap has 8 bits per pixel (a Masked section's paletted file).
    bool IsMaskedPaletted() const { return Bitmap.BitsPerPixel() == 8; }

    // Changes with every change of Bitmap. The values come from one counter
    // for all textures, so an image another texture (or an earlier one at
    // the same address) had never carries the same value.
    std::uint64_t BitmapRevision() const { return bitmapRevision_; }
    void BitmapChanged() { bitmapRevision_ = NewBitmapRevision(); }

private:
    static std::uint64_t NewBitmapRevision();
    std::uint64_t bitmapRevision_ = NewBitmapRevision();
    std::shared_ptr<const pellisca::Bitmap> filePaletted_;
    std::uint64_t filePalettedRevision_ = 0;
};

// A texture file's image prepared for its section, with the file's time.
struct TTextureImage {
    pellisca::Bitmap Image;
    std::int64_t FileTime = NoFileTime;
    // The file's 8-bit image, when it is paletted and the section is not masked.
    std::shared_ptr<const pellisca::Bitmap> Paletted;
};

// An image as read from a file, prepared for the section as ReadTextureImage
// prepares it.
TTextureImage PrepareTextureImage(pellisca::Bitmap image, const TModeloPart& part,
                                  std::int64_t fileTime);

// Reads the file with the picture loader and prepares the image for the
// section (24 bits per pixel unless the section is Masked). Touches no
// texture: runs on any thread. Throws PelliscaError with the loader's message.
TTextureImage ReadTextureImage(const std::filesystem::path& file, const TModeloPart& part);

// Gives the texture the image read by ReadTextureImage; sets FileTime and
// Wire, and clears Missing.
void SetTextureImage(TObjetoTextura& texture, TTextureImage image, const TModeloPart& part);

// ReadTextureImage of texture.Filename, then SetTextureImage.
void LoadTextureImage(TObjetoTextura& texture, const TModeloPart& part);

// A new texture with its image loaded (LoadTextureImage).
std::unique_ptr<TObjetoTextura> CreateTexture(const std::string& identifier,
                                              const std::string& description,
                                              const std::filesystem::path& filename,
                                              const TModeloPart& part);
// A new texture with an image already read from filename (ReadTextureImage).
std::unique_ptr<TObjetoTextura> CreateTexture(const std::string& identifier,
                                              const std::string& description,
                                              const std::filesystem::path& filename,
                                              TTextureImage image, const TModeloPart& part);
// A texture whose image file is missing: no image, Missing set, storedFilename
// kept for the save.
std::unique_ptr<TObjetoTextura> CreateMissingTexture(const std::string& identifier,
                                                     const std::string& description,
                                                     const std::filesystem::path& filename,
                                                     const std::string& storedFilename,
                                                     const TModeloPart& part);

} // namespace pellisca
