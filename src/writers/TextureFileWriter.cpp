/*
 * Saves a bitmap over a texture file without changing what kind of file it is. WriteTextureFile
 * gets the format from TextureFileFormat, has EncodeTextureFile build the complete bytes in memory
 * and only then hands them to the atomic write. Content outranks the name when the format is
 * chosen, so an existing target is read before it is replaced.
 */
#include "writers/TextureFileWriter.h"

#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/PcxCodec.h"
#include "platform/PngEncoder.h"
#include "platform/Strings.h"
#include "platform/TgaCodec.h"

#include <system_error>

namespace pellisca {

namespace {

// Compares in lower case, so ".PNG" and ".png" agree; a name without an extension falls through to
// BMP.
ImageFileFormat FormatOfExtension(const std::filesystem::path& file) {
    const std::string extension = ToLower(file.extension().string());
    if (extension == ".pcx") {
        return ImageFileFormat::Pcx;
    }
    if (extension == ".tga") {
        return ImageFileFormat::Tga;
    }
    if (extension == ".png") {
        return ImageFileFormat::Png;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return ImageFileFormat::Jpeg;
    }
    if (extension == ".gif") {
        return ImageFileFormat::Gif;
    }
    return ImageFileFormat::Bmp;
}

} // namespace

ImageFileFormat TextureFileFormat(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        try {
            const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
            // A PNG stored as skin.bmp gives Png here and is written back as PNG; the extension
            // counts only when this finds nothing.
            const ImageFileFormat format = DetectImageFormat(bytes, file.filename().string());
            if (format != ImageFileFormat::Unknown) {
                return format;
            }
        } catch (const PelliscaError&) {
            // Unreadable: go by the name.
        }
    }
    return FormatOfExtension(file);
}

std::vector<std::uint8_t> EncodeTextureFile(const Bitmap& image, ImageFileFormat format) {
    switch (format) {
    case ImageFileFormat::Pcx:
        // A 32-bit image loses its alpha here; an 8-bit one is passed on as it is.
        return EncodePcx(image.BitsPerPixel() == 32 ? image.To24Bit() : image);
    case ImageFileFormat::Tga:
        return EncodeTga(image);
    case ImageFileFormat::Png:
        return EncodePng(image);
    case ImageFileFormat::Jpeg:
        return EncodeJpeg(image);
    case ImageFileFormat::Gif:
        throw PelliscaError("GIF files cannot be written; save the texture as BMP, PCX, TGA or "
                            "PNG in a painting program and load that file instead");
    case ImageFileFormat::Bmp:
    case ImageFileFormat::Unknown:
        break;
    }
    // Bmp and Unknown both end up here, so an unrecognised format still produces a file.
    if (image.BitsPerPixel() == 8) {
        return EncodeBmp(image, BmpFormat::Indexed8);
    }
    return EncodeBmp(image.BitsPerPixel() == 32 ? image.To24Bit() : image, BmpFormat::Rgb24);
}

void WriteTextureFile(const std::filesystem::path& file, const Bitmap& image) {
    std::vector<std::uint8_t> bytes;
    try {
        // Encoding finishes before the file is touched, so a refused format such as GIF leaves the
        // old texture in place.
        bytes = EncodeTextureFile(image, TextureFileFormat(file));
    } catch (const PelliscaError& e) {
        throw PelliscaError("Cannot save texture " + file.string() + ": " + e.what());
    }
    WriteFileAtomic(file, std::span<const std::uint8_t>(bytes));
}

} // namespace pellisca
