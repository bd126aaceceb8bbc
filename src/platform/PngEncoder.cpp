/*
 * Turns a Bitmap into the bytes of a PNG or JPEG file through Qt. Both writers first copy the
 * pixels into a QImage of the matching layout, then pass it to one shared function that writes
 * into memory and returns the bytes as a vector. A failure at either step leaves as a
 * PelliscaError.
 */
#include "platform/PngEncoder.h"

#include "platform/Error.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstring>

namespace pellisca {

namespace {

QImage ToQImage(const Bitmap& bitmap) {
    if (bitmap.Empty()) {
        throw PelliscaError("Cannot encode an image without pixels");
    }
    QImage::Format format = QImage::Format_RGB888;
    if (bitmap.BitsPerPixel() == 8) {
        format = QImage::Format_Indexed8;
    } else if (bitmap.BitsPerPixel() == 32) {
        format = QImage::Format_RGBA8888;
    }
    QImage image(bitmap.Width(), bitmap.Height(), format);
    if (image.isNull()) {
        throw PelliscaError("Not enough memory for the image");
    }
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        table.reserve(256);
        // qRgb sets alpha to 255, so the palette goes out opaque.
        for (const PaletteEntry& e : bitmap.Colors()) {
            table.push_back(qRgb(e.R, e.G, e.B));
        }
        image.setColorTable(table);
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        // Row by row, since QImage pads its scan lines to a multiple of 4 bytes: 3 pixels of
        // RGB888 take 9 bytes in a line of 12. The Bitmap's stride must fit into that line.
        std::memcpy(image.scanLine(y), bitmap.Row(y), static_cast<std::size_t>(bitmap.Stride()));
    }
    return image;
}

std::vector<std::uint8_t> Encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        throw PelliscaError(std::string("Cannot encode the image as ") + format + ": " +
                            writer.errorString().toStdString());
    }
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size()};
}

} // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    return Encode(ToQImage(bitmap), "png", -1);
}

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap) {
    QImage image = ToQImage(bitmap);
    // JPEG has no palette and no alpha, so indices become their colours and the alpha byte is
    // dropped.
    if (image.format() != QImage::Format_RGB888) {
        image = image.convertToFormat(QImage::Format_RGB888);
    }
    return Encode(image, "jpeg", 95);
}

} // namespace pellisca
