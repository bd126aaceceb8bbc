/*
 * Turns picture bytes of several formats into a Bitmap by recognising the format and handing the
 * bytes to its codec. LoadImageFile reads the file and calls DecodeImage, which asks
 * DetectImageFormat and then adds the picture's name to whatever error the codec throws. A new
 * format needs a place in the detection order, a case in the switch and an entry in the file
 * filter.
 */
#include "platform/ImageLoader.h"

#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/GifCodec.h"
#include "platform/JpegCodec.h"
#include "platform/PcxCodec.h"
#include "platform/PngCodec.h"
#include "platform/TgaCodec.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pellisca {

namespace {

// The size test comes first, so that a file shorter than the signature is not read past its end.
bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Compares the tail of the name without regard to case, so "A.TGA" matches ".tga". A name shorter
// than the extension is turned away first, as the iterator would otherwise go before its start.
bool HasExtension(const std::string& fileName, const std::string& ext) {
    if (fileName.size() < ext.size()) {
        return false;
    }
    return std::equal(ext.begin(), ext.end(), fileName.end() - static_cast<long>(ext.size()),
                      [](char a, char b) {
                          // tolower is undefined for negative values, which a plain char can hold
                          // for non-ASCII letters.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

} // namespace

ImageFileFormat DetectImageFormat(std::span<const std::uint8_t> bytes,
                                  const std::string& fileName) {
    static constexpr std::array<std::uint8_t, 8> Png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::array<std::uint8_t, 3> Jpeg{0xFF, 0xD8, 0xFF};
    static constexpr std::array<std::uint8_t, 4> Gif{'G', 'I', 'F', '8'};
    // The order matters: the name is looked at only after the other formats have been ruled out,
    // so a PNG called "x.tga" is still read as PNG.
    if (LooksLikeBmp(bytes)) {
        return ImageFileFormat::Bmp;
    }
    if (StartsWith(bytes, Png)) {
        return ImageFileFormat::Png;
    }
    if (StartsWith(bytes, Jpeg)) {
        return ImageFileFormat::Jpeg;
    }
    if (StartsWith(bytes, Gif)) {
        return ImageFileFormat::Gif;
    }
    if (LooksLikePcx(bytes)) {
        return ImageFileFormat::Pcx;
    }
    if (HasExtension(fileName, ".tga") || LooksLikeTga(bytes)) {
        return ImageFileFormat::Tga;
    }
    return ImageFileFormat::Unknown;
}

// The name is more than message text: its ".tga" ending can decide the format.
Bitmap DecodeImage(std::span<const std::uint8_t> bytes, const std::string& nameForMessages) {
    const ImageFileFormat format = DetectImageFormat(bytes, nameForMessages);
    try {
        switch (format) {
        case ImageFileFormat::Bmp:
            return DecodeBmp(bytes);
        case ImageFileFormat::Pcx:
            return DecodePcx(bytes);
        case ImageFileFormat::Tga:
            return DecodeTga(bytes);
        case ImageFileFormat::Png:
            return DecodePng(bytes);
        case ImageFileFormat::Jpeg:
            return DecodeJpeg(bytes);
        case ImageFileFormat::Gif:
            return DecodeGif(bytes);
        case ImageFileFormat::Unknown:
            break;
        }
    } catch (const PelliscaError& e) {
        // The messages are chained, as in "Cannot read picture a.gif: Invalid GIF file: file is
        // truncated". Exceptions of other types pass through unchanged.
        throw PelliscaError("Cannot read picture " + nameForMessages + ": " + e.what());
    }
    throw PelliscaError("Unknown picture file format: " + nameForMessages);
}

Bitmap LoadImageFile(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    return DecodeImage(bytes, file.string());
}

// Entries are separated by ";;", and the patterns stand in the brackets. An extension belongs both
// in the first entry and in that of its format.
std::string ImageFileFilter() {
    return "All pictures (*.bmp *.pcx *.tga *.png *.jpg *.jpeg *.gif);;"
           "Bitmaps (*.bmp);;"
           "PCX images (*.pcx);;"
           "Targa images (*.tga);;"
           "PNG images (*.png);;"
           "JPEG images (*.jpg *.jpeg);;"
           "GIF images (*.gif);;"
           "All files (*)";
}

} // namespace pellisca
