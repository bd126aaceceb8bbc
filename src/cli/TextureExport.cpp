#include "cli/TextureExport.h"

#include "packagelib/TextureSummary.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/Strings.h"

#include <QBuffer>
#include <QImage>
#include <cstring>

namespace pellisca::cli {

namespace {

QImage ToQImage(const Bitmap& bitmap) {
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    if (bitmap.BitsPerPixel() == 8) {
        QImage image(w, h, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (const PaletteEntry& entry : bitmap.Colors()) {
            table.push_back(qRgb(entry.R, entry.G, entry.B));
        }
        image.setColorTable(table);
        for (int y = 0; y < h; ++y) {
            std::memcpy(image.scanLine(y), bitmap.Row(y), static_cast<std::size_t>(w));
        }
        return image;
    }
    const bool alpha = bitmap.BitsPerPixel() == 32;
    QImage image(w, h, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        std::memcpy(image.scanLine(y), bitmap.Row(y), static_cast<std::size_t>(bitmap.Stride()));
    }
    return image;
}

} // namespace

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
            SaveBmpFile(file, bitmap.BitsPerPixel() == 24 ? bitmap : bitmap.To24Bit(),
                        BmpFormat::Rgb24);
        }
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!ToQImage(bitmap).save(&buffer, "PNG")) {
        throw PelliscaError("Cannot encode " + file.string() + " as PNG");
    }
    WriteFileAtomic(file, std::span<const std::uint8_t>(
                              reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())));
}

} // namespace pellisca::cli
