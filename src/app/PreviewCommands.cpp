/*
 * Ties the open project to the 3D preview and carries out what the person does there with buttons,
 * wheel, keys and camera presets. Button and preset commands go through PreviewCommand, which runs
 * them when the preview is ready and then calls SyncPreview to bring controls, caption, timer and
 * view in line with Preview. The list and skin hooks act only for previewProject_, the project the
 * preview last started with. Wheel and key events arrive through an event filter on the
 * application.
 */
#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/PreviewControls.h"
#include "app/PreviewView.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "preview/PresetCommands.h"
#include "preview/TPreview.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <span>

namespace pellisca::app {

namespace {

// The longest step the animation takes at once, after the window was busy.
constexpr qint64 LongestAnimationStep = 250;

} // namespace

// Sets the hooks through which project changes reach the preview. They capture this window and use
// Preview and its controls, so the preview panel has to exist before a hook is called.
void Tmain_unificada::ConnectPreview() {
    PreviewModelHook = [this](Project& project) {
        // Stays null until Start has succeeded, so list and skin hooks called meanwhile do
        // nothing, and a project that failed to start gets no later rebuilds.
        previewProject_ = nullptr;
        Preview->GameDir = gameDir_;
        Preview->LoadAnimations = mnu_LoadAnimations->isChecked();
        Preview->MeshLoaded = false;
        // The old project's skin nodes are gone.
        Preview->skin_selection.Clear();
        Preview->SkinNodes.clear();
        bool started = false;
        Guarded([&] { started = Preview->Start(project); });
        if (started) {
            previewProject_ = &project;
        }
        // Runs after a failed start too, so the label and buttons follow what Preview holds now.
        LabelModelInfo->setText(QString::fromStdString(Preview->ModelInfo));
        btn_JumpToModelURL->setEnabled(Preview->ModelUrlEnabled);
        btn_JumpToModelSDK->setEnabled(Preview->ModelSdkEnabled);
        SyncPreview();
    };
    // Tree edits, imports and deletions; palettes regenerated after a
    // stroke, a texture file change or an option change.
    PreviewListsHook = [this](Project& project) {
        if (&project == previewProject_) {
            PreviewCommand([this](Project& open) { Preview->RebuildLists(open); });
        }
    };
    PreviewSkinsHook = [this](Project& project) {
        if (&project == previewProject_) {
            PreviewCommand([this](Project& open) { Preview->Draw3D(open); });
        }
    };
    // A new skin is chosen in the preview's skin list.
    refresh_.OnSkinAdded = [this](Project& project, const ProjectNode& skin) {
        if (&project != previewProject_) {
            return;
        }
        PreviewCommand([this, &skin](Project& open) {
            const auto& nodes = Preview->SkinNodes;
            // The node's position in SkinNodes serves as the row in the skin list: a node found
            // third selects index 2. A skin that is not listed leaves the selection alone.
            const auto found = std::find(nodes.begin(), nodes.end(), &skin);
            if (found != nodes.end()) {
                Preview->SkinSelectionChange(open, static_cast<int>(found - nodes.begin()));
            }
        });
    };
    // Installed on the application because wheel and key events go to the child control under the
    // pointer or with the focus, not to the window itself.
    QApplication::instance()->installEventFilter(this);
}

// Runs a command on the session's open project. The command is called before this returns, so
// callers may capture locals by reference.
void Tmain_unificada::PreviewCommand(const std::function<void(Project&)>& command) {
    if (PreviewReady()) {
        Guarded([&] { command(*session_.project_); });
    }
    // Also needed when the preview is not ready: a control the person has just changed is set back
    // to the value Preview holds.
    SyncPreview();
}

// Shows Preview's state in the window. Sync blocks the controls' signals, so calling this from a
// command does not start another one.
void Tmain_unificada::SyncPreview() {
    PanelPreviewControls->Sync(*Preview);
    ShowSectionHighlight();
    const bool enabled = PreviewReady() && Preview->PanelEnabled;
    PanelPreview->setEnabled(enabled);
    PanelPreviewControls->setEnabled(enabled);
    // Saving needs a view that exists and reports no problem, besides an enabled panel.
    mnu_SavePreviewImage->setEnabled(enabled && GLSceneViewer != nullptr &&
                                     GLSceneViewer->Problem().isEmpty());
    UpdateCaption();
    if (Preview->Scene.Clock.Enabled) {
        // A running timer is left alone. Restarting the clock at each sync would drop the time
        // passed since the last tick and slow the animation.
        if (!TimerAnimation->isActive()) {
            animationClock_.start();
            TimerAnimation->start();
        }
    } else {
        TimerAnimation->stop();
    }
    if (GLSceneViewer) {
        GLSceneViewer->update();
    }
}

void Tmain_unificada::TimerAnimationTimer() {
    if (!Preview->Scene.Clock.Enabled) {
        TimerAnimation->stop();
        return;
    }
    // The step follows real time, in milliseconds: 16 stays 16, while 1000 after a busy spell
    // becomes 250, so the model does not leap. The clock restarts before the visibility check, so
    // time spent hidden does not pile up.
    const qint64 elapsed = std::min(animationClock_.restart(), LongestAnimationStep);
    if (!isVisible() || isMinimized()) {
        return;
    }
    Preview->Scene.Advance(static_cast<double>(elapsed));
    if (GLSceneViewer) {
        GLSceneViewer->update();
    }
}

// Handles its own errors because it is also called outside Guarded, from the event filter and the
// mouse handlers among others.
void Tmain_unificada::UpdateCaption() {
    try {
        const std::array<std::string, 3> texts = Preview->CaptionTexts();
        for (int i = 0; i < 3; ++i) {
            StatusBarPreviewPanels[i]->setText(QString::fromStdString(texts[std::size_t(i)]));
        }
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

// FormMouseWheel and FormKeyPress see the window's events before its controls.
bool Tmain_unificada::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Dialogs have a window of their own and keep their events. The widget test must come before
    // the cast, since the filter sees objects of other kinds too.
    if ((type != QEvent::Wheel && type != QEvent::KeyPress) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this) {
        return QMainWindow::eventFilter(watched, event);
    }
    if (type == QEvent::Wheel) {
        if (!PreviewReady()) {
            return false;
        }
        // The vertical angle is in eighths of a degree; one notch of a common mouse wheel gives
        // 120 or -120. Returning true keeps the event from the control under the pointer.
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Shortcuts such as Ctrl+Z and keys that type nothing go on as usual.
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & commands) != 0) {
        return false;
    }
    return FormKeyPress(text[0]);
}

void Tmain_unificada::FormMouseWheel(int delta) {
    Guarded([&] { Preview->MouseWheel(delta); });
    if (GLSceneViewer) {
        GLSceneViewer->update();
    }
}

bool Tmain_unificada::FormKeyPress(QChar key) {
    if (!mnu_Allowkeys->isChecked()) {
        return false;
    }
    // A character outside Latin-1 becomes 0 here.
    const char typed = key.toLatin1();
    // If KeyPress throws, the value stays true and the key does not go on to the focused control.
    bool consumed = true;
    Guarded([&] { consumed = Preview->KeyPress(typed, true, increment_); });
    UpdateCaption();
    if (GLSceneViewer) {
        GLSceneViewer->update();
    }
    return consumed;
}

void Tmain_unificada::btn_refreshClick() {
    PreviewCommand([this](Project& project) { Preview->Draw3D(project); });
}

// Camera presets

void Tmain_unificada::PopupPresetsPopup() {
    PanelPreviewControls->mnu_PresetRemove->setEnabled(PresetRemoveEnabled(Preview->presets));
}

void Tmain_unificada::presetsDblClick(int row) {
    PreviewCommand([&](Project& project) {
        // The row is selected first, so the sync after the command shows this preset as the
        // current one.
        Preview->presets.Selected = row;
        Preview->ApplyPreset(project.Model(), row);
    });
}

void Tmain_unificada::mnu_PresetNewClick() {
    PreviewCommand([this](Project& project) {
        PresetNew(project.MutableModel(), Preview->presets, Preview->Scene, *prompt_);
        // The preset commands change the model inside the project; the session's current model is
        // then set from it so that the two agree.
        session_.currentModel_ = project.Model();
    });
}

void Tmain_unificada::mnu_PresetRemoveClick() {
    PreviewCommand([this](Project& project) {
        PresetRemove(project.MutableModel(), Preview->presets, Preview->Scene);
        session_.currentModel_ = project.Model();
    });
}

void Tmain_unificada::mnu_PresetRenameClick() {
    PreviewCommand([this](Project& project) {
        PresetRename(project.MutableModel(), Preview->presets, *prompt_);
        session_.currentModel_ = project.Model();
    });
}

void Tmain_unificada::mnu_PresetSetClick() {
    PreviewCommand([this](Project& project) {
        PresetSet(project.MutableModel(), Preview->presets, Preview->Scene);
        session_.currentModel_ = project.Model();
    });
}

void Tmain_unificada::mnu_PresetSaveinPLKEClick() {
    PreviewCommand([this](Project& project) {
        PresetSaveInModelFile(project.MutableModel(), WorkingModelSource());
        session_.currentModel_ = project.Model();
    });
}

void Tmain_unificada::mnu_SavePositionClick() {
    PreviewCommand([this](Project& project) {
        SavePosition(Preview->PreviewModelLocation, Preview->Scene, project.MutableModel(),
                     WorkingModelSource());
        session_.currentModel_ = project.Model();
    });
}

// Finds the entry in session_.models_ that the project's model came from, comparing addresses and
// not names. Source itself is only compared, never followed, so one that is no longer in the list
// gives null, as does having no project. The entry also gives write access, which Source does not.
TModelo* Tmain_unificada::WorkingModelSource() {
    const TModelo* source = session_.project_ ? session_.project_->Model().Source : nullptr;
    for (const auto& entry : session_.models_) {
        if (entry && entry.get() == source) {
            return entry.get();
        }
    }
    return nullptr;
}

// File > "Save Preview Image...": the view as it is drawn now, as PNG.
void Tmain_unificada::mnu_SavePreviewImageClick() {
    if (!PreviewReady() || !GLSceneViewer || !GLSceneViewer->Problem().isEmpty()) {
        return;
    }
    Guarded([this] {
        FileDialogRequest request;
        request.Title = "Save Preview Image";
        request.Filter = QtFilterOf("PNG Images (*.png)|*.png");
        request.DefaultSuffix = "png";
        const std::filesystem::path projectFile = session_.project_->File();
        request.Folder = QString::fromStdString(projectFile.parent_path().string());
        // A project file "Red.plk" proposes "Red.png" in the same folder.
        request.ProposedName = QString::fromStdString(projectFile.stem().string() + ".png");
        const std::optional<QString> file = fileDialogs_->SaveFile(this, request);
        if (!file) {
            return;
        }
        const QImage image =
            GLSceneViewer->grabFramebuffer().convertToFormat(QImage::Format_RGB888);
        // Problem is asked again because grabbing the framebuffer draws the view, and that drawing
        // can fail.
        if (image.isNull() || !GLSceneViewer->Problem().isEmpty()) {
            throw PelliscaError("The preview could not be read back: " +
                                GLSceneViewer->Problem().toStdString());
        }
        // The PNG is encoded in memory first, so a failed encoding ends before the chosen file is
        // touched.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            throw PelliscaError("The preview image could not be encoded as PNG.");
        }
        WriteFileAtomic(std::filesystem::path(file->toStdString()),
                        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())));
    });
}

} // namespace pellisca::app
