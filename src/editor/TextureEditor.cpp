#include "editor/TextureEditor.h"

#include "editor/TextureEditorPaletted.h"
#include "imaging/PaintThroughMask.h"
#include "imaging/TexturePreparation.h"
#include "platform/ImageLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pellisca {

namespace {

// The rectangle of an image as an image of its own.
Bitmap Crop(const Bitmap& image, const PixelRect& area) {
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
    const int quotient = viewCoordinate / zoom;
    return viewCoordinate % zoom < 0 ? quotient - 1 : quotient;
}

int DabSpacing(int size) {
    return std::max(1, size / 4);
}

TextureEditor::TextureEditor() : budget_(std::make_shared<EditHistoryBudget>()) {}

void TextureEditor::SetTarget(Bitmap* image, std::shared_ptr<EditHistory>* history) {
    image_ = image;
    history_.reset();
    if (image && history) {
        if (!*history) {
            *history = EditHistoryBudget::NewHistory(budget_);
        }
        history_ = *history;
    }
    painting_ = false;
    before_ = Bitmap();
}

bool TextureEditor::CanPaint() const {
    return image_ && (image_->BitsPerPixel() == 24 || image_->BitsPerPixel() == 8);
}

bool TextureEditor::StrokeFits() const {
    // The image may have been replaced meanwhile (reloaded from its file).
    return image_ && CanPaint() && before_.BitsPerPixel() == image_->BitsPerPixel() &&
           before_.Width() == image_->Width() && before_.Height() == image_->Height() &&
           mask_.Width() == image_->Width() && mask_.Height() == image_->Height();
}

EditorChange TextureEditor::MouseDown(int x, int y) {
    EditorChange change;
    if (!CanPaint() || painting_) {
        return change;
    }
    if (State.Tool == EditorTool::Picker) {
        if (x >= 0 && y >= 0 && x < image_->Width() && y < image_->Height()) {
            if (Paletted()) {
                const PaletteEntry& e = image_->Colors()[image_->Row(y)[x]];
                State.Colour = {e.R, e.G, e.B};
            } else {
                const std::uint8_t* p = image_->Row(y) + x * 3;
                State.Colour = {p[0], p[1], p[2]};
            }
            change.ColourPicked = true;
        }
        return change;
    }
    before_ = *image_;
    mask_ = Bitmap(image_->Width(), image_->Height(), 24);
    painting_ = true;
    stroke_ = {};
    lastX_ = x;
    lastY_ = y;
    change.Changed = Dab(x, y);
    return change;
}

EditorChange TextureEditor::MouseMove(int x, int y) {
    EditorChange change;
    if (painting_ && CanPaint()) {
        change.Changed = DabsTo(x, y);
    }
    return change;
}

EditorChange TextureEditor::MouseUp(int x, int y) {
    EditorChange change;
    if (!painting_) {
        return change;
    }
    if (CanPaint()) {
        change.Changed = DabsTo(x, y);
    }
    change.StrokeFinished = EndStroke();
    return change;
}

bool TextureEditor::EndStroke() {
    const bool was = painting_;
    painting_ = false;
    if (was && history_ && StrokeFits() && !stroke_.Empty()) {
        history_->PushArea(before_, stroke_);
    }
    before_ = Bitmap();
    stroke_ = {};
    return was;
}

// Dabs from the last position to (x, y), no farther apart than the
// spacing, so the stroke has no gaps; the last position's own dab is there
// already. The mask is painted first and the image once for all of them.
PixelRect TextureEditor::DabsTo(int x, int y) {
    if (!StrokeFits()) {
        return {};
    }
    const int dx = x - lastX_;
    const int dy = y - lastY_;
    const int spacing = DabSpacing(State.BrushSize);
    // The straight distance, so a diagonal is not spaced wider either.
    const double distance = std::hypot(double(dx), double(dy));
    const int steps = std::max(1, static_cast<int>(std::ceil(distance / spacing)));
    PixelRect area;
    for (int i = 1; i <= steps; ++i) {
        const int px = lastX_ + static_cast<int>(std::lround(double(dx) * i / steps));
        const int py = lastY_ + static_cast<int>(std::lround(double(dy) * i / steps));
        area = area.United(StampBrush(mask_, px, py, State.BrushIntensity, State.BrushSize));
    }
    lastX_ = x;
    lastY_ = y;
    return ApplyStroke(area);
}

PixelRect TextureEditor::Dab(int x, int y) {
    if (!StrokeFits()) {
        return {};
    }
    const PixelRect area = StampBrush(mask_, x, y, State.BrushIntensity, State.BrushSize);
    return ApplyStroke(area);
}

// Paints the area of the image from the image before the stroke through the
// mask. Outside the area the mask did not change since the last call, so
// those pixels are already what a repaint of the whole image would give.
PixelRect TextureEditor::ApplyStroke(PixelRect area) {
    if (applying_ || area.Empty() || !StrokeFits()) {
        return {};
    }
    applying_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{applying_};
    const int mode = static_cast<int>(State.Tool);
    if (Paletted()) {
        PaintPalettedArea(before_, mask_, area, State.Colour, mode, State.PaintMask, *image_);
    } else {
        Bitmap painted;
        PaintThroughMask(Crop(before_, area), Crop(mask_, area), State.Colour, mode, painted);
        Paste(painted, area, *image_);
    }
    stroke_ = stroke_.United(area);
    return area;
}

bool TextureEditor::Undo() {
    return image_ && history_ && !painting_ && history_->Undo(*image_);
}

bool TextureEditor::Redo() {
    return image_ && history_ && !painting_ && history_->Redo(*image_);
}

bool TextureEditor::CanUndo() const {
    return image_ && history_ && history_->CanUndo();
}

bool TextureEditor::CanRedo() const {
    return image_ && history_ && history_->CanRedo();
}

void TextureEditor::Revert(const std::filesystem::path& file, const TModeloPart& section) {
    if (!image_) {
        return;
    }
    Bitmap loaded = LoadImageFile(file);
    PrepareBitmapForSection(loaded, section);
    painting_ = false;
    before_ = Bitmap();
    if (history_) {
        history_->PushWhole(std::move(*image_));
    }
    *image_ = std::move(loaded);
}

} // namespace pellisca
