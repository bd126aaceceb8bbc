// "Locate..." for a texture whose file is missing, and "Open in Image
// Editor" with the program it uses.

#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/ProgramLauncher.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureTreeView.h"
#include "app/UrlOpener.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Strings.h"
#include "project/TextureCommands.h"

#include <QAction>
#include <QMenu>
#include <QUrl>
#include <system_error>

namespace pellisca::app {

// Needs mnu_Actions and mnu_Exporttemplatetextures to exist, so CreateMenus has to run first.
void Tmain_unificada::CreateImageEditorCommands() {
    // In the Actions menu after the texture commands.
    const QList<QAction*> items = mnu_Actions->actions();
    // The list counts separators too. CreateMenus puts the export item at index 2 and a separator
    // at 3, so the separator becomes the insertion point. When the item is not found, before is
    // null and insertAction appends to the end of the menu.
    const qsizetype at = items.indexOf(mnu_Exporttemplatetextures);
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    mnu_OpenInImageEditor = new QAction("Open in Image Editor", mnu_Actions);
    mnu_OpenInImageEditor->setObjectName("mnu_OpenInImageEditor");
    mnu_OpenInImageEditor->setToolTip(
        "Opens the selected texture's file; the program takes back what is saved there");
    mnu_OpenInImageEditor->setEnabled(false);
    mnu_ImageEditorProgram = new QAction("Image Editor Program...", mnu_Actions);
    mnu_ImageEditorProgram->setObjectName("mnu_ImageEditorProgram");
    // Both items go in before the same action, so they end up in the order of these two calls.
    mnu_Actions->insertAction(before, mnu_OpenInImageEditor);
    mnu_Actions->insertAction(before, mnu_ImageEditorProgram);
    connect(mnu_OpenInImageEditor, &QAction::triggered, this,
            &Tmain_unificada::mnu_OpenInImageEditorClick);
    connect(mnu_ImageEditorProgram, &QAction::triggered, this,
            &Tmain_unificada::mnu_ImageEditorProgramClick);
}

// popupNode_ is a plain pointer kept since the popup opened, so it passes through ValidNode and a
// null test before its level is read.
void Tmain_unificada::popuparbol_LocateClick() {
    ProjectNode* texture = ValidNode(session_.popupNode_);
    if (texture && texture->Level() == NodeLevel::Texture) {
        LocateTexture(*texture);
    }
}

// The member hides the free function of the same name, so the call that does the work has to be
// written pellisca::LocateTexture.
void Tmain_unificada::LocateTexture(ProjectNode& textureNode) {
    Guarded([&] {
        const std::filesystem::path old = textureNode.Texture().Filename;
        std::error_code ec;
        // The error_code overload returns false for an unreachable folder instead of throwing,
        // which would end the command before the dialog opens. For /art/skins/face.bmp the dialog
        // starts in /art/skins if that folder still exists, otherwise in the home folder.
        const bool folderThere =
            !old.empty() && std::filesystem::is_directory(old.parent_path(), ec);
        FileDialogRequest request;
        request.Title = QString::fromStdString("Locate " + old.filename().string());
        request.Filter = QString::fromStdString(ImageFileFilter());
        request.Folder =
            QString::fromStdString((folderThere ? old.parent_path() : HomeFolder::Get()).string());
        const std::optional<QString> file = fileDialogs_->OpenFile(this, request);
        // Cancel returns before ChangeTree, so the tree and the palettes are not touched.
        if (!file) {
            return;
        }
        ChangeTree([&] {
            pellisca::LocateTexture(*session_.project_, textureNode,
                                    std::filesystem::path(file->toStdString()));
            // Returning the same node makes the view show this texture again once the tree is
            // handed back.
            return &textureNode;
        });
    });
}

void Tmain_unificada::popuparbol_OpenInImageEditorClick() {
    ProjectNode* texture = ValidNode(session_.popupNode_);
    if (texture && texture->Level() == NodeLevel::Texture) {
        OpenInImageEditor(*texture);
    }
}

// Works on the tree's current item, not on the popup's node. The project is tested first, so the
// model is not asked for a node when none is open.
void Tmain_unificada::mnu_OpenInImageEditorClick() {
    ProjectNode* node =
        session_.project_ ? TreeModel->NodeOf(ArbolTexturas->currentIndex()) : nullptr;
    if (node && node->Level() == NodeLevel::Texture) {
        OpenInImageEditor(*node);
    }
}

void Tmain_unificada::OpenInImageEditor(const ProjectNode& textureNode) {
    Guarded([&] {
        const TObjetoTextura& texture = textureNode.Texture();
        // The throw ends up in Guarded, which shows its text; no program is started.
        if (texture.Missing) {
            throw PelliscaError("The image file " + texture.Filename.string() +
                                " is missing: locate it first.");
        }
        const QString file = QString::fromStdString(texture.Filename.string());
        // settings_ stays null when FormCreate could not read the settings; that case is treated
        // like an empty program name.
        const std::string program = settings_ ? settings_->ImageEditor() : std::string();
        if (program.empty()) {
            // fromLocalFile encodes the path, so a # in a file name is not taken for the start of
            // a fragment.
            OpenUrl(QUrl::fromLocalFile(file));
            return;
        }
        // The file is the program's one argument, as it is: no shell reads it.
        if (!StartProgram(QString::fromStdString(program), {file})) {
            throw PelliscaError("The image editor \"" + program +
                                "\" could not be started. Actions > \"Image Editor Program...\" "
                                "chooses another one.");
        }
    });
}

void Tmain_unificada::mnu_ImageEditorProgramClick() {
    if (!settings_) {
        return;
    }
    Guarded([this] {
        const std::optional<std::string> typed = prompt_->InputText(
            "Image Editor Program",
            "The program that opens texture files, its path or name (empty: the desktop's "
            "default program for the file):",
            settings_->ImageEditor());
        // No value means Cancel and keeps the stored program. An empty text is a valid answer: it
        // is stored, and OpenInImageEditor then uses the desktop's program.
        if (!typed) {
            return;
        }
        const std::string program = Trim(*typed);
        // Throwing before the store leaves the earlier setting as it was.
        if (program.find_first_of("\r\n") != std::string::npos) {
            throw PelliscaError("A program name cannot hold a line break.");
        }
        settings_->SetImageEditor(program);
    });
}

} // namespace pellisca::app
