/*
 * Shows the chosen or freshly compiled model in a small 3D view, or a text label in its place when
 * there is no view or no mesh to show. CreatePreviewPanel must run first, since the other methods
 * use the preview and the label it makes. A new model goes through ShowInPreview, which empties
 * the scene, builds the mesh, sets player and camera from the placement and, if the model is to
 * move, starts the timer that drives AdvancePreview. ModelPreview stays null without a usable
 * context, which is why it is tested before use.
 */
#include "app/ModelCompiler.h"
#include "app/PreviewView.h"
#include "mesh/File3DMesh.h"
#include "modelcompiler/ModelPlacement.h"
#include "models/ModelFileReader.h"
#include "models/TModelo.h"
#include "platform/Error.h"
#include "preview/TPreview.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

namespace pellisca::app {

namespace {

// The preview builds its meshes quietly: the window's status bar tells what
// runs, and events are not let through in the middle of a step.
SilentPrompt& PreviewPrompt() {
    // A function-local static is built at the first call and kept until the program ends, so the
    // prompt outlives a single compiler window and its preview.
    static SilentPrompt prompt;
    return prompt;
}

// The preview's animation moves on every AnimationInterval ms, by at most
// LongestAnimationStep ms when the window was held up.
constexpr int AnimationInterval = 30;
// After a hold-up of 1500 ms the animation moves on by 200 ms, not by the whole gap, so it does
// not jump.
constexpr double LongestAnimationStep = 200.0;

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
        // Queued, so the page is switched from the event loop and not from inside the view's own
        // signal.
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
    previewTimer_ = new QTimer(this);
    previewTimer_->setInterval(AnimationInterval);
    connect(previewTimer_, &QTimer::timeout, this, &Tmodelcompiler::AdvancePreview);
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

// Moves the animation by the time measured since the last tick, not by the nominal interval, so
// late timer events do not slow it down. Once the scene's clock is off, the timer stops itself.
void Tmodelcompiler::AdvancePreview() {
    TScene& scene = preview_->Scene;
    if (!scene.Clock.Enabled) {
        previewTimer_->stop();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - previewTick_).count();
    // Updated before the visibility check: time spent hidden or minimized is dropped, not saved up
    // for the moment the window returns.
    previewTick_ = now;
    if (!isVisible() || isMinimized()) {
        return;
    }
    scene.Advance(std::min(elapsed, LongestAnimationStep));
    if (ModelPreview) {
        ModelPreview->update();
    }
}

// Stops the animation and hides player and actors, leaving an empty scene. It also runs while the
// panel is being made and when no view exists, hence the null checks. Actors are numbered from 1,
// so the loop includes ActorCount.
void Tmodelcompiler::ClearPreview() {
    TScene& scene = preview_->Scene;
    scene.Clock.Enabled = false;
    if (previewTimer_) {
        previewTimer_->stop();
    }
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

// Reads the written file back through its ini and mesh, so the view shows the result on disk, not
// the object in memory. A file without an ini or model is thrown as an error and ends in the same
// label as a failed read. The frame comes from objeto_, limited to the frames present: frame 12 of
// a mesh with 10 frames becomes 9, and a mesh without frames gives 0.
void Tmodelcompiler::ShowCompiledInPreview(const std::filesystem::path& modelFile,
                                           const ModelPlacement& placement) {
    TObjeto3D compiled;
    try {
        const std::optional<IniFile> ini = ReadModelFileIni(modelFile);
        const std::unique_ptr<TModelo> model = ini ? ReadModel(*ini, modelFile) : nullptr;
        if (!model) {
            throw PelliscaError(modelFile.filename().string() + " holds no model");
        }
        ReadFile3DMesh(compiled, *model, PreviewPrompt());
    } catch (const std::exception& e) {
        ClearPreview();
        ModelPreviewProblem->setText(QString("This model cannot be shown: ") + e.what());
        static_cast<QStackedLayout*>(PanelModelPreview->layout())
            ->setCurrentWidget(ModelPreviewProblem);
        return;
    }
    // The mesh file keeps no chosen frame: the model is placed by the one
    // that was read.
    compiled.DefaultFrame =
        std::min(objeto_.DefaultFrame, std::max(static_cast<int>(compiled.Frames.size()) - 1, 0));
    ShowInPreview(compiled, placement, true);
}

void Tmodelcompiler::ShowInPreview(const TObjeto3D& shown, const ModelPlacement& placement,
                                   bool animate) {
    // This empties preview_->Objeto before shown is copied into it, so shown must be a different
    // object, as objeto_ and the compiled copy are.
    ClearPreview();
    TScene& scene = preview_->Scene;
    try {
        preview_->Objeto = shown;
        preview_->BuildMesh();
    } catch (const std::exception& e) {
        ClearPreview();
        // When the view has already reported a problem of its own, that message stays up and is
        // not replaced by the mesh error.
        if (!ModelPreview || ModelPreview->Problem().isEmpty()) {
            ModelPreviewProblem->setText(QString("This model cannot be shown: ") + e.what());
            static_cast<QStackedLayout*>(PanelModelPreview->layout())
                ->setCurrentWidget(ModelPreviewProblem);
        }
        return;
    }
    // An earlier model may have left the label in front. The view comes back only if it has no
    // problem of its own.
    if (ModelPreview && ModelPreview->Problem().isEmpty()) {
        static_cast<QStackedLayout*>(PanelModelPreview->layout())->setCurrentWidget(ModelPreview);
    }
    // Where the compiled model will stand, seen through its first preset.
    PlacePlayer(scene.Player, placement.Position);
    scene.Player.Visible = true;
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        scene.Actor(k).Visible = true;
    }
    // A placement without presets falls back to a preset named "Front" with its other fields at
    // their defaults, so front() is not called on an empty list.
    const TCameraPreset front =
        placement.Presets.empty() ? TCameraPreset{"Front"} : placement.Presets.front();
    scene.DummyCubeTarget.Position = {front.TargetX, front.TargetY, front.TargetZ};
    scene.GLCamera.Position = {front.CameraX, front.CameraY, front.CameraZ};
    scene.GLCamera.ResetView();
    // Choice 1 is taken only when movement is wanted and the model has a sequence, otherwise
    // choice 0. The clock is read afterwards to see whether the timer is needed.
    preview_->AnimationChoice(animate && !shown.Sequences.empty() ? 1 : 0);
    if (scene.Clock.Enabled) {
        // Without a fresh start time the first step would count from the last tick of an earlier
        // model.
        previewTick_ = std::chrono::steady_clock::now();
        previewTimer_->start();
    }
    if (ModelPreview) {
        ModelPreview->update();
    }
}

} // namespace pellisca::app
