/*
 * Makes a new project from a skin package chosen by the person. The command fills a
 * PackageProjectRequest step by step: package file, model prefix, project file. Cancelling a
 * dialog ends it before the conversion starts. NewProjectFromPackage then does the work under a
 * wait display, and SetProject is reached only when the result holds an opened project.
 */
#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/SelectModelDialog.h"
#include "app/Working.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "project/ProjectFromPackage.h"

#include <QApplication>
#include <QDialog>

namespace pellisca::app {

namespace {

// The project's proposed name: the package's own when it has something
// after "<prefix>Skins" (the compile names the package after the project).
QString ProposedProjectName(const std::string& packageName, const std::string& prefix) {
    // With prefix "Boss" the rule is "BossSkins": "BossSkinsRed" and "bossskinsred" are kept as
    // they are, while "BossSkins" alone or "Other" gives "BossSkinsCopy".
    const std::string rule = prefix + "Skins";
    const bool serves = packageName.size() > rule.size() &&
                        QString::fromStdString(packageName)
                            .startsWith(QString::fromStdString(rule), Qt::CaseInsensitive);
    return QString::fromStdString(serves ? packageName : rule + "Copy");
}

} // namespace

void Tmain_unificada::mnu_NewFromPackageClick() {
    Working working(working_);
    Guarded([this] {
        // Unsaved work is settled before the first dialog; a false answer ends the command.
        if (session_.project_ && !SaveOrDiscard()) {
            return;
        }
        FileDialogRequest open;
        open.Title = "Opening Skin Package";
        open.Filter = QtFilterOf("Skin packages (*.utx)|*.utx");
        open.DefaultSuffix = "utx";
        // Starts in the game's Textures folder, or in the home folder while no game folder is set.
        open.Folder = QString::fromStdString(
            (gameDir_.empty() ? HomeFolder::Get() : gameDir_ / "Textures").string());
        const std::optional<QString> package = fileDialogs_->OpenFile(this, open);
        if (!package) {
            return;
        }
        PackageProjectRequest request;
        request.Package = std::filesystem::path(package->toStdString());
        request.GameDir = gameDir_;
        const std::string packageName = request.Package.stem().string();

        // The model the game lists the package's skins for, else the person's choice.
        const TModelo* model = nullptr;
        // A PelliscaError here leads to the model list instead of a message; other exceptions go
        // on to Guarded.
        try {
            model = &ModelForPackage(session_.models_, packageName, {});
        } catch (const PelliscaError&) {
            std::vector<std::string> names;
            for (const auto& entry : session_.models_) {
                // An empty entry keeps its place as a blank name, so the row chosen in the dialog
                // is also the index in session_.models_.
                names.push_back(entry ? entry->Name : std::string());
            }
            Tfrm_selectmodel select(names, this);
            if (RunDialog(select) != QDialog::Accepted) {
                return;
            }
            const int chosen = select.SelectedModel();
            // No choice, an index past the end or a blank row ends the command without a message.
            if (chosen < 0 || static_cast<std::size_t>(chosen) >= session_.models_.size() ||
                !session_.models_[static_cast<std::size_t>(chosen)]) {
                return;
            }
            model = session_.models_[static_cast<std::size_t>(chosen)].get();
        }
        request.ModelPrefix = model->Prefix;

        FileDialogRequest save;
        save.Title = QString("Creating Pellisca Project (prefix must be \"%1Skins\")")
                         .arg(QString::fromStdString(model->Prefix));
        save.Filter = QtFilterOf("Pellisca Projects (*.plk)|*.plk");
        save.DefaultSuffix = "plk";
        save.Folder = QString::fromStdString(HomeFolder::Get().string());
        save.ProposedName = ProposedProjectName(packageName, model->Prefix);
        const std::optional<QString> file = fileDialogs_->SaveFile(this, save);
        if (!file) {
            return;
        }
        request.ProjectFile = std::filesystem::path(file->toStdString());

        PackageProjectResult result;
        {
            prompt_->BeginWait("Opening the skin package...", false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Qt stacks override cursors, so the one set above needs exactly one restore on both
            // ways out. The exception is thrown on after the cleanup, for Guarded to handle.
            try {
                result = NewProjectFromPackage(request, session_.models_, *prompt_, &refresh_);
            } catch (...) {
                QApplication::restoreOverrideCursor();
                prompt_->EndWait();
                throw;
            }
            QApplication::restoreOverrideCursor();
            prompt_->EndWait();
        }
        if (!result.Opened) {
            return;
        }
        // The summary is taken while the result is still whole; the next line moves the project
        // out of it.
        const std::string summary = result.Summary();
        SetProject(std::move(result.Opened));
        prompt_->Message("Skin Package", summary, MessageKind::Information);
    });
}

} // namespace pellisca::app
