/*
 * Chooses the format of a written image from the file's extension, compared without letter case.
 * The name is checked before anything is encoded, and a PNG is encoded wholly in memory before the
 * target is replaced, so a failed encoding leaves an existing file as it was.
 */
#include "platform/ImageFileWriter.h"

#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/PngEncoder.h"
#include "platform/Strings.h"

#include <vector>

namespace pellisca {

bool IsBmpImageFile(const std::filesystem::path& file) {
    const std::string extension = ToLower(file.extension().string());
    if (extension != ".bmp" && extension != ".png") {
        throw PelliscaError("Unsupported image type " + file.string() + ": use .bmp or .png");
    }
    return extension == ".bmp";
}

void WriteImageFile(const Bitmap& image, const std::filesystem::path& file) {
    if (IsBmpImageFile(file)) {
        if (image.BitsPerPixel() == 8) {
            SaveBmpFile(file, image, BmpFormat::Indexed8);
        } else {
            // A 32-bit image is converted first, as the file gets 24 bits.
            SaveBmpFile(file, image.BitsPerPixel() == 24 ? image : image.To24Bit(),
                        BmpFormat::Rgb24);
        }
        return;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodePng(image);
    } catch (const PelliscaError&) {
        // The encoder's own message gives way to one that names the file; running out of memory is
        // no PelliscaError and passes through.
        throw PelliscaError("Cannot encode " + file.string() + " as PNG");
    }
    WriteFileAtomic(file, bytes);
}

} // namespace pellisca
