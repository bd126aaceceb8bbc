#include "cli/TextureExport.h"

#include "packagelib/TUTObject.h"
#include "packagelib/TextureSummary.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/PngEncoder.h"
#include "platform/Strings.h"

#include <vector>

namespace pellisca::cli {

namespace {

bool IsBmp(const std::filesystem::path& file) {
    const std::string extension = ToLower(file.extension().string());
    if (extension != ".bmp" && extension != ".png") {
        throw PelliscaError("Unsupported image type " + file.string() + ": use .bmp or .png");
    }
    return extension == ".bmp";
}

} // namespace

void WriteExportedImage(const Bitmap& image, const std::filesystem::path& file) {
    if (IsBmp(file)) {
        if (image.BitsPerPixel() == 8) {
            SaveBmpFile(file, image, BmpFormat::Indexed8);
        } else {
            SaveBmpFile(file, image.BitsPerPixel() == 24 ? image : image.To24Bit(),
                        BmpFormat::Rgb24);
        }
        return;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodePng(image);
    } catch (const PelliscaError&) {
        throw PelliscaError("Cannot encode " + file.string() + " as PNG");
    }
    WriteFileAtomic(file, bytes);
}

void ExportTextureMip(const TUTObject& texture, const std::filesystem::path& file) {
    IsBmp(file); // the type is refused before the texture is decoded
    WriteExportedImage(DecodeFirstMip(texture), file);
}

void ExportCompressedMip(const TUTObject& texture, const std::filesystem::path& file) {
    IsBmp(file);
    const std::optional<Bitmap> copy = DecodeFirstCompMip(texture);
    if (!copy) {
        throw PelliscaError(texture.GetObjectName() + " has no compressed copy to export");
    }
    WriteExportedImage(copy->To24Bit(), file);
}

} // namespace pellisca::cli
