/*
 * Keeps its own QImage copy of the rendered view and paints it pixel for pixel. ShowImage replaces
 * the whole copy and fixes the widget to its size, while UpdateArea refreshes one rectangle and
 * falls back to ShowImage when the sizes differ. Mouse events are passed to the callbacks that are
 * set, in widget coordinates, which equal view pixels because nothing is scaled.
 */
#include "app/TexturePreviewImage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace pellisca::app {

TexturePreviewImage::TexturePreviewImage(QWidget* parent) : QWidget(parent) {
    setObjectName("texture_preview_image");
    setCursor(Qt::CrossCursor);
    // Qt no longer clears the background, so paintEvent must fill every exposed pixel itself, even
    // without an image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

QSize TexturePreviewImage::sizeHint() const {
    return image_.size();
}

void TexturePreviewImage::ShowImage(const Bitmap& view) {
    if (view.Empty() || view.BitsPerPixel() != 24) {
        image_ = QImage();
        setFixedSize(0, 0);
        update();
        return;
    }
    // The image is allocated anew only when the size changes.
    if (image_.width() != view.Width() || image_.height() != view.Height()) {
        image_ = QImage(view.Width(), view.Height(), QImage::Format_RGB888);
        setFixedSize(view.Width(), view.Height());
    }
    CopyRows(view, {0, 0, view.Width(), view.Height()});
    update();
}

void TexturePreviewImage::UpdateArea(const Bitmap& view, const PixelRect& area) {
    if (image_.width() != view.Width() || image_.height() != view.Height()) {
        ShowImage(view);
        return;
    }
    const PixelRect clipped = area.Clipped(view.Width(), view.Height());
    if (clipped.Empty()) {
        return;
    }
    CopyRows(view, clipped);
    update(QRect(clipped.X, clipped.Y, clipped.Width, clipped.Height));
}

// Copies row by row at three bytes a pixel: X 10 and width 4 give offset 30 and 12 bytes. The area
// must already lie inside both images.
void TexturePreviewImage::CopyRows(const Bitmap& view, const PixelRect& area) {
    const std::size_t offset = static_cast<std::size_t>(area.X) * 3;
    const std::size_t length = static_cast<std::size_t>(area.Width) * 3;
    for (int y = area.Y; y < area.Bottom(); ++y) {
        std::memcpy(image_.scanLine(y) + offset, view.Row(y) + offset, length);
    }
}

void TexturePreviewImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    painter.drawImage(event->rect(), image_, event->rect());
}

void TexturePreviewImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && MouseDown) {
        MouseDown(event->position().toPoint());
    }
}

void TexturePreviewImage::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is off by default, so moves arrive only while a button is held.
    if (MouseMove) {
        MouseMove(event->position().toPoint());
    }
}

void TexturePreviewImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && MouseUp) {
        MouseUp(event->position().toPoint());
    }
}

} // namespace pellisca::app
