#pragma once

#include "editor/TextureEditorBrush.h"
#include "editor/TextureEditorHistory.h"
#include "imaging/Rgb.h"
#include "models/TModelo.h"
#include "platform/Bitmap.h"

#include <filesystem>
#include <memory>

namespace pellisca {

// The editor's tools in the order of their tabs; the first four are the
// PaintThroughMask modes of the same number.
enum class EditorTool { Brush = 0, Tint = 1, Lighten = 2, Darken = 3, Picker = 4 };

// The painting settings, with their start-up values.
struct TextureEditorState {
    EditorTool Tool = EditorTool::Brush;
    int BrushSize = 15;      // diameter in texture pixels, 1-64
    int BrushIntensity = 50; // stroke strength in percent, 1-100
    Rgb Colour{};            // the paint colour
    int Zoom = 1;            // view magnification: 1, 2 or 4
    int WireOverlay = 0;     // share of the wire template in the view, in percent
    // On a paletted image, strokes write entry 0 (the mask) instead of
    // colours.
    bool PaintMask = false;
};

// A view position to texture pixels: division by the zoom, rounding down.
int ViewToTexture(int viewCoordinate, int zoom);

// Distance between brush dabs along a stroke: a quarter of the brush size,
// at least 1 pixel.
int DabSpacing(int size);

// What a mouse event did to the edited image.
struct EditorChange {
    PixelRect Changed;           // texture pixels repainted
    bool StrokeFinished = false; // a stroke ended: the image is modified
    bool ColourPicked = false;   // the picker set the paint colour
};

// Painting on one texture's working image, with an undo history per image.
// Strokes paint through a coverage mask from the image as it was before the
// stroke, so a stroke's effect is its coverage applied once. A paletted
// image (8 bits) is painted in colour and each painted pixel takes the
// nearest entry of its own palette other than entry 0 (the mask), or entry
// 0 itself while PaintMask is on.
class TextureEditor {
public:
    TextureEditor();

    TextureEditorState State;

    // The image edited and its history (made here when the slot is empty;
    // every history made here shares one memory budget); null for none. A
    // stroke in progress is dropped: end it first (EndStroke).
    void SetTarget(Bitmap* image, std::shared_ptr<EditHistory>* history);
    bool HasTarget() const { return image_ != nullptr; }
    // Painting is allowed on 24-bit and on paletted images.
    bool CanPaint() const;
    bool Paletted() const { return image_ && image_->BitsPerPixel() == 8; }
    bool Painting() const { return painting_; }
    const Bitmap& StrokeMask() const { return mask_; }
    const std::shared_ptr<EditHistoryBudget>& Budget() const { return budget_; }

    // Mouse events in texture pixels; ignored unless painting is allowed.
    // Down with the picker takes the colour under the mouse; with another
    // tool it starts a stroke with its first dab. Move and up stamp the
    // brush along the way from the last position, so a stroke is
    // continuous however far apart the events are; up ends the stroke.
    EditorChange MouseDown(int x, int y);
    EditorChange MouseMove(int x, int y);
    EditorChange MouseUp(int x, int y);
    // Ends a stroke without another dab and makes it an undo step; true
    // when one was in progress (the image is then modified).
    bool EndStroke();

    // A step back or forward in the history; false (nothing done) without
    // a step or during a stroke.
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // Reloads the image from its file, prepared for the section; the image
    // before becomes an undo step, so Revert can be undone. A file that
    // cannot be read throws PelliscaError and changes nothing.
    void Revert(const std::filesystem::path& file, const TModeloPart& section);

private:
    PixelRect Dab(int x, int y);
    PixelRect DabsTo(int x, int y);
    PixelRect ApplyStroke(PixelRect area);
    bool StrokeFits() const;

    std::shared_ptr<EditHistoryBudget> budget_;
    Bitmap* image_ = nullptr;
    std::shared_ptr<EditHistory> history_;
    Bitmap before_; // the image before the stroke in progress
    Bitmap mask_;
    PixelRect stroke_; // what the stroke in progress changed
    int lastX_ = 0, lastY_ = 0;
    bool painting_ = false;
    bool applying_ = false;
};

} // namespace pellisca
