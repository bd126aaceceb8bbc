#include "app/ModelCompiler.h"
#include "app/PreviewView.h"
#include "modelcompiler/ModelPlacement.h"
#include "preview/TPreview.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace pellisca::app {

namespace {

// The preview builds its meshes quietly: the window's status bar tells what
// runs, and events are not let through in the middle of a step.
SilentPrompt& PreviewPrompt() {
    static SilentPrompt prompt;
    return prompt;
}

} // namespace

QWidget* Tmodelcompiler::CreatePreviewPanel() {
    preview_ = std::make_unique<TPreview>(PreviewPrompt());
    PanelModelPreview = new QWidget(this);
    PanelModelPreview->setObjectName("PanelModelPreview");
    PanelModelPreview->setMinimumSize(280, 280);
    auto* stack = new QStackedLayout(PanelModelPreview);
    ModelPreviewProblem = new QLabel(PanelModelPreview);
    ModelPreviewProblem->setObjectName("ModelPreviewProblem");
    ModelPreviewProblem->setWordWrap(true);
    ModelPreviewProblem->setAlignment(Qt::AlignCenter);
    ModelPreviewProblem->setMargin(12);
    stack->addWidget(ModelPreviewProblem);

    const QString problem = PreviewView::CheckContext();
    if (problem.isEmpty()) {
        ModelPreview = new PreviewView(preview_->Scene, PanelModelPreview);
        ModelPreview->setObjectName("ModelPreview");
        ModelPreview->setToolTip("The chosen model; drag with the left button to turn it");
        stack->addWidget(ModelPreview);
        stack->setCurrentWidget(ModelPreview);
        connect(ModelPreview, &PreviewView::Failed, this, &Tmodelcompiler::ShowPreviewProblem,
                Qt::QueuedConnection);
        ModelPreview->MouseDown = [this](int x, int y) { preview_->MouseDown(x, y); };
        ModelPreview->MouseMove = [this](int x, int y, const TPreviewButtons& buttons) {
            try {
                preview_->MouseMove(x, y, buttons);
            } catch (const std::exception&) {
                // A turn that fails leaves the view as it was.
            }
            ModelPreview->update();
        };
        ModelPreview->MouseUp = [this] { ModelPreview->update(); };
    } else {
        ShowPreviewProblem(problem);
    }
    ClearPreview();
    return PanelModelPreview;
}

const TScene& Tmodelcompiler::PreviewScene() const {
    return preview_->Scene;
}

void Tmodelcompiler::ShowPreviewProblem(const QString& problem) {
    ModelPreviewProblem->setText("No preview of the model: " + problem);
    static_cast<QStackedLayout*>(PanelModelPreview->layout())
        ->setCurrentWidget(ModelPreviewProblem);
}

void Tmodelcompiler::ClearPreview() {
    TScene& scene = preview_->Scene;
    preview_->Objeto.Clear();
    scene.Player.Visible = false;
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        scene.Actor(k).ClearMeshes();
        scene.Actor(k).Visible = false;
    }
    if (ModelPreview) {
        ModelPreview->update();
    }
}

void Tmodelcompiler::ShowInPreview(const TObjeto3D& shown, const ModelPlacement& placement) {
    ClearPreview();
    TScene& scene = preview_->Scene;
    try {
        preview_->Objeto = shown;
        preview_->BuildMesh();
    } catch (const std::exception& e) {
        ClearPreview();
        if (!ModelPreview || ModelPreview->Problem().isEmpty()) {
            ModelPreviewProblem->setText(QString("This model cannot be shown: ") + e.what());
            static_cast<QStackedLayout*>(PanelModelPreview->layout())
                ->setCurrentWidget(ModelPreviewProblem);
        }
        return;
    }
    if (ModelPreview && ModelPreview->Problem().isEmpty()) {
        static_cast<QStackedLayout*>(PanelModelPreview->layout())->setCurrentWidget(ModelPreview);
    }
    // Where the compiled model will stand, seen through its first preset.
    const TModelPlacement& p = placement.Position;
    scene.Player.ResetTransform();
    scene.Player.Scale = {p.ScaleX, p.ScaleY, p.ScaleZ};
    scene.Player.Position = {p.OffsetX, p.OffsetY, p.OffsetZ};
    scene.Player.Pitch = p.Pitch;
    scene.Player.Roll = p.Roll;
    scene.Player.Turn = p.Turn;
    scene.Player.Visible = true;
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        scene.Actor(k).Visible = true;
    }
    const TCameraPreset front =
        placement.Presets.empty() ? TCameraPreset{"Front"} : placement.Presets.front();
    scene.DummyCubeTarget.Position = {front.TargetX, front.TargetY, front.TargetZ};
    scene.GLCamera.Position = {front.CameraX, front.CameraY, front.CameraZ};
    scene.GLCamera.ResetView();
    if (ModelPreview) {
        ModelPreview->update();
    }
}

} // namespace pellisca::app
