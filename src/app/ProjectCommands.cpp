/*
 * Carries out the main window's project commands: creating, opening and saving a project and
 * editing its options. New and open first let SaveOrDiscard settle the project in hand, then build
 * the next one beside it and pass it to SetProject, which swaps it in and refreshes the window.
 * While it is built, the refresh_ callbacks may already fire for it, so its palettes go into
 * nextCache_ until SetProject takes that over as cache_. Operations that may change the project's
 * file or modified flag are followed by SyncProjectState, which copies both to the session and
 * updates the title.
 */
#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/NewTextureDialog.h"
#include "app/ProjectOptionsPage.h"
#include "app/ProjectTreeModel.h"
#include "app/SelectModelDialog.h"
#include "app/TextureEditorPanel.h"
#include "app/TextureTreeView.h"
#include "app/Working.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "preview/TPreview.h"
#include "project/OptionCommands.h"
#include "project/ProjectFileName.h"
#include "project/ProjectLoad.h"
#include "project/ProjectNew.h"
#include "project/ProjectOptionsLock.h"
#include "project/ProjectSave.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace pellisca::app {

namespace {

const char* const ProjectFilter = "Pellisca Projects (*.plk)|*.plk";

QString HomeText() {
    return QString::fromStdString(HomeFolder::Get().string());
}

// The hourglass for the lifetime of the object.
class WaitCursor {
public:
    // Qt stacks override cursors, so each push needs one pop; the destructor gives it even when
    // loading throws. Copies are barred because they would pop twice for one push.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void ShowSaved(QLabel* status, const Project& project) {
    status->setText(
        QString("Project saved: %1").arg(QString::fromStdString(project.File().string())));
}

QString ProjectDialogTitle(const char* verb, const std::string& prefix) {
    return QString("%1 Pellisca Project (prefix must be \"%2Skins\")")
        .arg(verb, QString::fromStdString(prefix));
}

} // namespace

// Null goes back to the window's own dialogs. A given object is kept as a plain pointer and not
// freed here, so it must stay alive while installed.
void Tmain_unificada::SetFileDialogs(FileDialogs* dialogs) {
    fileDialogs_ = dialogs ? dialogs : ownFileDialogs_.get();
    frm_newtexture->SetFileDialogs(fileDialogs_);
}

