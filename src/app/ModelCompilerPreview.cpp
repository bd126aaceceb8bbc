#include "app/ModelCompiler.h"
#include "app/PreviewView.h"
#include "models/ModelFileReader.h"
#include "models/TModelo.h"
#include "platform/Error.h"
#include "preview/File3DMesh.h"
#include "preview/TPreview.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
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

struct Bounds {
    TObjeto3DVertex Centre;
    float Radius = 0.0f;
};

// The preview's animation moves on every AnimationInterval ms, by at most
// LongestAnimationStep ms when the window was held up.
constexpr int AnimationInterval = 30;
constexpr double LongestAnimationStep = 200.0;

// The centre of the default frame's bounding box and the half of its
// diagonal.
Bounds BoundsOf(const TObjeto3D& objeto) {
    Bounds bounds;
    const auto still = static_cast<std::size_t>(std::max(objeto.DefaultFrame, 0));
    if (still >= objeto.Frames.size() || objeto.Frames[still].empty()) {
        return bounds;
    }
    float low[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
    float high[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::lowest()};
    for (const TObjeto3DVertex& v : objeto.Frames[still]) {
        const float p[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], p[a]);
            high[a] = std::max(high[a], p[a]);
        }
    }
    bounds.Centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    const float dx = high[0] - low[0];
    const float dy = high[1] - low[1];
    const float dz = high[2] - low[2];
    bounds.Radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
    return bounds;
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

void Tmodelcompiler::AdvancePreview() {
    TScene& scene = preview_->Scene;
    if (!scene.Clock.Enabled) {
        previewTimer_->stop();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - previewTick_).count();
    previewTick_ = now;
    if (!isVisible() || isMinimized()) {
        return;
    }
    scene.Advance(std::min(elapsed, LongestAnimationStep));
    if (ModelPreview) {
        ModelPreview->update();
    }
}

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

void Tmodelcompiler::ShowInPreview(float scale, float pitch, bool animate) {
    ShowObjetoInPreview(objeto_, scale, pitch, animate);
}

void Tmodelcompiler::ShowCompiledInPreview(const std::filesystem::path& modelFile, float pitch) {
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
    ShowObjetoInPreview(compiled, 1.0f, pitch, true);
}

void Tmodelcompiler::ShowObjetoInPreview(const TObjeto3D& objeto, float scale, float pitch,
                                         bool animate) {
    ClearPreview();
    TScene& scene = preview_->Scene;
    try {
        preview_->Objeto = objeto;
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
    const Bounds bounds = BoundsOf(objeto);
    scene.Player.ResetTransform();
    scene.Player.Scale = {scale, scale, scale};
    scene.Player.Pitch = pitch;
    // The model's centre at the target, however the angles turn it.
    const Vec3 centre = scene.Player.LocalMatrix().TransformPoint(
        {bounds.Centre.x, bounds.Centre.y, bounds.Centre.z});
    scene.Player.Position = {-centre.X, -centre.Y, -centre.Z};
    scene.Player.Visible = true;
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        scene.Actor(k).Visible = true;
    }
    // Far enough for the whole model at the view's angle.
    const float distance = std::max(3.0f * bounds.Radius * scale, 50.0f);
    scene.DummyCubeTarget.Position = {0.0f, 0.0f, 0.0f};
    scene.GLCamera.Position = {0.0f, 0.0f, distance};
    scene.GLCamera.ResetView();
    preview_->AnimationChoice(animate && !objeto.Sequences.empty() ? 1 : 0);
    if (scene.Clock.Enabled) {
        previewTick_ = std::chrono::steady_clock::now();
        previewTimer_->start();
    }
    if (ModelPreview) {
        ModelPreview->update();
    }
}

} // namespace pellisca::app
