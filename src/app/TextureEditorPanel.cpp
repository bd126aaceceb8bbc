/*
 * Shows one texture with its wire overlay and lets the user paint on it. Mouse positions from the
 * preview are turned into texture pixels and passed to editor_, which reports the changed area;
 * Show then redraws that part of view_. The controls write their values into editor_.State, from
 * which drawing takes its zoom and overlay. After a stroke, undo, redo or revert the texture is
 * told that its bitmap changed, and ImageChanged informs the owner. The texture belongs to the
 * caller and must stay alive while it is set here.
 */
#include "app/TextureEditorPanel.h"

#include "app/TexturePreviewImage.h"
#include "editor/TemplateExport.h"
#include "platform/Error.h"
#include "writers/TextureFileWriter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <array>

namespace pellisca::app {

namespace {

constexpr int ViewBox = 256; // the scroll box shows at least this much

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

// A horizontal scroll bar with its caption before and its value after.
QScrollBar* LabelledScrollBar(QWidget* parent, QGridLayout* grid, int row, const char* name,
                              const char* caption, int minimum, int maximum, int value,
                              QLabel*& valueLabel) {
    auto* label = new QLabel(caption, parent);
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    // The range comes first because a scroll bar limits its value to the range it has: with the
    // default 0 to 99, a start value of 100 would become 99.
    bar->setValue(value);
    bar->setPageStep(1);
    bar->setMinimumWidth(100);
    valueLabel = new QLabel(QString::number(value), parent);
    valueLabel->setMinimumWidth(28);
    label->setBuddy(bar);
    grid->addWidget(label, row, 0);
    grid->addWidget(bar, row, 1);
    grid->addWidget(valueLabel, row, 2);
    // valueLabel refers to the caller's pointer and the capture copies that pointer, so it has to
    // be assigned before this line. The start value was put into the label directly, as it was set
    // before this connection.
    QObject::connect(bar, &QScrollBar::valueChanged, valueLabel,
                     [valueLabel](int v) { valueLabel->setNum(v); });
    return bar;
}

QIcon ColourSwatch(const QColor& colour) {
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // A one pixel pen draws one pixel beyond the given width and height, so 15 reaches the last
    // column and row of the 16 pixel swatch.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(swatch);
}

Rgb ToRgb(const QColor& colour) {
    // The colour may be stored in another form such as HSV, so it is converted first; its parts
    // are then 0 to 255 and fit a byte.
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

} // namespace

// The two dialogs sit in function members, so another chooser can take their place. SetTexture
// comes last because it works on the controls that CreateControls makes; with null it leaves the
// panel empty and disabled.
TextureEditorPanel::TextureEditorPanel(Prompt& prompt, QWidget* parent)
    : QWidget(parent), prompt_(prompt) {
    setObjectName("TextureEditor");
    ChooseColour = [this](const QColor& current) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, this, "Select Color");
        // A cancelled dialog returns an invalid colour.
        if (!chosen.isValid()) {
            return std::nullopt;
        }
        return chosen;
    };
    ChooseFolder = [this]() -> std::optional<QString> {
        QFileDialog dialog(this, "Exporting Template Textures", "/");
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // Qt's own dialog shows the label set below; a native one may ignore it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setLabelText(QFileDialog::LookIn, "Select save directory");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().front();
    };
    CreateControls();
    SetTexture(nullptr, nullptr);
}

