#include "cli/PreviewSheet.h"

#include "platform/Error.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pellisca::cli {

namespace {

constexpr int Gap = 8;
constexpr int CaptionHeight = 22;
constexpr int TitleHeight = 34;

// Text needs fonts, and fonts need an application object; without a
// display the offscreen platform serves.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt's note about a missing runtime folder means nothing for a picture.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && !text.contains("XDG_RUNTIME_DIR")) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
    static int argc = 1;
    static char name[] = "pellisca-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application =
        std::make_unique<QGuiApplication>(argc, argv);
}

QImage ToImage(const Bitmap& tile) {
    const Bitmap rgb = tile.BitsPerPixel() == 24 ? tile : tile.To24Bit();
    QImage image(rgb.Width(), rgb.Height(), QImage::Format_RGB888);
    for (int y = 0; y < rgb.Height(); ++y) {
        std::memcpy(image.scanLine(y), rgb.Row(y), static_cast<std::size_t>(rgb.Stride()));
    }
    return image;
}

Bitmap ToBitmap(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    Bitmap bitmap(image.width(), image.height(), 24);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(bitmap.Row(y), image.constScanLine(y),
                    static_cast<std::size_t>(bitmap.Stride()));
    }
    return bitmap;
}

} // namespace

Bitmap ComposeSheet(const std::string& title, const std::vector<std::vector<SheetTile>>& rows) {
    if (rows.empty() || rows.front().empty()) {
        throw PelliscaError("The project has no skin to show");
    }
    EnsureGuiApplication();
    const int tileWidth = rows.front().front().Image.Width();
    const int tileHeight = rows.front().front().Image.Height();
    std::size_t columns = 0;
    for (const auto& row : rows) {
        columns = std::max(columns, row.size());
    }
    const int width = Gap + static_cast<int>(columns) * (tileWidth + Gap);
    const int height =
        TitleHeight + static_cast<int>(rows.size()) * (tileHeight + CaptionHeight + Gap) + Gap;
    if (static_cast<long long>(width) * height > Bitmap::MaxPixels) {
        throw PelliscaError("The sheet would be too large; choose a smaller --size");
    }

    QImage sheet(width, height, QImage::Format_RGB888);
    sheet.fill(QColor(48, 48, 52));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont titleFont("DejaVu Sans", 13, QFont::Bold);
    painter.setFont(titleFont);
    painter.setPen(QColor(240, 240, 240));
    painter.drawText(QRect(Gap, 0, width - 2 * Gap, TitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromStdString(title));

    QFont captionFont("DejaVu Sans", 9);
    painter.setFont(captionFont);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int top = TitleHeight + static_cast<int>(r) * (tileHeight + CaptionHeight + Gap);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const SheetTile& tile = rows[r][c];
            const int left = Gap + static_cast<int>(c) * (tileWidth + Gap);
            painter.drawImage(QPoint(left, top), ToImage(tile.Image));
            painter.setPen(QColor(225, 225, 225));
            painter.drawText(QRect(left, top + tileHeight, tileWidth, CaptionHeight),
                             Qt::AlignCenter, QString::fromStdString(tile.Caption));
        }
    }
    painter.end();
    return ToBitmap(sheet);
}

} // namespace pellisca::cli
