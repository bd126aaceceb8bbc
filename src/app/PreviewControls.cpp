/*
 * Builds the column of controls beside the 3D view and fills it from a TPreview. The constructor
 * creates the widgets in their order from top to bottom and connects no signals. Sync then copies
 * lists, selections and switches from the preview into them, with signals blocked, so showing a
 * state is never taken for a choice by the person. Changes go the other way through whoever
 * listens to the public widgets.
 */
#include "app/PreviewControls.h"

#include "preview/TPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pellisca::app {

namespace {

// Adds a captioned list to the column and returns the box. The parent owns both widgets.
QComboBox* Choice(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption,
                  const char* hint) {
    auto* label = new QLabel(caption, parent);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    // The width follows a fixed count of 12 characters plus an icon, so long skin or animation
    // names do not widen the column.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    // The letter after "&" in the caption moves the focus to the box: Alt+S for "&Skin:".
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box);
    return box;
}

QAction* PopupItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

// Replaces the box's items and selection with the list's. Clearing and adding items change the
// current index, and without the blocker each change would run a selection command, which syncs
// and fills the box again.
void Fill(QComboBox& box, const TSelectionList& list) {
    const QSignalBlocker blocker(box);
    box.clear();
    for (const std::string& item : list.Items) {
        box.addItem(QString::fromStdString(item));
    }
    // An index of -1 shows the box with nothing chosen.
    box.setCurrentIndex(list.HasSelection() ? list.Selected : -1);
}

// Does the same for the preset list. Here the row signal is wired to write
// Preview->presets.Selected, the value read below, so without the blocker clearing the rows could
// overwrite the selection before it is shown.
void Fill(QListWidget& box, const TSelectionList& list) {
    const QSignalBlocker blocker(box);
    box.clear();
    for (const std::string& item : list.Items) {
        box.addItem(QString::fromStdString(item));
    }
    box.setCurrentRow(list.HasSelection() ? list.Selected : -1);
}

// The caption says what a click does: "Pause" while the model moves, "Play"
// while it stands still; with "None" chosen there is nothing to play.
void ShowAnimationButton(QPushButton& button, bool moving, bool animationChosen) {
    button.setText(moving ? "Pause" : "Play");
    button.setToolTip(moving ? "Holds the model in its current frame"
                             : "Plays the chosen animation");
    // A moving model can be paused whatever is chosen; a still one needs a chosen animation.
    button.setEnabled(moving || animationChosen);
}

} // namespace

PreviewControls::PreviewControls(QWidget* parent) : QWidget(parent) {
    setObjectName("PanelPreviewControls");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 0, 0);
    column->setSpacing(3);

    skin_selection = Choice(this, column, "skin_selection", "&Skin:", "The skin shown");
    team_selection = Choice(this, column, "team_selection", "&Team:", "The team colours shown");
    face_selection = Choice(this, column, "face_selection", "&Face:", "The face shown");

    cbMasking = new QCheckBox("Enable Masking", this);
    cbMasking->setObjectName("cbMasking");
    cbMasking->setChecked(true);
    cbMasking->setToolTip("Masked sections show palette entry 0 as transparent");
    column->addWidget(cbMasking);
    chkHighlightSection = new QCheckBox("Highlight Section", this);
    chkHighlightSection->setObjectName("chkHighlightSection");
    chkHighlightSection->setToolTip(
        "Tints the section selected in the tree on the model; a click on the model selects "
        "the texture shown there");
    column->addWidget(chkHighlightSection);
    cbHighResolution = new QCheckBox("High resolution", this);
    cbHighResolution->setObjectName("cbHighResolution");
    cbHighResolution->setToolTip("Shows the DXT1 copies, as clients with S3TC renderers (469 with "
                                 "UseHDTextures) draw them; off, the 256-colour textures every "
                                 "client draws");
    // Stays hidden until Sync finds that the preview offers high resolution.
    cbHighResolution->setVisible(false);
    column->addWidget(cbHighResolution);
    btn_refresh = new QPushButton("Refresh", this);
    btn_refresh->setObjectName("btn_refresh");
    btn_refresh->setToolTip("Draw the textures on the model again");
    column->addWidget(btn_refresh);

    column->addSpacing(6);
    animseq_selection =
        Choice(this, column, "animseq_selection", "&Animation:", "The animation played");
    btn_animationstopped = new QPushButton(this);
    btn_animationstopped->setObjectName("btn_animationstopped");
    // Gives the button its first caption, a disabled "Play", before any preview is shown.
    ShowAnimationButton(*btn_animationstopped, false, false);
    column->addWidget(btn_animationstopped);

    column->addSpacing(6);
    GroupPresets = new QGroupBox("Camera Presets", this);
    GroupPresets->setObjectName("GroupPresets");
    auto* group = new QVBoxLayout(GroupPresets);
    group->setContentsMargins(3, 3, 3, 3);
    presets = new QListWidget(GroupPresets);
    presets->setObjectName("presets");
    presets->setToolTip("Double-click to use; Right-click for popup menu");
    // With this policy a right-click sends customContextMenuRequested and opens no menu by itself.
    presets->setContextMenuPolicy(Qt::CustomContextMenu);
    presets->setSelectionMode(QAbstractItemView::SingleSelection);
    presets->setMaximumHeight(140);
    group->addWidget(presets);
    column->addWidget(GroupPresets);
    // The stretch takes the spare height at the bottom and keeps the controls together at the top.
    column->addStretch(1);

    // The menu belongs to this widget but is not shown by it; the receiver of the context menu
    // signal opens it.
    PopupPresets = new QMenu(this);
    PopupPresets->setObjectName("PopupPresets");
    mnu_PresetNew = PopupItem(PopupPresets, "mnu_PresetNew", "New...");
    mnu_PresetRemove = PopupItem(PopupPresets, "mnu_PresetRemove", "Remove");
    mnu_PresetRename = PopupItem(PopupPresets, "mnu_PresetRename", "Rename...");
    mnu_PresetSet = PopupItem(PopupPresets, "mnu_PresetSet", "Set with Current values");
    PopupPresets->addSeparator();
    mnu_PresetSaveinPLKE = PopupItem(PopupPresets, "mnu_PresetSaveinPLKE", "Save this presets");

    setFixedWidth(190);
}

// Copies in one direction, from the preview to the widgets. It rebuilds the lists in full, so it
// can be called after any change without knowing what changed.
void PreviewControls::Sync(const TPreview& preview) {
    Fill(*skin_selection, preview.skin_selection);
    Fill(*team_selection, preview.team_selection);
    Fill(*face_selection, preview.face_selection);
    Fill(*animseq_selection, preview.animseq_selection);
    Fill(*presets, preview.presets);
    {
        // The blocker lives for this block alone, so the box sends its signals again right after
        // the change.
        const QSignalBlocker blocker(cbMasking);
        cbMasking->setChecked(preview.EnableMasking);
    }
    {
        const QSignalBlocker blocker(chkHighlightSection);
        chkHighlightSection->setChecked(preview.HighlightSection);
    }
    {
        const QSignalBlocker blocker(cbHighResolution);
        cbHighResolution->setChecked(preview.HighResolution);
        cbHighResolution->setVisible(preview.HighResolutionOffered);
    }
    // Row 0 is "None" and -1 means no selection, so neither counts as a chosen animation. With row
    // 3 and a stopped clock the button is an enabled "Play"; with row 0 it is disabled.
    ShowAnimationButton(*btn_animationstopped, preview.Scene.Clock.Enabled,
                        preview.animseq_selection.Selected > 0);
}

} // namespace pellisca::app