// Builds the panel from top to bottom: preview, paint tools, wire slider. PaintTools is nested in
// ToolArea, so the tools can be hidden while the slider stays. The panel's slots are connected
// last, so the start values set here do not run them.
void TextureEditorPanel::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    ScrollBoxEditor = new QScrollArea(this);
    ScrollBoxEditor->setObjectName("ScrollBoxEditor");
    // With a frame of 1 pixel this is 256 + 2 + 20 = 278 pixels each way.
    ScrollBoxEditor->setMinimumSize(ViewBox + 2 * ScrollBoxEditor->frameWidth() + 20,
                                    ViewBox + 2 * ScrollBoxEditor->frameWidth() + 20);
    ScrollBoxEditor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBoxEditor->setBackgroundRole(QPalette::Dark);
    texture_preview_image = new TexturePreviewImage;
    ScrollBoxEditor->setWidget(texture_preview_image);
    // The preview keeps its own size instead of being stretched to the viewport, so turning a
    // mouse position into a texture pixel needs only the zoom.
    ScrollBoxEditor->setWidgetResizable(false);
    layout->addWidget(ScrollBoxEditor, 1);
    texture_preview_image->MouseDown = [this](QPoint p) { texture_preview_imageMouseDown(p); };
    texture_preview_image->MouseMove = [this](QPoint p) { texture_preview_imageMouseMove(p); };
    texture_preview_image->MouseUp = [this](QPoint p) { texture_preview_imageMouseUp(p); };

    ToolArea = new QWidget(this);
    ToolArea->setObjectName("ToolArea");
    auto* area = new QVBoxLayout(ToolArea);
    area->setContentsMargins(2, 0, 2, 0);
    area->setSpacing(2);

    PaintTools = new QWidget(ToolArea);
    PaintTools->setObjectName("PaintTools");
    auto* paint = new QVBoxLayout(PaintTools);
    paint->setContentsMargins(0, 0, 0, 0);
    paint->setSpacing(2);

    auto* rowTools = new QHBoxLayout;
    tools = new QTabBar(PaintTools);
    tools->setObjectName("tools");
    tools->setShape(QTabBar::RoundedNorth);
    tools->setDrawBase(false);
    tools->setExpanding(false);
    // The tab number is cast straight to EditorTool when the tab changes, so the captions must
    // stay in the order of that enum.
    for (const char* caption : {"Brush", "Tint", "Lighten", "Darken", "Picker"}) {
        tools->addTab(caption);
    }
    tools->setCurrentIndex(0);
    rowTools->addWidget(tools);
    rowTools->addStretch(1);
    paint->addLayout(rowTools);

    auto* rowButtons = new QHBoxLayout;
    ColorPickerButton1 = new QToolButton(PaintTools);
    ColorPickerButton1->setObjectName("ColorPickerButton1");
    ColorPickerButton1->setToolTip("Select Color");
    // A click on the button itself opens the colour dialog; only its arrow opens the menu.
    ColorPickerButton1->setPopupMode(QToolButton::MenuButtonPopup);
    CreateColourMenu();
    btn_SaveEditedTexture = Button(PaintTools, "btn_SaveEditedTexture", "Save", "Save the Texture");
    btn_RevertEditedTexture =
        Button(PaintTools, "btn_RevertEditedTexture", "Revert", "Revert to saved texture");
    btn_UndoEditedTexture = Button(PaintTools, "btn_UndoEditedTexture", "Undo", "Undo last edit");
    zoom = new QComboBox(PaintTools);
    zoom->setObjectName("zoom");
    // zoomChange looks the index up in its own table of factors, so both lists must keep the same
    // order and length.
    zoom->addItems({"1X", "2X", "4X"});
    rowButtons->addWidget(ColorPickerButton1);
    rowButtons->addWidget(btn_SaveEditedTexture);
    rowButtons->addWidget(btn_RevertEditedTexture);
    rowButtons->addWidget(btn_UndoEditedTexture);
    rowButtons->addWidget(zoom);
    rowButtons->addStretch(1);
    paint->addLayout(rowButtons);

    auto* brushes = new QGridLayout;
    brushes->setContentsMargins(0, 0, 0, 0);
    // The bars start from the editor's own values, so control and state agree before the first
    // change.
    brush_size = LabelledScrollBar(PaintTools, brushes, 0, "brush_size", "Brush size:", 1, 64,
                                   editor_.State.BrushSize, LabelBrushSize);
    brush_intensity =
        LabelledScrollBar(PaintTools, brushes, 1, "brush_intensity", "Brush Intensity:", 1, 100,
                          editor_.State.BrushIntensity, LabelBrushIntensity);
    paint->addLayout(brushes);
    cbPaintMask = new QCheckBox("Paint the mask", PaintTools);
    cbPaintMask->setObjectName("cbPaintMask");
    cbPaintMask->setToolTip("Strokes make the texture see-through (palette entry 0); "
                            "without it, painted pixels take the nearest colour of the "
                            "texture's palette");
    paint->addWidget(cbPaintMask);
    area->addWidget(PaintTools);

    auto* rowWire = new QHBoxLayout;
    auto* wireLabel = new QLabel("Wire overlay:", ToolArea);
    tbSeeWire = new QSlider(Qt::Horizontal, ToolArea);
    tbSeeWire->setObjectName("tbSeeWire");
    tbSeeWire->setRange(0, 100);
    tbSeeWire->setValue(0);
    tbSeeWire->setPageStep(10);
    tbSeeWire->setTickInterval(10);
    tbSeeWire->setTickPosition(QSlider::TicksBelow);
    wireLabel->setBuddy(tbSeeWire);
    rowWire->addWidget(wireLabel);
    rowWire->addWidget(tbSeeWire, 1);
    area->addLayout(rowWire);
    layout->addWidget(ToolArea);

    // Sets the state and the button's icon together, so it has to wait until the button exists.
    SetPaintColour(QColor(0, 0, 0));

    connect(tools, &QTabBar::currentChanged, this,
            [this](int index) { editor_.State.Tool = static_cast<EditorTool>(index); });
    connect(brush_size, &QScrollBar::valueChanged, this,
            [this](int value) { editor_.State.BrushSize = value; });
    connect(brush_intensity, &QScrollBar::valueChanged, this,
            [this](int value) { editor_.State.BrushIntensity = value; });
    connect(cbPaintMask, &QCheckBox::toggled, this,
            [this](bool on) { editor_.State.PaintMask = on; });
    connect(ColorPickerButton1, &QToolButton::clicked, this,
            &TextureEditorPanel::ColorPickerButton1Click);
    connect(btn_SaveEditedTexture, &QPushButton::clicked, this,
            &TextureEditorPanel::btn_SaveEditedTextureClick);
    connect(btn_RevertEditedTexture, &QPushButton::clicked, this,
            &TextureEditorPanel::btn_RevertEditedTextureClick);
    connect(btn_UndoEditedTexture, &QPushButton::clicked, this,
            &TextureEditorPanel::btn_UndoEditedTextureClick);
    connect(zoom, &QComboBox::currentIndexChanged, this, &TextureEditorPanel::zoomChange);
    connect(tbSeeWire, &QSlider::valueChanged, this, &TextureEditorPanel::tbSeeWireChange);
}

