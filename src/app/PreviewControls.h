#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;

namespace pellisca {
class TPreview;
}

namespace pellisca::app {

// The column beside the 3D view: the skin, team and face lists, masking,
// refresh, the animation with its "Play"/"Pause" button and the camera
// presets with their popup menu. It holds no state of its own: Sync shows the
// preview's lists; the main window wires the signals to the commands.
class PreviewControls : public QWidget {
    Q_OBJECT
public:
    explicit PreviewControls(QWidget* parent = nullptr);

    QComboBox* skin_selection = nullptr;
    QComboBox* team_selection = nullptr;
    QComboBox* face_selection = nullptr;
    QCheckBox* cbMasking = nullptr;
    // Tints the section of the tree's selection on the model.
    QCheckBox* chkHighlightSection = nullptr;
    // Shown while the project makes DXT1 copies: draws them instead of the
    // 256-colour textures.
    QCheckBox* cbHighResolution = nullptr;
    QPushButton* btn_refresh = nullptr;
    QComboBox* animseq_selection = nullptr;
    // "Pause" while the animation runs, "Play" while the model stands still.
    QPushButton* btn_animationstopped = nullptr;
    QGroupBox* GroupPresets = nullptr;
    QListWidget* presets = nullptr;

    QMenu* PopupPresets = nullptr;
    QAction* mnu_PresetNew = nullptr;
    QAction* mnu_PresetRemove = nullptr;
    QAction* mnu_PresetRename = nullptr;
    QAction* mnu_PresetSet = nullptr;
    QAction* mnu_PresetSaveinPLKE = nullptr;

    // Every control shows the preview's lists and switches; no signal is
    // sent meanwhile.
    void Sync(const TPreview& preview);
};

} // namespace pellisca::app
