/*
 * Paints brush strokes onto a borrowed image and keeps one earlier copy of it. Pressing the mouse
 * saves the image into the undo slot and starts an empty-handed mask; each dab then adds coverage
 * to that mask and rebuilds the touched rectangle from the saved copy, not from the pixels already
 * painted. Undo, mask and image must therefore keep the same size and depth for the whole stroke,
 * which is checked again at each dab. Undo swaps the two images, and Revert replaces the image
 * from its file.
 */
#include "compiler/TextureEditor.h"

#include "compiler/PaintThroughMask.h"
#include "compiler/TexturePreparation.h"
#include "platform/ImageLoader.h"

#include <cstring>
#include <utility>

namespace pellisca {

namespace {

// The rectangle of an image as an image of its own.
Bitmap Crop(const Bitmap& image, const PixelRect& area) {
    // The area must lie inside a 24-bit image: nothing is clipped here, and the 3 bytes per pixel
    // are fixed.
    Bitmap part(area.Width, area.Height, 24);
    const std::size_t length = static_cast<std::size_t>(area.Width) * 3;
    for (int y = 0; y < area.Height; ++y) {
        std::memcpy(part.Row(y), image.Row(area.Y + y) + area.X * 3, length);
    }
    return part;
}

void Paste(const Bitmap& part, const PixelRect& area, Bitmap& image) {
    const std::size_t length = static_cast<std::size_t>(area.Width) * 3;
    for (int y = 0; y < area.Height; ++y) {
        std::memcpy(image.Row(area.Y + y) + area.X * 3, part.Row(y), length);
    }
}

} // namespace

int ViewToTexture(int viewCoordinate, int zoom) {
    if (zoom <= 1) {
        return viewCoordinate;
    }
    // Integer division truncates toward zero, so negative positions need the correction: at zoom
    // 2, -3 gives quotient -1 and remainder -1, hence -2, while -4 divides evenly and stays -2.
    const int quotient = viewCoordinate / zoom;
    return viewCoordinate % zoom < 0 ? quotient - 1 : quotient;
}

void TextureEditor::SetTarget(Bitmap* image, std::optional<Bitmap>* undo) {
    image_ = image;
    undo_ = image ? undo : nullptr;
    painting_ = false;
}

bool TextureEditor::StrokeFits() const {
    // The image may have been replaced meanwhile (reloaded from its file).
    return image_ && undo_ && undo_->has_value() && CanPaint() && (*undo_)->BitsPerPixel() == 24 &&
           (*undo_)->Width() == image_->Width() && (*undo_)->Height() == image_->Height() &&
           mask_.Width() == image_->Width() && mask_.Height() == image_->Height();
}

EditorChange TextureEditor::MouseDown(int x, int y) {
    EditorChange change;
    // A second press during a stroke must not get through, or the half-painted image would
    // overwrite the undo copy.
    if (!CanPaint() || painting_) {
        return change;
    }
    if (State.Tool == EditorTool::Picker) {
        if (x >= 0 && y >= 0 && x < image_->Width() && y < image_->Height()) {
            const std::uint8_t* p = image_->Row(y) + x * 3;
            State.Colour = {p[0], p[1], p[2]};
            change.ColourPicked = true;
        }
        return change;
    }
    *undo_ = *image_;
    // A new mask for each stroke keeps the coverage of the last one from being applied again.
    mask_ = Bitmap(image_->Width(), image_->Height(), 24);
    painting_ = true;
    change.Changed = Dab(x, y);
    return change;
}

EditorChange TextureEditor::MouseMove(int x, int y) {
    EditorChange change;
    if (painting_ && CanPaint()) {
        change.Changed = Dab(x, y);
    }
    return change;
}

EditorChange TextureEditor::MouseUp(int x, int y) {
    EditorChange change;
    if (!painting_) {
        return change;
    }
    // The stroke ends below even if the image can no longer be painted.
    if (CanPaint()) {
        change.Changed = Dab(x, y);
    }
    change.StrokeFinished = EndStroke();
    return change;
}

bool TextureEditor::EndStroke() {
    const bool was = painting_;
    painting_ = false;
    return was;
}

PixelRect TextureEditor::Dab(int x, int y) {
    if (!StrokeFits()) {
        return {};
    }
    const PixelRect area = StampBrush(mask_, x, y, State.BrushIntensity, State.BrushSize);
    return ApplyStroke(area);
}

// Paints the area of the image from the undo copy through the mask. Outside
// the dab the mask did not change since the last call, so those pixels are
// already what a repaint of the whole image would give.
PixelRect TextureEditor::ApplyStroke(PixelRect area) {
    if (applying_ || area.Empty() || !StrokeFits()) {
        return {};
    }
    applying_ = true;
    // Clears the flag on every way out, including an exception while painting; a flag left set
    // would block all later dabs.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{applying_};
    Bitmap painted;
    PaintThroughMask(Crop(**undo_, area), Crop(mask_, area), State.Colour,
                     static_cast<int>(State.Tool), painted);
    Paste(painted, area, *image_);
    return area;
}

bool TextureEditor::Undo() {
    // Refused during a stroke because the undo copy is then the source the dabs paint from.
    if (!image_ || !undo_ || !undo_->has_value() || painting_) {
        return false;
    }
    // Swaps the contents, so both pointers stay valid for their owner.
    std::swap(*image_, **undo_);
    return true;
}

void TextureEditor::Revert(const std::filesystem::path& file, const TModeloPart& section) {
    if (!image_) {
        return;
    }
    // Loading and preparing work on a local bitmap, so an exception from either leaves the image,
    // the undo copy and the stroke as they were.
    Bitmap loaded = LoadImageFile(file);
    PrepareBitmapForSection(loaded, section);
    painting_ = false;
    if (undo_) {
        *undo_ = std::move(*image_);
    }
    *image_ = std::move(loaded);
}

} // namespace pellisca
