/*
 * Decodes a texture's first mip, either the plain one or the compressed copy, and writes it to an
 * image file whose type is checked before any decoding.
 */
#include "cli/TextureExport.h"

#include "packagelib/TUTObject.h"
#include "packagelib/TextureSummary.h"
#include "platform/Error.h"
#include "platform/ImageFileWriter.h"

#include <optional>

namespace pellisca::cli {

void ExportTextureMip(const TUTObject& texture, const std::filesystem::path& file) {
    IsBmpImageFile(file); // the type is refused before the texture is decoded
    WriteImageFile(DecodeFirstMip(texture), file);
}

void ExportCompressedMip(const TUTObject& texture, const std::filesystem::path& file) {
    IsBmpImageFile(file);
    const std::optional<Bitmap> copy = DecodeFirstCompMip(texture);
    // An empty result means the texture has no compressed chain, which is reported by the object's
    // name.
    if (!copy) {
        throw PelliscaError(texture.GetObjectName() + " has no compressed copy to export");
    }
    WriteImageFile(copy->To24Bit(), file);
}

} // namespace pellisca::cli