// The drop-down of the colour button: plain colours, the desktop's system
// colours (taken as their RGB values) and "Custom Color".
void TextureEditorPanel::CreateColourMenu() {
    ColorPickerMenu = new QMenu(ColorPickerButton1);
    ColorPickerMenu->setObjectName("ColorPickerMenu");
    static const std::array<std::pair<const char*, QRgb>, 16> Colours{{
        {"Black", 0x000000},
        {"Maroon", 0x800000},
        {"Green", 0x008000},
        {"Olive", 0x808000},
        {"Navy", 0x000080},
        {"Purple", 0x800080},
        {"Teal", 0x008080},
        {"Gray", 0x808080},
        {"Silver", 0xC0C0C0},
        {"Red", 0xFF0000},
        {"Lime", 0x00FF00},
        {"Yellow", 0xFFFF00},
        {"Blue", 0x0000FF},
        {"Fuchsia", 0xFF00FF},
        {"Aqua", 0x00FFFF},
        {"White", 0xFFFFFF},
    }};
    for (const auto& [name, rgb] : Colours) {
        // QColor ignores the alpha of a QRgb, so 0x800000 gives an opaque maroon although its top
        // byte is 0.
        const QColor colour(rgb);
        ColorPickerMenu->addAction(ColourSwatch(colour), name,
                                   [this, colour] { SetPaintColour(colour); });
    }
    QMenu* system = ColorPickerMenu->addMenu("System colors");
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"Window", QPalette::Window},       {"Window text", QPalette::WindowText},
        {"Base", QPalette::Base},           {"Text", QPalette::Text},
        {"Button", QPalette::Button},       {"Button text", QPalette::ButtonText},
        {"Highlight", QPalette::Highlight}, {"Highlighted text", QPalette::HighlightedText},
    };
    for (const auto& [name, role] : roles) {
        // Read once, while the menu is built: a later change of the desktop's palette does not
        // reach these entries.
        const QColor colour = palette().color(QPalette::Active, role).toRgb();
        system->addAction(ColourSwatch(colour), name, [this, colour] { SetPaintColour(colour); });
    }
    ColorPickerMenu->addSeparator();
    ColorPickerMenu->addAction("Custom Color", this, &TextureEditorPanel::ColorPickerButton1Click);
    ColorPickerButton1->setMenu(ColorPickerMenu);
}

