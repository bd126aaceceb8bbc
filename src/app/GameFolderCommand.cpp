/*
 * Lets the user choose the game folder and puts it to use. The menu handler only asks;
 * SetGameFolder checks the folder, stores it and updates the window, and can be called without the
 * dialog.
 */
#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "platform/GameFolder.h"
#include "platform/Settings.h"

#include <QLabel>

namespace pellisca::app {

void Tmain_unificada::mnu_GameFolderClick() {
    Guarded([this] {
        FileDialogRequest request;
        request.Title = "Choose the Unreal Tournament folder (it holds System and Textures)";
        request.Folder = QString::fromStdString(gameDir_.string());
        const std::optional<QString> folder = fileDialogs_->OpenFolder(this, request);
        if (folder) {
            SetGameFolder(std::filesystem::path(folder->toStdString()));
        }
    });
}

bool Tmain_unificada::SetGameFolder(const std::filesystem::path& folder) {
    // The check comes before any change, so a refused folder leaves both the setting and gameDir_
    // as they were, as the message says.
    if (const std::optional<std::string> problem = GameFolderProblem(folder)) {
        prompt_->Message("ERROR", *problem + "\nThe game folder stays " + gameDir_.string() + ".",
                         MessageKind::Error);
        return false;
    }
    // Without a settings object the choice lasts only as long as this window.
    if (settings_) {
        settings_->SetUnrealTournamentDirectory(folder.string());
    }
    gameDir_ = FindGameFolder(folder.string()).Folder;
    StatusBarText->setText(
        QString("Game folder: %1").arg(QString::fromStdString(gameDir_.string())));
    return true;
}

} // namespace pellisca::app
