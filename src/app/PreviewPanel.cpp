/*
 * Creates the preview, its view and its controls, and wires their signals to commands on Preview.
 * CreatePreviewPanel runs first and calls the two connecting methods once the widgets exist.
 * Without a usable OpenGL context GLSceneViewer stays null and the panel shows the reason, while
 * controls and timer are still made. Choices in the controls mostly go through PreviewCommand;
 * mouse movement in the view acts on Preview directly and then redraws.
 */
#include "app/MainWindow.h"
#include "app/PreviewControls.h"
#include "app/PreviewView.h"
#include "preview/TPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>

namespace pellisca::app {

// PanelPreview holds the 3D view, or the text saying why there is none, in a
// stack; the controls go into their own column.
void Tmain_unificada::CreatePreviewPanel() {
    // Comes first because the view below is built on Preview->Scene.
    Preview = std::make_unique<TPreview>(*prompt_);

    auto* stack = new QStackedLayout(PanelPreview);
    stack->setContentsMargins(1, 1, 1, 1);
    PreviewProblem = new QLabel(PanelPreview);
    PreviewProblem->setObjectName("PreviewProblem");
    PreviewProblem->setWordWrap(true);
    PreviewProblem->setAlignment(Qt::AlignCenter);
    PreviewProblem->setMargin(24);
    PreviewProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label is in the stack in both cases, so a view that fails later can still be replaced by
    // its message.
    stack->addWidget(PreviewProblem);

    // An empty text means that a context can be made.
    const QString problem = PreviewView::CheckContext();
    if (problem.isEmpty()) {
        GLSceneViewer = new PreviewView(Preview->Scene, PanelPreview);
        GLSceneViewer->setObjectName("GLSceneViewer");
        GLSceneViewer->setToolTip(PanelPreview->toolTip());
        stack->addWidget(GLSceneViewer);
        stack->setCurrentWidget(GLSceneViewer);
        // Failed comes from inside the view's painting: the stack changes after it.
        connect(GLSceneViewer, &PreviewView::Failed, this, &Tmain_unificada::ShowPreviewProblem,
                Qt::QueuedConnection);
    } else {
        ShowPreviewProblem(problem);
    }

    PanelPreviewControls = new PreviewControls(PanelPreviewArea);
    // Disabled until SyncPreview finds the preview ready.
    PanelPreviewControls->setEnabled(false);

    TimerAnimation = new QTimer(this);
    TimerAnimation->setObjectName("TimerAnimation");
    // About 60 ticks a second (1000 / 16 = 62.5). The timer is not started here; SyncPreview
    // starts it when the animation clock is enabled.
    TimerAnimation->setInterval(16);

    ConnectPreviewControls();
    ConnectPreviewMouse();
}

// Brings the message to the front of the stack. It relies on the panel's layout being the
// QStackedLayout made in CreatePreviewPanel, and on the menu action existing already.
void Tmain_unificada::ShowPreviewProblem(const QString& problem) {
    PreviewProblem->setText(problem + "\n\nThe rest of the program works without the preview.");
    static_cast<QStackedLayout*>(PanelPreview->layout())->setCurrentWidget(PreviewProblem);
    mnu_SavePreviewImage->setEnabled(false);
}

// Wires each control to its command. The inner lambdas may take index and on by reference because
// PreviewCommand calls them before it returns.
void Tmain_unificada::ConnectPreviewControls() {
    PreviewControls& c = *PanelPreviewControls;
    connect(c.skin_selection, &QComboBox::currentIndexChanged, this, [this](int index) {
        PreviewCommand([&](Project& project) { Preview->SkinSelectionChange(project, index); });
    });
    connect(c.team_selection, &QComboBox::currentIndexChanged, this, [this](int index) {
        PreviewCommand([&](Project& project) { Preview->TeamSelectionChange(project, index); });
    });
    connect(c.face_selection, &QComboBox::currentIndexChanged, this, [this](int index) {
        PreviewCommand([&](Project& project) { Preview->FaceSelectionChange(project, index); });
    });
    connect(c.cbMasking, &QCheckBox::toggled, this, [this](bool on) {
        PreviewCommand([&](Project& project) { Preview->EnableMaskingChange(project, on); });
    });
    connect(c.chkHighlightSection, &QCheckBox::toggled, this, [this](bool on) {
        // Goes past PreviewCommand, so the switch is remembered even while no preview is ready;
        // ShowSectionHighlight then decides what can be tinted.
        Preview->HighlightSection = on;
        ShowSectionHighlight();
    });
    connect(c.cbHighResolution, &QCheckBox::toggled, this, [this](bool on) {
        PreviewCommand([&](Project& project) { Preview->HighResolutionChange(project, on); });
    });
    connect(c.btn_refresh, &QPushButton::clicked, this, &Tmain_unificada::btn_refreshClick);
    connect(c.animseq_selection, &QComboBox::currentIndexChanged, this, [this](int index) {
        PreviewCommand([&](Project&) { Preview->AnimationChoice(index); });
    });
    // Does what the button says: pauses a moving model, sets a still one moving.
    connect(c.btn_animationstopped, &QPushButton::clicked, this, [this] {
        PreviewCommand(
            [&](Project&) { Preview->SetAnimationStopped(Preview->Scene.Clock.Enabled); });
    });

    // Selecting a row only notes it for the popup menu's commands; the camera moves on a
    // double-click.
    connect(c.presets, &QListWidget::currentRowChanged, this,
            [this](int row) { Preview->presets.Selected = row; });
    connect(c.presets, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        presetsDblClick(PanelPreviewControls->presets->row(item));
    });
    connect(c.presets, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The "Remove" item must be enabled or disabled before the menu opens.
        PopupPresetsPopup();
        PreviewControls& controls = *PanelPreviewControls;
        // The position comes in viewport coordinates; mapping it from the list itself would shift
        // the menu by the width of the frame.
        controls.PopupPresets->popup(controls.presets->viewport()->mapToGlobal(at));
    });
    connect(c.mnu_PresetNew, &QAction::triggered, this, &Tmain_unificada::mnu_PresetNewClick);
    connect(c.mnu_PresetRemove, &QAction::triggered, this, &Tmain_unificada::mnu_PresetRemoveClick);
    connect(c.mnu_PresetRename, &QAction::triggered, this, &Tmain_unificada::mnu_PresetRenameClick);
    connect(c.mnu_PresetSet, &QAction::triggered, this, &Tmain_unificada::mnu_PresetSetClick);
    connect(c.mnu_PresetSaveinPLKE, &QAction::triggered, this,
            &Tmain_unificada::mnu_PresetSaveinPLKEClick);

    connect(TimerAnimation, &QTimer::timeout, this, &Tmain_unificada::TimerAnimationTimer);
}

// GLSceneViewerMouseDown, GLSceneViewerMouseMove, GLSceneViewerMouseUp.
void Tmain_unificada::ConnectPreviewMouse() {
    // With no view there is nothing to wire, and the calls below would go through a null pointer.
    if (!GLSceneViewer) {
        return;
    }
    // The press causes no redraw here; the move and release handlers do that.
    GLSceneViewer->MouseDown = [this](int x, int y) { Preview->MouseDown(x, y); };
    GLSceneViewer->MouseMove = [this](int x, int y, const TPreviewButtons& buttons) {
        // Errors are handled before the redraw, so the view and caption are updated after a failed
        // move too.
        Guarded([&] { Preview->MouseMove(x, y, buttons); });
        GLSceneViewer->update();
        UpdateCaption();
    };
    GLSceneViewer->MouseUp = [this] {
        GLSceneViewer->update();
        UpdateCaption();
    };
    // Clicked is separate from MouseUp: it leads to selecting the texture under the pointer, while
    // MouseUp just refreshes.
    GLSceneViewer->Clicked = [this](int x, int y) { PreviewClicked(x, y); };
}

} // namespace pellisca::app