// The colour is kept only in editor_.State, and the icon is drawn from the value read back from
// there.
void TextureEditorPanel::SetPaintColour(const QColor& colour) {
    editor_.State.Colour = ToRgb(colour);
    ColorPickerButton1->setIcon(ColourSwatch(PaintColour()));
}

QColor TextureEditorPanel::PaintColour() const {
    const Rgb c = editor_.State.Colour;
    return QColor(c.R, c.G, c.B);
}

bool TextureEditorPanel::EditorEnabled() const {
    return texture_ && editor_.CanPaint();
}

EditorViewSettings TextureEditorPanel::ViewSettings() const {
    return {editor_.State.Zoom, editor_.State.WireOverlay};
}

// Makes another texture the one to edit; null empties and disables the panel. The zoom returns to
// 1X and the view to its corner, while brush, colour and wire overlay are kept.
void TextureEditorPanel::SetTexture(TObjetoTextura* texture, const TModeloPart* section) {
    // Has to run before texture_ changes, so that an open stroke is credited to the texture it was
    // painted on. That texture must therefore still exist at this point.
    if (editor_.Painting()) {
        FinishStroke();
    }
    texture_ = texture;
    section_.reset();
    if (texture && section) {
        // A copy, so that a later revert can use the section without relying on the caller's
        // object.
        section_ = *section;
    }
    // The undo history is the texture's own and not the panel's, so bitmap and history are always
    // handed over as a pair.
    editor_.SetTarget(texture ? &texture->Bitmap : nullptr, texture ? &texture->History : nullptr);
    {
        // Without the blocker the new index would run zoomChange and draw the view an extra time.
        // State.Zoom is therefore set by hand below.
        const QSignalBlocker block(zoom);
        zoom->setCurrentIndex(0);
    }
    editor_.State.Zoom = 1;
    ToolArea->setVisible(texture != nullptr);
    UpdateTools();
    setEnabled(texture != nullptr);
    RefreshEditorView();
    ScrollBoxEditor->horizontalScrollBar()->setValue(0);
    ScrollBoxEditor->verticalScrollBar()->setValue(0);
}

// Draws the whole view anew. Without a texture or with an empty bitmap it shows an empty image. A
// failed drawing ends with an empty view too, so the former picture does not stay on screen.
void TextureEditorPanel::RefreshEditorView() {
    if (!texture_ || texture_->Bitmap.Empty()) {
        view_ = Bitmap();
        texture_preview_image->ShowImage(view_);
        UpdateScrollBars();
        return;
    }
    try {
        RenderEditorView(texture_->Bitmap, texture_->Wire.get(), ViewSettings(), {}, view_);
    } catch (const PelliscaError& e) {
        view_ = Bitmap();
        ShowError(std::string("RefreshEditorView: ") + e.what());
    }
    texture_preview_image->ShowImage(view_);
    UpdateScrollBars();
}