int Tmain_unificada::RunDialog(QDialog& dialog) {
    return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

void Tmain_unificada::ConnectProjectRefresh() {
    refresh_.OnTexturesChanged = [this](Project& project) { TexturesChanged(project); };
    refresh_.OnPreviewListsChanged = [this](Project& project) {
        // Tested at each call, so the hook may be installed or removed after this connection is
        // made.
        if (PreviewListsHook) {
            PreviewListsHook(project);
        }
    };
    // The preview learns of a new model in SetProject, once the project is the open one.
}

// A project that is not the open one is taken to be the next one. Such calls share nextCache_, so
// whoever abandons a new project must reset it, or its entries would pass to the one after.
PaletteCache& Tmain_unificada::CacheFor(const Project& project) {
    if (&project == session_.project_.get()) {
        return *cache_;
    }
    if (!nextCache_) {
        nextCache_ = std::make_unique<PaletteCache>();
    }
    return *nextCache_;
}

void Tmain_unificada::TexturesChanged(Project& project) {
    // Only the open project is put off; one still being built is not in the tree view and gets its
    // palettes at once.
    if (treeChanging_ > 0 && &project == session_.project_.get()) {
        // The view does not show the tree while it changes; after the change.
        palettesPending_ = true;
        return;
    }
    RegeneratePalettes(project);
}

void Tmain_unificada::RegeneratePalettes(Project& project) {
    Working working(working_);
    GeneratePalettes(project, *prompt_, &CacheFor(project));
    if (PreviewSkinsHook) {
        PreviewSkinsHook(project);
    }
}

void Tmain_unificada::SyncProjectState() {
    if (!session_.project_) {
        return;
    }
    session_.modified_ = session_.project_->Modified;
    session_.projectFile_ = session_.project_->File().string();
    // "*" while there are unsaved changes.
    setWindowTitle(QString::fromStdString(session_.project_->WindowCaption() +
                                          (session_.modified_ ? " *" : "")));
}

void Tmain_unificada::EnableProjectCommands(bool on) {
    for (QAction* item :
         {mnu_SaveProject, mnu_SaveAs, mnu_Importtexture, mnu_Exporttemplatetextures,
          mnu_RefreshTextures, mnu_CreateUTXINT, mnu_CompileProjecttoUTXINTandInstallinUT,
          mnu_CompileandCreateUMODfile, mnu_GameReport}) {
        item->setEnabled(on);
    }
    PageControl->setEnabled(on);
}

// Takes ownership of a project that must not be null. The editor, the node pointers and the tree
// model let go of the old project before the assignment to project_ destroys it; the rest then
// fills the window from the new one.
void Tmain_unificada::SetProject(std::unique_ptr<Project> project) {
    // The editor lets go of the old project's texture before it goes.
    TextureEditor->SetTexture(nullptr, nullptr);
    session_.popupNode_ = nullptr;
    session_.selected_ = nullptr;
    TreeModel->SetRoot(nullptr);
    session_.project_ = std::move(project);
    // Moving leaves nextCache_ null, so the next project built starts with a fresh cache. Without
    // a pending one, an empty cache replaces the old project's.
    cache_ = nextCache_ ? std::move(nextCache_) : std::make_unique<PaletteCache>();
    session_.currentModel_ = session_.project_->Model();
    TreeModel->SetRoot(&session_.project_->Root());
    ArbolTexturas->expandAll();
    OptionsPage->SetOptions(session_.project_->Options);
    // Locking comes after SetOptions, because it overrides the palette choice that SetOptions has
    // just shown.
    OptionsPage->LockPalettes(
        QString::fromStdString(ForcedPalettesReason(session_.project_->Model())));
    EnableProjectCommands(true);
    ShowStartPage(false);
    SyncProjectState();
    RefreshModelInfo();
    ArbolTexturasChangeNode();
    TimerRefrescoTexturas->start();
    if (PreviewModelHook) {
        PreviewModelHook(*session_.project_);
    }
}

// Needs an open project. False means the caller must stop and leave it open.
bool Tmain_unificada::SaveOrDiscard() {
    const bool wasModified = session_.project_->Modified;
    const bool goOn = SaveIfModified(*session_.project_, *prompt_, settings_.get());
    SyncProjectState();
    // Only a change from modified to unmodified counts as a save; a project that had no changes
    // leaves the status text alone.
    if (wasModified && !session_.project_->Modified) {
        ShowSaved(StatusBarText, *session_.project_);
        RefreshRecentProjects();
    }
    return goOn;
}

// File menu

void Tmain_unificada::mnu_NewProjectClick() {
    NewProjectCommand(-1);
}

void Tmain_unificada::NewProjectCommand(int modelIndex) {
    Working working(working_);
    Guarded([this, modelIndex] {
        if (session_.project_) {
            const bool goOn = SaveOrDiscard();
            if (!goOn) {
                return;
            }
        }
        std::vector<std::string> names;
        for (const auto& model : session_.models_) {
            // An empty slot still gets a name, so the list given to the dialog and models_ share
            // indexes: with slots A, null, C the third is index 2 in both.
            names.push_back(model ? model->Name : std::string());
        }
        Tfrm_selectmodel select(names, this);
        if (modelIndex >= 0) {
            select.SelectModel(modelIndex);
        }
        if (RunDialog(select) != QDialog::Accepted) {
            return;
        }
        const int chosen = select.SelectedModel();
        // The sign is tested first, since -1 cast to size_t would be a huge index. A slot without
        // a model is refused here, as it was passed to the dialog under an empty name.
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= session_.models_.size() ||
            !session_.models_[chosen]) {
            return;
        }
        const TModelo& entry = *session_.models_[static_cast<std::size_t>(chosen)];
        session_.currentModel_ = entry;

        FileDialogRequest request;
        request.Title = ProjectDialogTitle("Creating", entry.Prefix);
        request.Filter = QtFilterOf(ProjectFilter);
        request.DefaultSuffix = "plk";
        request.Folder = HomeText();
        request.ProposedName = QString::fromStdString(entry.Prefix + "Skins");
        const std::optional<QString> file = fileDialogs_->SaveFile(this, request);
        if (!file) {
            return;
        }
        std::unique_ptr<Project> project =
            NewProject(std::filesystem::path(file->toStdString()), entry, *prompt_, &refresh_);
        // No project came of it, so the palettes gathered for it must not reach the next
        // SetProject.
        if (!project) {
            nextCache_.reset();
            return;
        }
        SetProject(std::move(project));
    });
}

