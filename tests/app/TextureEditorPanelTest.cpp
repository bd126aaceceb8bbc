/*
 * Drives a TextureEditorPanel with synthetic mouse events and control changes, then compares the
 * texture's pixels, the preview image and the flags left behind. The fixture owns the texture and
 * the section and hands the panel pointers to them, so the result of a stroke is read straight
 * from texture.Bitmap. A test sets up bitmap, wire and flags first, then calls Select(), then
 * paints. Messages land in a recording prompt, and colour and folder choices come from callbacks,
 * so no dialog waits for a user. The calls of ImageChanged gather in one list, which shows how
 * often an edit was reported and with which flag.
 */
#include "app/TextureEditorPanel.h"

#include "AppTestSupport.h"
#include "app/TexturePreviewImage.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "imaging/PaintThroughMask.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/ImageLoader.h"
#include "platform/PngEncoder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using app::TextureEditorPanel;

// Treats Pixels() as one run of three-byte pixels without row padding. The sides used here, 16 to
// 128, give rows of 48 to 384 bytes, which are multiples of four anyway; check the row layout
// before using an odd width.
Bitmap Filled(int width, int height, Rgb colour) {
    Bitmap image(width, height, 24);
    for (std::size_t i = 0; i < image.Pixels().size(); i += 3) {
        image.Pixels()[i] = colour.R;
        image.Pixels()[i + 1] = colour.G;
        image.Pixels()[i + 2] = colour.B;
    }
    return image;
}

// A wire template: white grid lines every 8 pixels on black.
std::shared_ptr<const Bitmap> Grid(int side) {
    auto wire = std::make_shared<Bitmap>(side, side, 24);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The diagonal is white too, so (9, 9) is lit while (9, 3) stays black. Tests that
            // expect a black template pixel must keep off both.
            if (x % 8 == 0 || y % 8 == 0 || x == y) {
                std::uint8_t* p = wire->Row(y) + x * 3;
                p[0] = p[1] = p[2] = 255;
            }
        }
    }
    return wire;
}

class TextureEditorPanelTest : public ::testing::Test {
protected:
    // TestApplication() comes first because Qt widgets need an application object before they are
    // built. The file on disk gets the same black pixels as the bitmap in memory.
    void SetUp() override {
        TestApplication();
        panel = std::make_unique<TextureEditorPanel>(prompt);
        panel->ImageChanged = [this](bool projectModified) { changes.push_back(projectModified); };
        texture.Filename = dir / "skin.png";
        texture.Bitmap = Filled(64, 64, {0, 0, 0});
        texture.Wire = Grid(64);
        WriteFileAtomic(texture.Filename, std::span<const std::uint8_t>(EncodePng(texture.Bitmap)));
    }

    void Select() { panel->SetTexture(&texture, &section); }
    QWidget* Image() const { return panel->texture_preview_image; }
    // The first point is the press, the last the release and those between are moves, in view
    // pixels, not texture pixels. A single point is pressed and released in place; two points give
    // no move at all. The list must not be empty, since front() and back() need an element.
    void Stroke(const std::vector<QPoint>& points) {
        Mouse(Image(), QEvent::MouseButtonPress, points.front());
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            Mouse(Image(), QEvent::MouseMove, points[i]);
        }
        Mouse(Image(), QEvent::MouseButtonRelease, points.back());
    }

    TempDir dir;
    RecordingPrompt prompt;
    std::unique_ptr<TextureEditorPanel> panel;
    TObjetoTextura texture;
    TModeloPart section;
    // One entry for each ImageChanged call, in order. Strokes, undo and redo add true, Revert adds
    // false.
    std::vector<bool> changes;
};