void TextureEditorPanel::UpdateScrollBars() {
    // Both bars appear as soon as one side is over 256: a view of 256 by 256 has none, one of 512
    // by 128 has both.
    const bool large = view_.Width() > ViewBox || view_.Height() > ViewBox;
    const Qt::ScrollBarPolicy policy = large ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    ScrollBoxEditor->setHorizontalScrollBarPolicy(policy);
    ScrollBoxEditor->setVerticalScrollBarPolicy(policy);
}

void TextureEditorPanel::ShowError(const std::string& text) {
    prompt_.Message("ERROR", text, MessageKind::Error);
}

// Mouse

void TextureEditorPanel::texture_preview_imageMouseDown(QPoint position) {
    if (!EditorEnabled()) {
        return;
    }
    const int z = editor_.State.Zoom;
    const EditorChange change =
        editor_.MouseDown(ViewToTexture(position.x(), z), ViewToTexture(position.y(), z));
    // The picked colour is already in editor_.State; this call only brings the button's icon in
    // line with it.
    if (change.ColourPicked) {
        SetPaintColour(PaintColour());
    }
    Show(change);
}

void TextureEditorPanel::texture_preview_imageMouseMove(QPoint position) {
    // Moves outside a stroke are ignored.
    if (!EditorEnabled() || !editor_.Painting()) {
        return;
    }
    const int z = editor_.State.Zoom;
    Show(editor_.MouseMove(ViewToTexture(position.x(), z), ViewToTexture(position.y(), z)));
}

void TextureEditorPanel::texture_preview_imageMouseUp(QPoint position) {
    // Asks only for a running stroke and not for EditorEnabled, so a stroke once begun can still
    // be closed.
    if (!editor_.Painting()) {
        return;
    }
    const int z = editor_.State.Zoom;
    const EditorChange change =
        editor_.MouseUp(ViewToTexture(position.x(), z), ViewToTexture(position.y(), z));
    Show(change);
    UpdateTools();
    // The owner is told once at the end of the stroke and not for each dab, since the work behind
    // ImageChanged can be large: the main window remakes the palettes in it. Modified is set first
    // so that the callback sees it.
    if (change.StrokeFinished && texture_) {
        texture_->BitmapChanged();
        texture_->Modified = true;
        if (ImageChanged) {
            ImageChanged(true);
        }
    }
}

// Redraws only what the dab changed.
void TextureEditorPanel::Show(const EditorChange& change) {
    // An empty area means that no pixel changed, so there is nothing to draw.
    if (change.Changed.Empty() || !texture_) {
        return;
    }
    texture_->BitmapChanged();
    try {
        // change.Changed is in texture pixels. The returned area is the matching part of view_,
        // and the preview repaints only that.
        const PixelRect area = RenderEditorView(texture_->Bitmap, texture_->Wire.get(),
                                                ViewSettings(), change.Changed, view_);
        texture_preview_image->UpdateArea(view_, area);
    } catch (const PelliscaError& e) {
        ShowError(std::string("RefreshEditorView: ") + e.what());
    }
}

// The selection moved on in the middle of a stroke: the stroke ends where it is.
void TextureEditorPanel::FinishStroke() {
    // EndStroke stands first in the test, so the stroke is closed even without a texture. The view
    // is not redrawn here, because SetTexture goes on to draw the new texture.
    if (editor_.EndStroke() && texture_) {
        texture_->BitmapChanged();
        UpdateTools();
        texture_->Modified = true;
        if (ImageChanged) {
            ImageChanged(true);
        }
    }
}

// Buttons

void TextureEditorPanel::btn_SaveEditedTextureClick() {
    if (!texture_) {
        return;
    }
    try {
        // The write comes first: if it fails, the exception skips the lines below and the texture
        // stays marked as modified. ImageChanged is not called, since saving alters neither the
        // picture nor the project.
        WriteTextureFile(texture_->Filename, texture_->Bitmap);
        // Our own write is no change from outside for the refresh timer.
        texture_->FileTime = ReadFileTime(texture_->Filename);
        texture_->Modified = false;
    } catch (const PelliscaError& e) {
        ShowError(e.what());
    }
}

