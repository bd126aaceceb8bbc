#pragma once

#include "compiler/Rgb.h"
#include "compiler/TextureEditorBrush.h"
#include "models/TModelo.h"
#include "platform/Bitmap.h"

#include <filesystem>
#include <optional>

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
};

// A view position to texture pixels: division by the zoom, rounding down.
int ViewToTexture(int viewCoordinate, int zoom);

// What a mouse event did to the edited image.
struct EditorChange {
    PixelRect Changed;           // texture pixels repainted
    bool StrokeFinished = false; // a stroke ended: the image is modified
    bool ColourPicked = false;   // the picker set the paint colour
};

// Painting on one texture's working image with one level of undo. Strokes
// paint through a coverage mask from the image as it was before the stroke,
// so a stroke's effect is its coverage applied once.
class TextureEditor {
public:
    TextureEditorState State;

    // The image edited and its undo copy (made on the first stroke); null
    // for none. A stroke in progress is dropped: end it first (EndStroke).
    void SetTarget(Bitmap* image, std::optional<Bitmap>* undo);
    bool HasTarget() const { return image_ != nullptr; }
    // Painting is allowed on 24-bit images only (not on a masked texture
    // loaded from a paletted file).
    bool CanPaint() const { return image_ && image_->BitsPerPixel() == 24; }
    bool Painting() const { return painting_; }
    const Bitmap& StrokeMask() const { return mask_; }

    // Mouse events in texture pixels; ignored unless painting is allowed.
    // Down with the picker takes the colour under the mouse; with another
    // tool it starts a stroke with its first dab. Move adds a dab while a
    // stroke is in progress; up adds the last one and ends the stroke.
    EditorChange MouseDown(int x, int y);
    EditorChange MouseMove(int x, int y);
    EditorChange MouseUp(int x, int y);
    // Ends a stroke without another dab; true when one was in progress (the
    // image is then modified).
    bool EndStroke();

    // Exchanges the image and its undo copy, so a second Undo restores what
    // the first undid. False (nothing done) without an undo copy or during
    // a stroke.
    bool Undo();
    // Reloads the image from its file, prepared for the section; the image
    // before becomes the undo copy, so Revert can be undone. A file that
    // cannot be read throws PelliscaError and changes nothing.
    void Revert(const std::filesystem::path& file, const TModeloPart& section);

private:
    PixelRect Dab(int x, int y);
    PixelRect ApplyStroke(PixelRect area);
    bool StrokeFits() const;

    Bitmap* image_ = nullptr;
    std::optional<Bitmap>* undo_ = nullptr;
    Bitmap mask_;
    bool painting_ = false;
    bool applying_ = false;
};

} // namespace pellisca
