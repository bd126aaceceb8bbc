/*
 * Reads picture bytes with Qt and turns the result into a Bitmap of 8, 24 or 32 bits. The declared
 * size, the GIF structure and the JPEG end marker are checked before the pixels are decoded, and
 * the decoded size is checked again afterwards. Images that Qt gives as indexed or one-bit keep
 * their palette; a GIF given as true colour is mapped back to its indices where that works. What
 * is left becomes true colour, with or without alpha.
 */
#include "platform/QtImageCodec.h"

#include "platform/Error.h"
#include "platform/GifColourTable.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>
#include <unordered_map>

namespace pellisca {

namespace {

[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw PelliscaError("Cannot read picture " + name + ": " + what);
}

Bitmap FromIndexed(const QImage& source) {
    // One-bit images are widened to one byte per pixel here, so that the rows can be copied as
    // they are.
    const QImage image = source.format() == QImage::Format_Indexed8
                             ? source
                             : source.convertToFormat(QImage::Format_Indexed8);
    Bitmap out(image.width(), image.height(), 8);
    const QList<QRgb> table = image.colorTable();
    for (qsizetype i = 0; i < table.size() && i < 256; ++i) {
        out.Colors()[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(qRed(table[i])),
                                                     static_cast<std::uint8_t>(qGreen(table[i])),
                                                     static_cast<std::uint8_t>(qBlue(table[i])), 0};
    }
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(out.Row(y), image.constScanLine(y), static_cast<std::size_t>(out.Stride()));
    }
    return out;
}

Bitmap FromTrueColour(const QImage& source) {
    const bool alpha = source.hasAlphaChannel();
    // Both target formats have a fixed byte order in memory, R, G, B and then A, whatever the
    // processor's, so rows can be copied without swapping.
    const QImage image =
        source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    Bitmap out(image.width(), image.height(), alpha ? 32 : 24);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(out.Row(y), image.constScanLine(y), static_cast<std::size_t>(out.Stride()));
    }
    return out;
}

// Qt gives GIF images as true colour: put the indices back from the file's
// colour table. Empty when a pixel has no entry (then true colour is kept).
Bitmap IndexedFromGif(const QImage& source, const GifFirstImage& gif) {
    if (gif.Colours.empty() || gif.Colours.size() > 256) {
        return {};
    }
    std::unordered_map<QRgb, std::uint8_t> index;
    // Runs from the last entry to the first so that the lowest index wins for a repeated colour:
    // with black at 2 and 5, 5 is stored first and then replaced by 2. The keys carry alpha 255
    // from qRgb.
    for (std::size_t i = gif.Colours.size(); i-- > 0;) {
        const PaletteEntry& c = gif.Colours[i];
        index[qRgb(c.R, c.G, c.B)] = static_cast<std::uint8_t>(i);
    }
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    Bitmap out(image.width(), image.height(), 8);
    for (std::size_t i = 0; i < gif.Colours.size(); ++i) {
        out.Colors()[i] = gif.Colours[i];
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            // A fully transparent pixel takes the transparent index before the colour lookup,
            // whatever colour Qt left in it. Without such an index it falls through to the alpha
            // test below and the mapping is given up.
            if (qAlpha(line[x]) == 0 && gif.TransparentIndex >= 0) {
                row[x] = static_cast<std::uint8_t>(gif.TransparentIndex);
                continue;
            }
            const auto found = index.find(line[x] | 0xFF000000u);
            // Indices cannot express partial alpha, so one pixel with alpha 128, or one unknown
            // colour, rejects the whole image.
            if (qAlpha(line[x]) != 255 || found == index.end()) {
                return {};
            }
            row[x] = found->second;
        }
    }
    return out;
}

// Qt's JPEG reader fills a cut-off file with grey; the end marker after the
// last scan tells a complete file (stuffed data never holds FF D9 or FF DA).
bool JpegIsComplete(std::span<const std::uint8_t> bytes) {
    std::size_t lastScan = 0;
    bool ended = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        // Each scan start clears the flag, so an end marker from an embedded thumbnail does not
        // count for the main picture cut off after it. Offset 0 can stand for "no scan yet"
        // because a JPEG begins with FF D8.
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
            lastScan = i;
            ended = false;
        } else if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9 && lastScan != 0) {
            ended = true;
        }
    }
    return ended;
}

} // namespace

Bitmap DecodeWithQt(std::span<const std::uint8_t> bytes, const char* format,
                    const std::string& nameForMessages) {
    // Qt counts in megabytes; the largest Bitmap is MaxPixels at 4 bytes.
    constexpr int LimitMb = static_cast<int>(Bitmap::MaxPixels * 4 / (1024 * 1024));
    // The limit belongs to the whole process, not to one reader, so it is written only when it
    // differs.
    if (QImageReader::allocationLimit() != LimitMb) {
        QImageReader::setAllocationLimit(LimitMb);
    }
    // Wraps the caller's memory without copying it; the bytes must stay alive and unchanged until
    // decoding ends.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        Fail(nameForMessages, "cannot open the data");
    }
    QImageReader reader(&buffer, format);
    // Keeps the reader from ignoring the caller's format name and choosing by content alone.
    reader.setDecideFormatFromContent(false);
    // An orientation stored in the file is not applied: the pixels keep their stored order, and
    // width and height are not exchanged.
    reader.setAutoTransform(false);
    if (!reader.canRead()) {
        Fail(nameForMessages, reader.errorString().toStdString());
    }
    const QSize size = reader.size();
    // Some files give no size in advance; these are held to the limits only after decoding. A
    // valid QSize can still have a side of 0, which is refused here.
    if (size.isValid()) {
        if (size.width() <= 0 || size.height() <= 0) {
            Fail(nameForMessages, "image size is " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height()));
        }
        // Widened to long long before multiplying, as the product of two int sides could overflow.
        if (size.width() > Bitmap::MaxSide || size.height() > Bitmap::MaxSide ||
            static_cast<long long>(size.width()) * size.height() > Bitmap::MaxPixels) {
            Fail(nameForMessages, "size " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height()) + " is too large");
        }
    }
    const std::string kind = format;
    GifFirstImage gif;
    if (kind == "gif") {
        try {
            // Parsed before the pixels are read, so a broken GIF fails here, with the picture's
            // name put in front of the parser's message.
            gif = ReadGifFirstImage(bytes);
        } catch (const PelliscaError& e) {
            Fail(nameForMessages, e.what());
        }
    }
    if (kind == "jpeg" && !JpegIsComplete(bytes)) {
        Fail(nameForMessages, "Invalid JPEG file: file is truncated");
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        Fail(nameForMessages, reader.errorString().toStdString());
    }
    // Checks the real image, which also covers a reader that declared no size.
    if (image.width() > Bitmap::MaxSide || image.height() > Bitmap::MaxSide ||
        static_cast<long long>(image.width()) * image.height() > Bitmap::MaxPixels) {
        Fail(nameForMessages, "image is too large");
    }
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return FromIndexed(image);
    default:
        break;
    }
    if (kind == "gif") {
        // An empty Bitmap means the indices could not be restored; the image then goes on as true
        // colour.
        if (Bitmap indexed = IndexedFromGif(image, gif); !indexed.Empty()) {
            return indexed;
        }
    }
    return FromTrueColour(image);
}

} // namespace pellisca