void Tmain_unificada::LoadProjectFile(const std::string& fileName) {
    Working working(working_);
    if (session_.project_) {
        const bool goOn = SaveOrDiscard();
        if (!goOn) {
            return;
        }
    }
    std::string name = fileName;
    if (name.empty()) {
        FileDialogRequest request;
        request.Title = "Opening Pellisca Project";
        request.Filter = QtFilterOf(ProjectFilter);
        request.DefaultSuffix = "plk";
        request.Folder = HomeText();
        const std::optional<QString> file = fileDialogs_->OpenFile(this, request);
        if (!file) {
            return;
        }
        name = file->toStdString();
    }
    std::unique_ptr<Project> project;
    {
        WaitCursor cursor;
        try {
            project = pellisca::LoadProject(std::filesystem::path(name), session_.models_, *prompt_,
                                            &refresh_);
        } catch (...) {
            // Drop the palettes of the half-built project, then leave the error to the caller:
            // unlike creating and saving, loading is not wrapped in Guarded here.
            nextCache_.reset();
            throw;
        }
    }
    if (!project) {
        // The model is not installed: the open project stays.
        nextCache_.reset();
        return;
    }
    SetProject(std::move(project));
}

bool Tmain_unificada::SaveProjectCommand(bool ask) {
    if (!session_.project_) {
        return false;
    }
    Working working(working_);
    // Lives outside the lambda and starts false, so leaving the lambda before it is set also
    // reports that nothing was saved.
    bool saved = false;
    Guarded([&] {
        saved = SaveProject(*session_.project_, *prompt_, ask, settings_.get());
        SyncProjectState();
        RefreshRecentProjects();
        if (saved) {
            ShowSaved(StatusBarText, *session_.project_);
        }
    });
    return saved;
}

void Tmain_unificada::mnu_SaveProjectClick() {
    SaveProjectCommand(false);
}

void Tmain_unificada::mnu_SaveAsClick() {
    if (!session_.project_) {
        return;
    }
    Guarded([this] {
        FileDialogRequest request;
        request.Title = ProjectDialogTitle("Saving", session_.project_->Model().Prefix);
        request.Filter = QtFilterOf(ProjectFilter);
        request.DefaultSuffix = "plk";
        request.Folder = HomeText();
        request.ProposedName = QString::fromStdString(session_.project_->Model().Prefix + "Skins");
        const std::optional<QString> file = fileDialogs_->SaveFile(this, request);
        if (!file) {
            return;
        }
        // A warning about the name does not bar it: the user may go on, and only a "no" ends the
        // command here.
        if (const auto warning = SaveAsNameWarning(std::filesystem::path(file->toStdString()),
                                                   session_.project_->Model().Prefix)) {
            if (!prompt_->Ask("Saving", *warning)) {
                return;
            }
        }
        // The return type is written out because a bare nullptr would make the lambda return
        // std::nullptr_t instead of a node pointer.
        ChangeTree([&]() -> ProjectNode* {
            SaveProjectAs(*session_.project_, std::filesystem::path(file->toStdString()), *prompt_,
                          settings_.get());
            return nullptr;
        });
        SyncProjectState();
        RefreshRecentProjects();
        ShowSaved(StatusBarText, *session_.project_);
    });
}

// "Project Options" page

void Tmain_unificada::OptionsEdited() {
    if (!session_.project_) {
        return;
    }
    // Copied before the change so that old and new can be compared below. Going from None to Dxt1
    // redraws the preview; a new brightness alone does not take that step.
    const HighResolutionCopy copies = session_.project_->Options.HighResolution;
    Guarded([this] {
        ChangeOptions(*session_.project_, OptionsPage->Options());
        SyncProjectState();
    });
    // The preview offers its "High resolution" toggle while copies are made.
    if (session_.project_->Options.HighResolution != copies) {
        PreviewCommand([this](Project& open) { Preview->Draw3D(open); });
    }
}

} // namespace pellisca::app
