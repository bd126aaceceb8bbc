#pragma once

#include "editor/TextureEditor.h"
#include "editor/TextureEditorView.h"
#include "models/TModelo.h"
#include "platform/Prompt.h"
#include "project/TObjetoTextura.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QSlider;
class QTabBar;
class QToolButton;

namespace pellisca::app {

class TexturePreviewImage;

// The "Texture Editor" panel below the project tree: the selected texture's
// view with zoom and wire overlay, the tools, brush size and intensity, the
// paint colour, and Save, Revert and Undo. It knows the texture it edits and
// nothing else of the window: the window tells it the selection and hears
// back when the image changed.
class TextureEditorPanel : public QWidget {
    Q_OBJECT
public:
    explicit TextureEditorPanel(Prompt& prompt, QWidget* parent = nullptr);

    // The selected texture and its section (for Revert); null for none,
    // which clears the view and hides the tools. Resets the zoom to "1X".
    // A stroke still in progress on the previous texture is ended first.
    void SetTexture(TObjetoTextura* texture, const TModeloPart* section);
    TObjetoTextura* Texture() const { return texture_; }
    // Painting is allowed: a texture is shown and its image has 24 bits.
    bool EditorEnabled() const;
    TextureEditor& Editor() { return editor_; }
    const Bitmap& View() const { return view_; }

    // The texture's image changed by a stroke, Undo, Redo (projectModified true)
    // or Revert (false): the window regenerates the palettes, redraws the
    // preview and marks the project modified when told so.
    std::function<void(bool projectModified)> ImageChanged;
    // The colour dialog and the folder dialog; tests put a script in.
    std::function<std::optional<QColor>(const QColor& current)> ChooseColour;
    std::function<std::optional<QString>()> ChooseFolder;

    // Redraws the whole view from the texture (after it was reloaded).
    void RefreshEditorView();
    // Sets the paint colour and shows it on the colour button.
    void SetPaintColour(const QColor& colour);
    QColor PaintColour() const;

    // Actions > "Export template textures...": asks for a folder and
    // writes the model's wire templates into it.
    void ExportTemplateTextures(const TModelo& model);

    // Controls, by their names.
    QScrollArea* ScrollBoxEditor = nullptr;
    TexturePreviewImage* texture_preview_image = nullptr;
    QWidget* ToolArea = nullptr;   // everything below the view
    QWidget* PaintTools = nullptr; // the two rows shown while painting is allowed
    QTabBar* tools = nullptr;
    QToolButton* ColorPickerButton1 = nullptr;
    QMenu* ColorPickerMenu = nullptr;
    QPushButton* btn_SaveEditedTexture = nullptr;
    QPushButton* btn_RevertEditedTexture = nullptr;
    QPushButton* btn_UndoEditedTexture = nullptr;
    QCheckBox* cbPaintMask = nullptr; // "Paint the mask", for paletted textures
    QComboBox* zoom = nullptr;
    QSlider* tbSeeWire = nullptr;
    QScrollBar* brush_size = nullptr;
    QScrollBar* brush_intensity = nullptr;
    QLabel* LabelBrushSize = nullptr;
    QLabel* LabelBrushIntensity = nullptr;

public slots:
    void btn_SaveEditedTextureClick();
    void btn_RevertEditedTextureClick();
    void btn_UndoEditedTextureClick();
    // A step forward in the history (Ctrl+Shift+Z, Ctrl+Y).
    void RedoEditedTexture();
    void ColorPickerButton1Click();
    void zoomChange();
    void tbSeeWireChange();

private:
    void CreateControls();
    void CreateColourMenu();
    void texture_preview_imageMouseDown(QPoint position);
    void texture_preview_imageMouseMove(QPoint position);
    void texture_preview_imageMouseUp(QPoint position);
    void Show(const EditorChange& change);
    void FinishStroke();
    void HistoryStepped();
    void UpdateTools();
    void UpdateScrollBars();
    void ShowError(const std::string& text);
    EditorViewSettings ViewSettings() const;

    Prompt& prompt_;
    TextureEditor editor_;
    TObjetoTextura* texture_ = nullptr;
    std::optional<TModeloPart> section_;
    Bitmap view_;
};

} // namespace pellisca::app