// Looks the controls up by object name and compares them with the public members where there are
// such, so renaming an object breaks this test even if the panel still works.
TEST_F(TextureEditorPanelTest, ControlsByNameWithTheirCaptionsAndStartValues) {
    ASSERT_EQ(panel->findChild<QWidget*>("texture_preview_image"), panel->texture_preview_image);
    EXPECT_EQ(panel->texture_preview_image->cursor().shape(), Qt::CrossCursor);
    ASSERT_EQ(panel->findChild<QTabBar*>("tools"), panel->tools);
    // An assertion, not an expectation: the loop below reads five tabs and would make no sense
    // with fewer.
    ASSERT_EQ(panel->tools->count(), 5);
    const char* captions[] = {"Brush", "Tint", "Lighten", "Darken", "Picker"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panel->tools->tabText(i), captions[i]);
    }
    EXPECT_EQ(panel->tools->currentIndex(), 0);
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"btn_SaveEditedTexture", "Save", "Save the Texture"},
        {"btn_RevertEditedTexture", "Revert", "Revert to saved texture"},
        {"btn_UndoEditedTexture", "Undo", "Undo last edit"},
    };
    for (const auto& [name, caption, hint] : buttons) {
        auto* button = panel->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->toolTip(), hint);
    }
    auto* colour = panel->findChild<QToolButton*>("ColorPickerButton1");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->toolTip(), "Select Color");
    EXPECT_EQ(panel->PaintColour(), QColor(0, 0, 0));
    bool custom = false;
    for (QAction* action : colour->menu()->actions()) {
        custom = custom || action->text() == "Custom Color";
    }
    EXPECT_TRUE(custom);
    auto* zoom = panel->findChild<QComboBox*>("zoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->count(), 3);
    EXPECT_EQ(zoom->itemText(0), "1X");
    EXPECT_EQ(zoom->itemText(2), "4X");
    auto* wire = panel->findChild<QSlider*>("tbSeeWire");
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->minimum(), 0);
    EXPECT_EQ(wire->maximum(), 100);
    EXPECT_EQ(wire->value(), 0);
    EXPECT_EQ(wire->pageStep(), 10);
    EXPECT_EQ(wire->tickInterval(), 10);
    auto* size = panel->findChild<QScrollBar*>("brush_size");
    auto* intensity = panel->findChild<QScrollBar*>("brush_intensity");
    // Stops the test here if either bar is missing, before the lines below follow the pointers.
    ASSERT_TRUE(size && intensity);
    EXPECT_EQ(size->minimum(), 1);
    EXPECT_EQ(size->maximum(), 64);
    EXPECT_EQ(size->value(), 15);
    EXPECT_EQ(intensity->minimum(), 1);
    EXPECT_EQ(intensity->maximum(), 100);
    EXPECT_EQ(intensity->value(), 50);
    // The captions are found by their text alone, so they may move within the panel without
    // breaking the test.
    QStringList labels;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains("Brush size:"));
    EXPECT_TRUE(labels.contains("Brush Intensity:"));
    EXPECT_TRUE(labels.contains("Wire overlay:"));
}

TEST_F(TextureEditorPanelTest, NoTextureClearsTheViewAndHidesTheTools) {
    EXPECT_FALSE(panel->isEnabled());
    // The panel is not shown in this test, so isVisible() would be false for its tools in either
    // state. isHidden() tells whether the tool area itself was hidden.
    EXPECT_TRUE(panel->ToolArea->isHidden());
    EXPECT_TRUE(panel->texture_preview_image->Image().isNull());
    Select();
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(panel->ToolArea->isHidden());
    EXPECT_FALSE(panel->PaintTools->isHidden());
    EXPECT_EQ(panel->texture_preview_image->size(), QSize(64, 64));
    // Taking the texture away again must lead back to the same state the panel started in.
    panel->SetTexture(nullptr, nullptr);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_TRUE(panel->ToolArea->isHidden());
    EXPECT_TRUE(panel->texture_preview_image->Image().isNull());
}