void TextureEditorPanel::btn_RevertEditedTextureClick() {
    // No reload in the middle of a stroke, which would replace the picture being painted on.
    if (!texture_ || editor_.Painting()) {
        return;
    }
    try {
        // Without a section a default TModeloPart is passed. After a failure the method returns
        // with Modified and FileTime as they were.
        editor_.Revert(texture_->Filename, section_ ? *section_ : TModeloPart{});
    } catch (const PelliscaError& e) {
        ShowError(e.what());
        return;
    }
    texture_->BitmapChanged();
    texture_->FileTime = ReadFileTime(texture_->Filename);
    texture_->Modified = false;
    UpdateTools();
    RefreshEditorView();
    if (ImageChanged) {
        // The picture matches its file again, so false lets the owner refresh without marking the
        // project as modified.
        ImageChanged(false);
    }
}

void TextureEditorPanel::btn_UndoEditedTextureClick() {
    // The window's shortcut also leads here, so it can run with no texture selected.
    // HistoryStepped relies on this test of texture_.
    if (texture_ && editor_.Undo()) {
        HistoryStepped();
    }
}

void TextureEditorPanel::RedoEditedTexture() {
    // Reached by the window's shortcuts; the panel has no button for it.
    if (texture_ && editor_.Redo()) {
        HistoryStepped();
    }
}

// The common end of undo and redo; texture_ must not be null. A step counts as a modification even
// when it leads back to the saved picture. Undo and Redo report no changed area, so the whole view
// is drawn.
void TextureEditorPanel::HistoryStepped() {
    texture_->BitmapChanged();
    texture_->Modified = true;
    UpdateTools();
    RefreshEditorView();
    if (ImageChanged) {
        ImageChanged(true);
    }
}

// The tool rows while painting is allowed, "Paint the mask" for paletted
// textures only, Undo while there is a step to go back to.
void TextureEditorPanel::UpdateTools() {
    // ToolArea is left alone, so the wire slider stays in sight for a texture that cannot be
    // painted.
    PaintTools->setVisible(EditorEnabled());
    cbPaintMask->setVisible(EditorEnabled() && editor_.Paletted());
    btn_UndoEditedTexture->setEnabled(editor_.CanUndo());
}

void TextureEditorPanel::ColorPickerButton1Click() {
    if (!ChooseColour) {
        return;
    }
    // A cancelled choice keeps the current colour.
    if (const std::optional<QColor> chosen = ChooseColour(PaintColour())) {
        SetPaintColour(*chosen);
    }
}

void TextureEditorPanel::zoomChange() {
    static constexpr int Factors[] = {1, 2, 4};
    const int index = zoom->currentIndex();
    // Index 2, "4X", gives the factor 4; an empty selection, index -1, falls back to 1.
    editor_.State.Zoom = index >= 0 && index < 3 ? Factors[index] : 1;
    RefreshEditorView();
    ScrollBoxEditor->horizontalScrollBar()->setValue(0);
    ScrollBoxEditor->verticalScrollBar()->setValue(0);
}

void TextureEditorPanel::tbSeeWireChange() {
    // The overlay can touch the whole picture, so the view is drawn in full.
    editor_.State.WireOverlay = tbSeeWire->value();
    RefreshEditorView();
}

// Template export

void TextureEditorPanel::ExportTemplateTextures(const TModelo& model) {
    if (!ChooseFolder) {
        return;
    }
    const std::optional<QString> folder = ChooseFolder();
    // An empty path is treated like a cancelled dialog: nothing is exported and no message
    // appears.
    if (!folder || folder->isEmpty()) {
        return;
    }
    try {
        // The namespace is needed here: inside the class the bare name means this method, which
        // hides the free function and takes no folder.
        pellisca::ExportTemplateTextures(model, folder->toStdString());
    } catch (const PelliscaError& e) {
        ShowError(e.what());
    }
}

} // namespace pellisca::app
