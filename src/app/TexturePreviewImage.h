#pragma once

#include "editor/TextureEditorBrush.h"
#include "platform/Bitmap.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace pellisca::app {

// The texture editor's view (`texture_preview_image`): shows a 24-bit image
// at its own size with a cross cursor and reports the mouse in view pixels.
class TexturePreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit TexturePreviewImage(QWidget* parent = nullptr);

    // Shows the whole image and takes its size; an empty image clears the view.
    void ShowImage(const Bitmap& view);
    // Copies a rectangle of the image shown anew and repaints only it.
    void UpdateArea(const Bitmap& view, const PixelRect& area);
    const QImage& Image() const { return image_; }

    // Mouse events in view pixels (left button).
    std::function<void(QPoint)> MouseDown;
    std::function<void(QPoint)> MouseMove;
    std::function<void(QPoint)> MouseUp;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CopyRows(const Bitmap& view, const PixelRect& area);

    QImage image_;
};

} // namespace pellisca::app