TEST_F(TextureEditorPanelTest, StrokeWithTheMousePaintsAndUndoStepsBack) {
    Select();
    panel->SetPaintColour(QColor(255, 255, 255));
    panel->brush_size->setValue(5);
    Stroke({{20, 20}, {24, 20}, {28, 22}, {30, 22}});

    // The intensity is still at its start value of 50, so white over black gives 127.5, rounded to
    // 128. The dabs at (28, 22) and (30, 22) overlap with a brush of 5, yet the pixel stays at
    // 128: a second blend within the same stroke would bring it to about 192.
    EXPECT_EQ(PixelOf(texture.Bitmap, 20, 20), (Rgb{128, 128, 128}));
    EXPECT_EQ(PixelOf(texture.Bitmap, 30, 22), (Rgb{128, 128, 128}));
    EXPECT_EQ(PixelOf(texture.Bitmap, 5, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(panel->texture_preview_image->Image().pixelColor(24, 20), QColor(128, 128, 128))
        << "the view shows the dab";
    EXPECT_TRUE(texture.Modified);
    EXPECT_EQ(changes, std::vector<bool>{true}) << "palettes regenerated once, at the end";
    const Bitmap painted = texture.Bitmap;

    // Cleared by hand so that the check after the undo proves that undoing marks the texture as
    // modified again.
    texture.Modified = false;
    panel->btn_UndoEditedTexture->click();
    EXPECT_EQ(texture.Bitmap, Filled(64, 64, {0, 0, 0}));
    EXPECT_TRUE(texture.Modified);
    EXPECT_EQ(panel->texture_preview_image->Image().pixelColor(24, 20), QColor(0, 0, 0));
    EXPECT_FALSE(panel->btn_UndoEditedTexture->isEnabled()) << "nothing left to undo";
    // A disabled button ignores click(), so the handler is called directly to show that undoing
    // with an empty history changes nothing.
    panel->btn_UndoEditedTextureClick();
    EXPECT_EQ(texture.Bitmap, Filled(64, 64, {0, 0, 0}));
    panel->RedoEditedTexture();
    EXPECT_EQ(texture.Bitmap, painted);
    EXPECT_TRUE(panel->btn_UndoEditedTexture->isEnabled());
    // Stroke, undo and redo make three reports; the undo that had nothing to do adds none.
    EXPECT_EQ(changes, (std::vector<bool>{true, true, true}));
}

// A fast stroke: the press and the release far apart, nothing between.
TEST_F(TextureEditorPanelTest, AFastStrokeIsOneUnbrokenLine) {
    Select();
    panel->zoom->setCurrentIndex(1);
    panel->SetPaintColour(QColor(255, 255, 255));
    panel->brush_size->setValue(3);
    panel->brush_intensity->setValue(100);
    Stroke({{4, 20}, {120, 100}}); // view pixels at 2X: texture (2, 10) to (60, 50)
    for (int x = 2; x <= 60; ++x) {
        // The line falls 40 rows over 58 columns. At x = 31 that is 10 + 40 * 29 / 58 = 30. The
        // brush of 3 leaves a pixel to spare on either side for rounding.
        const int y = 10 + static_cast<int>(std::lround(40.0 * (x - 2) / 58));
        ASSERT_EQ(PixelOf(texture.Bitmap, x, y), (Rgb{255, 255, 255})) << x << "," << y;
        ASSERT_EQ(panel->texture_preview_image->Image().pixelColor(2 * x, 2 * y),
                  QColor(255, 255, 255))
            << "the view shows it";
    }
    // At x = 40 the line runs near row 26, so row 10 is well clear of it. This catches a fill of
    // the whole box between the two points.
    EXPECT_EQ(PixelOf(texture.Bitmap, 40, 10), (Rgb{0, 0, 0}));
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(TextureEditorPanelTest, ZoomFourPaintsTheTexturePixelUnderTheMouse) {
    // Replaced before Select(), so the panel meets the larger bitmap when it builds its view.
    texture.Bitmap = Filled(128, 128, {255, 255, 255});
    Select();
    panel->zoom->setCurrentIndex(2);
    EXPECT_EQ(panel->texture_preview_image->size(), QSize(512, 512));
    EXPECT_EQ(panel->ScrollBoxEditor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    panel->SetPaintColour(QColor(255, 0, 0));
    panel->brush_size->setValue(1);
    panel->brush_intensity->setValue(100);
    // At 4X the view point (41, 9) falls in texture pixel (10, 2), by whole division.
    Stroke({{41, 9}});
    Bitmap expected = Filled(128, 128, {255, 255, 255});
    // Pixel 10 starts at byte 30 of its row. Comparing the whole bitmap also proves that a brush
    // of 1 touches no neighbour.
    expected.Row(2)[30] = 255, expected.Row(2)[31] = 0, expected.Row(2)[32] = 0;
    EXPECT_EQ(texture.Bitmap, expected);
    // Texture pixel (10, 2) fills view columns 40 to 43 and rows 8 to 11. So (43, 11) is its last
    // corner and (44, 11) already belongs to the next pixel.
    EXPECT_EQ(panel->texture_preview_image->Image().pixelColor(43, 11), QColor(255, 0, 0));
    EXPECT_EQ(panel->texture_preview_image->Image().pixelColor(44, 11), QColor(255, 255, 255));

    // The same texture is selected again: the reset does not depend on the pointer being a new
    // one.
    panel->SetTexture(&texture, &section);
    EXPECT_EQ(panel->zoom->currentText(), "1X") << "selecting a texture resets the zoom";
    EXPECT_EQ(panel->ScrollBoxEditor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(TextureEditorPanelTest, WireOverlayBlendsTheTemplateIntoTheView) {
    Select();
    // Held by reference, so the checks below see the preview after each slider move and not an
    // early copy.
    const QImage& view = panel->texture_preview_image->Image();
    panel->tbSeeWire->setValue(100);
    // Column 8 is a grid line; (9, 3) is neither on a line nor on the diagonal, so black over
    // black stays black there.
    EXPECT_EQ(view.pixelColor(8, 3), QColor(255, 255, 255));
    EXPECT_EQ(view.pixelColor(9, 3), QColor(0, 0, 0));
    panel->tbSeeWire->setValue(50);
    // Half of 255 is 127.5, which the overlay cuts to 127, whereas the brush rounds the same mix
    // up to 128. Sharing one blend routine between them would change one of these results.
    EXPECT_EQ(view.pixelColor(8, 3), QColor(127, 127, 127));
    panel->tbSeeWire->setValue(0);
    EXPECT_EQ(view.pixelColor(8, 3), QColor(0, 0, 0));
    EXPECT_EQ(texture.Bitmap, Filled(64, 64, {0, 0, 0})) << "the overlay is only shown";
}

TEST_F(TextureEditorPanelTest, PickerAndColourDialogSetThePaintColour) {
    // Gives the pixel at x = 12, y = 34 a colour of its own, so that swapped coordinates or
    // channels would show up in the picked value.
    texture.Bitmap.Row(34)[12 * 3] = 12, texture.Bitmap.Row(34)[12 * 3 + 1] = 34,
                                texture.Bitmap.Row(34)[12 * 3 + 2] = 56;
    const Bitmap before = texture.Bitmap;
    Select();
    // Tab 4 is the Picker. It goes through the same press and release as a brush, but must leave
    // bitmap, flag and change list alone.
    panel->tools->setCurrentIndex(4);
    Stroke({{12, 34}});
    EXPECT_EQ(panel->PaintColour(), QColor(12, 34, 56));
    EXPECT_EQ(texture.Bitmap, before);
    EXPECT_FALSE(texture.Modified);
    EXPECT_TRUE(changes.empty());

    QColor offered;
    // Stands in for the colour dialog: it notes the colour it is offered, which must be the one
    // just picked, and answers with another.
    panel->ChooseColour = [&](const QColor& current) -> std::optional<QColor> {
        offered = current;
        return QColor(1, 2, 3);
    };
    panel->ColorPickerButton1->click();
    EXPECT_EQ(offered, QColor(12, 34, 56));
    EXPECT_EQ(panel->PaintColour(), QColor(1, 2, 3));
    // An empty result means the dialog was cancelled, and the paint colour has to stay as it was.
    panel->ChooseColour = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
    panel->ColorPickerButton1Click();
    EXPECT_EQ(panel->PaintColour(), QColor(1, 2, 3)) << "cancelled";
}

// A masked section's paletted texture is painted in its own palette;
// "Paint the mask" (shown for such textures only) paints see-through.
TEST_F(TextureEditorPanelTest, MaskedPalettedTextureIsPaintedInItsOwnPalette) {
    // With 8 bits a pixel is an index into Colors(). Entry 0 is what painting the mask writes,
    // entry 1 fills the picture and entry 2 is the colour the brush should find.
    Bitmap paletted(16, 16, 8);
    paletted.Colors()[0] = {255, 0, 255, 0};
    paletted.Colors()[1] = {0, 0, 0, 0};
    paletted.Colors()[2] = {0, 200, 0, 0};
    std::fill(paletted.Pixels().begin(), paletted.Pixels().end(), std::uint8_t{1});
    texture.Bitmap = paletted;
    texture.Wire = Grid(16);
    section.Flags = SectionFlag::Masked;
    Select();
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(panel->EditorEnabled());
    EXPECT_FALSE(panel->PaintTools->isHidden());
    EXPECT_FALSE(panel->cbPaintMask->isHidden());
    EXPECT_EQ(panel->cbPaintMask->text(), "Paint the mask");
    EXPECT_FALSE(panel->cbPaintMask->isChecked());
    EXPECT_EQ(panel->texture_preview_image->Image().pixelColor(3, 3), QColor(0, 0, 0));
    panel->tbSeeWire->setValue(100);
    EXPECT_EQ(panel->texture_preview_image->Image().pixelColor(0, 3), QColor(255, 255, 255));
    panel->tbSeeWire->setValue(0);

    // This green is not in the palette. Entry 2 is far closer than black: its largest channel
    // difference is 50, against 250, so the stroke writes index 2 and adds no colour.
    panel->SetPaintColour(QColor(10, 250, 10));
    panel->brush_size->setValue(1);
    panel->brush_intensity->setValue(100);
    Stroke({{3, 3}, {5, 5}});
    EXPECT_EQ(texture.Bitmap.BitsPerPixel(), 8);
    EXPECT_EQ(texture.Bitmap.Row(3)[3], 2);
    EXPECT_EQ(texture.Bitmap.Row(4)[4], 2) << "filled in between the events";
    EXPECT_EQ(texture.Bitmap.Row(5)[5], 2);
    // The pixel at x = 4, y = 5 lies beside the diagonal, so a brush of 1 leaves it at the fill
    // index.
    EXPECT_EQ(texture.Bitmap.Row(5)[4], 1);
    EXPECT_EQ(panel->texture_preview_image->Image().pixelColor(4, 4), QColor(0, 200, 0));
    EXPECT_TRUE(texture.Modified);

    // The paint colour is still green; with the box checked the stroke writes index 0 regardless
    // of it.
    panel->cbPaintMask->setChecked(true);
    Stroke({{8, 8}});
    EXPECT_EQ(texture.Bitmap.Row(8)[8], 0);
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
    // One undo for each of the two strokes, the mask stroke included, brings back the first
    // picture.
    panel->btn_UndoEditedTexture->click();
    panel->btn_UndoEditedTexture->click();
    EXPECT_EQ(texture.Bitmap, paletted);

    // A plain texture has no mask to paint.
    texture.Bitmap = Filled(16, 16, {0, 0, 0});
    // Depth and flag both change here, so this shows the box hidden for a plain texture but not
    // which of the two decides it.
    section.Flags = 0;
    Select();
    EXPECT_TRUE(panel->cbPaintMask->isHidden());
}

TEST_F(TextureEditorPanelTest, SaveWritesTheFilesOwnFormatAndRevertReloadsIt) {
    Select();
    panel->SetPaintColour(QColor(0, 0, 255));
    Stroke({{10, 10}});
    ASSERT_TRUE(texture.Modified);
    panel->btn_SaveEditedTexture->click();
    EXPECT_FALSE(texture.Modified);
    EXPECT_TRUE(prompt.Log.empty());
    EXPECT_EQ(DetectImageFormat(ReadFileBytes(texture.Filename), "skin.png"), ImageFileFormat::Png);
    // PNG is lossless, so the file must read back exactly equal to the bitmap in memory.
    EXPECT_EQ(LoadImageFile(texture.Filename), texture.Bitmap);
    EXPECT_EQ(texture.FileTime, ReadFileTime(texture.Filename));
    const Bitmap saved = texture.Bitmap;

    Stroke({{40, 40}});
    // Makes sure the second stroke did something; otherwise the comparison after Revert would pass
    // without proving it.
    ASSERT_NE(texture.Bitmap, saved);
    changes.clear();
    panel->btn_RevertEditedTexture->click();
    EXPECT_EQ(texture.Bitmap, saved);
    EXPECT_FALSE(texture.Modified);
    // Revert reports the new image too, but with false, unlike a stroke.
    EXPECT_EQ(changes, std::vector<bool>{false});
    panel->btn_UndoEditedTexture->click();
    EXPECT_NE(texture.Bitmap, saved) << "Revert can be undone";
}

TEST_F(TextureEditorPanelTest, FailedSaveOrRevertIsReportedAndTheEditorGoesOn) {
    // The folder "gone" is not created, so both writing and reading this file fail.
    texture.Filename = dir / "gone" / "skin.bmp";
    Select();
    panel->SetPaintColour(QColor(255, 255, 255));
    Stroke({{10, 10}});
    const Bitmap painted = texture.Bitmap;
    panel->btn_SaveEditedTexture->click();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    EXPECT_NE(prompt.Log[0].Text.find("skin.bmp"), std::string::npos) << prompt.Log[0].Text;
    EXPECT_TRUE(texture.Modified);
    EXPECT_EQ(texture.Bitmap, painted);

    panel->btn_RevertEditedTexture->click();
    EXPECT_EQ(prompt.Log.size(), 2u);
    // A failed Revert must not drop the painted pixels or the modified mark, since the work exists
    // nowhere else.
    EXPECT_EQ(texture.Bitmap, painted);
    EXPECT_TRUE(texture.Modified);

    Stroke({{40, 40}});
    EXPECT_EQ(PixelOf(texture.Bitmap, 40, 40), (Rgb{128, 128, 128}));
}

TEST_F(TextureEditorPanelTest, ExportTemplateTexturesIntoTheChosenFolder) {
    TModelo model;
    model.Prefix = "Foo";
    for (int n = 1; n <= 3; ++n) {
        TModeloPartItem item;
        item.Name = "Part" + std::to_string(n);
        // Flags and position both run from 1 to 3, matching the number in the file names below.
        // The third part keeps an empty Wire and so gets no file.
        item.Part.Flags = static_cast<std::uint32_t>(n);
        if (n < 3) {
            item.Part.Wire = Grid(16);
        }
        model.Parts.push_back(item);
    }
    int asked = 0;
    // Counts the questions: the folder is asked for once for the whole model, not once per part.
    panel->ChooseFolder = [&]() -> std::optional<QString> {
        ++asked;
        return QString::fromStdString(dir.Path().string());
    };
    panel->ExportTemplateTextures(model);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(LoadBmpFile(dir / "Foo1Wire.bmp"), *Grid(16));
    EXPECT_TRUE(std::filesystem::exists(dir / "Foo2Wire.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Foo3Wire.bmp"));
    EXPECT_TRUE(prompt.Log.empty()) << "no message follows";

    panel->ChooseFolder = [&]() -> std::optional<QString> {
        return QString::fromStdString((dir / "missing").string());
    };
    panel->ExportTemplateTextures(model);
    // Two parts have a wire to write, yet the missing folder leads to a single message.
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");

    panel->ChooseFolder = []() -> std::optional<QString> { return std::nullopt; };
    panel->ExportTemplateTextures(model);
    EXPECT_EQ(prompt.Log.size(), 1u) << "cancelled: nothing";
}

TEST_F(TextureEditorPanelTest, SwitchingTextureDuringAStrokeEndsIt) {
    Select();
    panel->SetPaintColour(QColor(255, 255, 255));
    // A press without a release leaves the stroke open when the texture is switched.
    Mouse(Image(), QEvent::MouseButtonPress, {10, 10});
    TObjetoTextura other;
    other.Bitmap = Filled(32, 32, {9, 9, 9});
    panel->SetTexture(&other, &section);
    // The switch closes the stroke as a release would: the old texture is marked and one change is
    // reported.
    EXPECT_TRUE(texture.Modified);
    EXPECT_EQ(changes, std::vector<bool>{true});
    // The rest of the gesture arrives after the switch and belongs to no stroke, so it must not
    // paint on the new texture.
    Mouse(Image(), QEvent::MouseMove, {12, 12});
    Mouse(Image(), QEvent::MouseButtonRelease, {12, 12});
    EXPECT_EQ(other.Bitmap, Filled(32, 32, {9, 9, 9}));
    EXPECT_FALSE(other.Modified);
}

// With PELLISCA_EDITOR_SCREENSHOT set to a file name, the panel with a
// painted texture and the wire overlay is saved there (for a look by eye).
TEST_F(TextureEditorPanelTest, Screenshot) {
    const char* target = std::getenv("PELLISCA_EDITOR_SCREENSHOT");
    if (!target) {
        GTEST_SKIP() << OptIn("PELLISCA_EDITOR_SCREENSHOT", "<file>");
    }
    Bitmap gradient(128, 128, 24);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            std::uint8_t* p = gradient.Row(y) + x * 3;
            // The largest values are 254 here and 207 in the next channel, so neither wraps around
            // in a byte.
            p[0] = static_cast<std::uint8_t>(x * 2);
            p[1] = static_cast<std::uint8_t>(80 + y);
            p[2] = static_cast<std::uint8_t>(160);
        }
    }
    texture.Bitmap = gradient;
    texture.Wire = Grid(64);
    Select();
    panel->zoom->setCurrentIndex(1);
    panel->tbSeeWire->setValue(40);
    panel->SetPaintColour(QColor(255, 220, 0));
    panel->brush_size->setValue(21);
    Stroke({{60, 60}, {90, 70}, {120, 90}, {150, 120}});
    panel->resize(340, 480);
    panel->show();
    // Lets Qt deal with the pending resize and show events before the panel is grabbed.
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->grab().save(QString::fromUtf8(target)));
}

} // namespace
} // namespace pellisca::test
