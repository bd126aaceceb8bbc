/*
 * Writes a texture's first mip as an image file, with the format chosen by the file extension in
 * any letter case. The extension is checked before the texture is decoded, so an unsupported name
 * fails without touching the disk.
 */
#include "cli/TextureExport.h"

#include "packagelib/TextureSummary.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/PngEncoder.h"
#include "platform/Strings.h"

#include <vector>

namespace pellisca::cli {

void ExportTextureMip(const TUTObject& texture, const std::filesystem::path& file) {
    const std::string extension = ToLower(file.extension().string());
    if (extension != ".bmp" && extension != ".png") {
        throw PelliscaError("Unsupported image type " + file.string() + ": use .bmp or .png");
    }
    const Bitmap bitmap = DecodeFirstMip(texture);
    if (extension == ".bmp") {
        if (bitmap.BitsPerPixel() == 8) {
            SaveBmpFile(file, bitmap, BmpFormat::Indexed8);
        } else {
            // Any depth other than 8 or 24 bits is converted first, because Rgb24 is written from
            // a 24-bit bitmap.
            SaveBmpFile(file, bitmap.BitsPerPixel() == 24 ? bitmap : bitmap.To24Bit(),
                        BmpFormat::Rgb24);
        }
        return;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodePng(bitmap);
    } catch (const PelliscaError&) {
        // Replaces the encoder's message with one that names the file. Encoding is finished before
        // the write starts, so a failure here writes nothing.
        throw PelliscaError("Cannot encode " + file.string() + " as PNG");
    }
    WriteFileAtomic(file, bytes);
}

} // namespace pellisca::cli
