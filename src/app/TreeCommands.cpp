/*
 * Carries out the commands that act on the project tree: the popup menu's create, edit and delete
 * entries, image import and the refresh of textures from disk. Commands that alter the tree run as
 * callbacks inside ChangeTree, which detaches the editor and view, runs the callback, then
 * restores expansion, current node and zoom. Popup handlers work on session_.popupNode_, set when
 * the menu is prepared and looked up again through ValidNode before use. ArbolTexturasChangeNode
 * then brings the session, status bar and editor in line with the current node. The working_
 * counter keeps the refresh from running in the middle of a change.
 */
#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/NewGroupDialog.h"
#include "app/NewTextureDialog.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureEditorPanel.h"
#include "app/TextureTreeView.h"
#include "platform/ImageLoader.h"
#include "platform/Paths.h"
#include "project/SkinCommands.h"
#include "project/TextureCommands.h"
#include "project/TextureWatch.h"
#include "project/TreeView.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <exception>

namespace pellisca::app {

namespace {

// Expands the index itself first, then its children depth first; a leaf has no rows, which ends
// the recursion.
void ExpandAllBelow(QTreeView& view, const QModelIndex& index) {
    view.expand(index);
    const int rows = view.model()->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        ExpandAllBelow(view, view.model()->index(row, 0, index));
    }
}

} // namespace

// Compares addresses only and never dereferences the argument, so a pointer to a node that has
// since been deleted may be passed in; it matches nothing and gives null. The walk covers the
// whole tree, even after a match.
ProjectNode* Tmain_unificada::ValidNode(ProjectNode* node) const {
    if (!node || !session_.project_) {
        return nullptr;
    }
    ProjectNode* found = nullptr;
    ForEachNode(session_.project_->Root(), [&](ProjectNode& each) {
        if (&each == node) {
            found = node;
        }
    });
    return found;
}

// Runs a command that may add, remove or reorder nodes. The node it returns is scrolled into view,
// and its whole branch expanded if expandReveal is set; null reveals nothing. An exception from
// the command is held back until model, view and counters are consistent again, then thrown on to
// the caller. Without a project the command isn't run at all.
void Tmain_unificada::ChangeTree(const std::function<ProjectNode*()>& command, bool expandReveal) {
    if (!session_.project_) {
        return;
    }
    // A counter and not a flag, so nested work can't release it early; TimerRefrescoTexturasTimer
    // does nothing while it is above zero.
    ++working_;
    // Remember what the view shows by node; nodes keep their place in memory.
    QSet<const ProjectNode*> expanded;
    ForEachNode(session_.project_->Root(), [&](const ProjectNode& node) {
        if (ArbolTexturas->isExpanded(TreeModel->IndexOf(&node))) {
            expanded.insert(&node);
        }
    });
    // The node is kept instead of its index, because the index may no longer be right once rows
    // have moved.
    const ProjectNode* current = TreeModel->NodeOf(ArbolTexturas->currentIndex());
    // The editor lets go of its texture, which the command may delete or
    // replace; it gets it back (with its zoom) when the texture stays.
    const TObjetoTextura* edited = TextureEditor->Texture();
    // Must be read before SetTexture, which resets the zoom.
    const int editedZoom = TextureEditor->zoom->currentIndex();
    TextureEditor->SetTexture(nullptr, nullptr);

    ArbolTexturas->setUpdatesEnabled(false);
    TreeModel->BeginChange();
    ++treeChanging_;
    session_.selected_ = nullptr; // shown again when the change is done
    ProjectNode* reveal = nullptr;
    std::exception_ptr error;
    try {
        reveal = command();
    } catch (...) {
        // Caught here so that the steps below still run; otherwise the view would stay frozen, the
        // model inside its change and working_ raised. reveal is still null in this case.
        error = std::current_exception();
    }
    // Sorts after a failed command too, since it may have changed part of the tree before
    // throwing, and before EndChange, so that the view reads the rows in their final order.
    session_.project_->Sort();
    --treeChanging_;
    TreeModel->EndChange();

    bool currentKept = false;
    // Walks the tree as it is now, so remembered nodes that were deleted are simply not met: their
    // pointers are compared but never followed.
    ForEachNode(session_.project_->Root(), [&](const ProjectNode& node) {
        if (expanded.contains(&node)) {
            ArbolTexturas->expand(TreeModel->IndexOf(&node));
        }
        currentKept = currentKept || &node == current;
    });
    // The command may have deleted the node the popup was opened on; it becomes null then.
    session_.popupNode_ = ValidNode(session_.popupNode_);
    if (reveal) {
        const QModelIndex index = TreeModel->IndexOf(reveal);
        if (expandReveal) {
            ExpandAllBelow(*ArbolTexturas, index);
        }
        ArbolTexturas->scrollTo(index);
    }
    // Comes after the reveal, so a current node that survived stays current even when another node
    // was scrolled to.
    if (currentKept) {
        ArbolTexturas->setCurrentIndex(TreeModel->IndexOf(current));
    }
    ArbolTexturas->setUpdatesEnabled(true);
    --working_;
    SyncProjectState();
    ArbolTexturasChangeNode();
    // With index 2 chosen before the change, the reset zoom is set back to 2. If the selection now
    // shows another texture or none, the pointers differ and the zoom stays reset.
    if (edited && TextureEditor->Texture() == edited && editedZoom > 0) {
        TextureEditor->zoom->setCurrentIndex(editedZoom);
    }

    // Palette work put off until now runs once the tree is whole again, and before the rethrow, so
    // a failed command doesn't lose it. The flag is cleared first, so a failure here isn't
    // repeated by the next change.
    if (palettesPending_) {
        palettesPending_ = false;
        Guarded([this] { RegeneratePalettes(*session_.project_); });
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

void Tmain_unificada::SelectNode(const ProjectNode* node) {
    const QModelIndex index = TreeModel->IndexOf(node);
    ArbolTexturas->scrollTo(index);
    ArbolTexturas->setCurrentIndex(index);
}

// ArbolTexturasChangeNode
void Tmain_unificada::ArbolTexturasChangeNode() {
    ProjectNode* node =
        session_.project_ ? TreeModel->NodeOf(ArbolTexturas->currentIndex()) : nullptr;
    session_.selected_ = node;
    const SelectionView view = ViewOfSelectedNode(node);
    StatusBarText->setText(QString::fromStdString(view.Status));
    PanelEditor->setEnabled(view.EditorEnabled);
    mnu_OpenInImageEditor->setEnabled(view.EditorTexture != nullptr);
    ShowSelectedTexture(node);
    ShowSectionHighlight();
    if (SelectionHook) {
        SelectionHook(view);
    }
}

// Popup menu

void Tmain_unificada::PreparePopup(ProjectNode* node) {
    session_.popupNode_ = node;
    PopupArbolPopup();
}

void Tmain_unificada::ShowTreePopup(ProjectNode* node, const QPoint& globalPos) {
    PreparePopup(node);
    // The node is stored even when no menu opens, so a click on empty space replaces the previous
    // popup node with null.
    if (!session_.project_ || !node) {
        return;
    }
    PopupArbol->popup(globalPos);
}

// Sets up the entries from the node's place in the tree; a node no longer in the tree counts as
// none.
void Tmain_unificada::PopupArbolPopup() {
    const TreePopupItems items =
        session_.project_ ? PopupItemsFor(*session_.project_, ValidNode(session_.popupNode_))
                          : TreePopupItems{};
    popuparbol_NewGroup->setVisible(items.NewGroup);
    popuparbol_NewGroup->setEnabled(items.NewGroupEnabled);
    popuparbol_EditGroup->setVisible(items.EditGroup);
    popuparbol_DeleteGroup->setVisible(items.DeleteGroup);
    popuparbol_AddTexture->setVisible(items.AddTexture);
    popuparbol_EditTextureDescription->setVisible(items.EditTextureDescription);
    popuparbol_DeleteTexture->setVisible(items.DeleteTexture);
    popuparbol_Locate->setVisible(items.Locate);
    popuparbol_OpenInImageEditor->setVisible(items.OpenInImageEditor);
}

void Tmain_unificada::popuparbol_NewGroupClick() {
    if (!session_.project_ || !CanAddSkin(*session_.project_)) {
        return;
    }
    Guarded([this] {
        Tfrm_newgroup dialog(*prompt_, this);
        dialog.SetFields({}, true);
        if (RunDialog(dialog) != QDialog::Accepted) {
            return;
        }
        SkinDialogFields typed = dialog.Fields();
        if (typed.Description.empty()) {
            typed.Description = "NewSkin";
            dialog.groupdescription->setText("NewSkin");
        }
        // Passes true so that the new skin is shown with its branch open.
        ChangeTree([&] { return &NewSkin(*session_.project_, typed); }, true);
    });
}

void Tmain_unificada::popuparbol_EditGroupClick() {
    ProjectNode* skin = ValidNode(session_.popupNode_);
    if (!skin || skin->Level() != NodeLevel::Skin) {
        return;
    }
    Guarded([&] {
        Tfrm_newgroup dialog(*prompt_, this);
        dialog.SetFields(SkinFields(*skin), false);
        if (RunDialog(dialog) != QDialog::Accepted) {
            return;
        }
        const SkinDialogFields typed = dialog.Fields();
        ChangeTree([&] {
            EditSkin(*session_.project_, *skin, typed);
            return skin;
        });
    });
}

void Tmain_unificada::popuparbol_DeleteGroupClick() {
    ProjectNode* skin = ValidNode(session_.popupNode_);
    if (!skin || skin->Level() != NodeLevel::Skin) {
        return;
    }
    Guarded([&] {
        // Returns null because the node is gone afterwards and must not be revealed.
        ChangeTree([&]() -> ProjectNode* {
            DeleteSkin(*session_.project_, *skin);
            return nullptr;
        });
    });
}

void Tmain_unificada::popuparbol_AddTextureClick() {
    ProjectNode* section = ValidNode(session_.popupNode_);
    if (section && section->Level() == NodeLevel::Section) {
        EditTexture(*section);
    }
}

void Tmain_unificada::popuparbol_EditTextureDescriptionClick() {
    ProjectNode* texture = ValidNode(session_.popupNode_);
    if (texture && texture->Level() == NodeLevel::Texture) {
        EditTexture(*texture);
    }
}

// Serves both adding and editing: a section node means a new texture inside it, any other node is
// itself edited. The dialog's state is copied before the tree changes.
void Tmain_unificada::EditTexture(ProjectNode& node) {
    Guarded([&] {
        frm_newtexture->Open(*session_.project_, node);
        if (RunDialog(*frm_newtexture) != QDialog::Accepted) {
            return;
        }
        const TextureDialogState state = frm_newtexture->State();
        if (node.Level() == NodeLevel::Section) {
            ChangeTree([&] { return AddTexture(*session_.project_, node, state, *prompt_); }, true);
        } else {
            ChangeTree([&] {
                // Qualified because the member function of the same name hides the free one.
                pellisca::EditTexture(*session_.project_, node, state, *prompt_);
                return &node;
            });
        }
    });
}

void Tmain_unificada::popuparbol_DeleteTextureClick() {
    ProjectNode* texture = ValidNode(session_.popupNode_);
    if (!texture || texture->Level() != NodeLevel::Texture) {
        return;
    }
    Guarded([&] {
        ChangeTree([&]() -> ProjectNode* {
            DeleteTexture(*session_.project_, *texture);
            return nullptr;
        });
    });
}

// Actions menu

void Tmain_unificada::mnu_ImporttextureClick() {
    if (!session_.project_) {
        return;
    }
    FileDialogRequest request;
    request.Filter = QString::fromStdString(ImageFileFilter());
    request.DefaultSuffix = "bmp";
    request.Folder = QString::fromStdString(HomeFolder::Get().string());
    const QStringList files = fileDialogs_->OpenFiles(this, request);
    if (!files.isEmpty()) {
        ImportFiles(files);
    }
}

void Tmain_unificada::ImportFiles(const QStringList& files) {
    if (!session_.project_ || files.isEmpty()) {
        return;
    }
    std::vector<std::filesystem::path> paths;
    for (const QString& file : files) {
        paths.emplace_back(file.toStdString());
    }
    ImportSummary summary;
    Guarded([&] {
        // One question for the whole import: the textures whose images it replaces.
        bool replace = false;
        const std::vector<std::string> replaced = TexturesToReplace(*session_.project_, paths);
        if (!replaced.empty()) {
            std::string text = "These textures exist already:";
            for (const std::string& place : replaced) {
                text += "\n" + place;
            }
            text += "\nReplace their images with the imported files?";
            // Stays false when the user declines or nothing would be replaced.
            replace = prompt_->Ask("Import", text);
        }
        try {
            ChangeTree([&]() -> ProjectNode* {
                summary = ImportTextures(*session_.project_, paths, prompt_, replace);
                return nullptr;
            });
        } catch (...) {
            // Expands on failure as well, so files imported before the error are visible; the
            // exception then goes on to Guarded and no summary appears.
            ArbolTexturas->expandAll();
            throw;
        }
        ArbolTexturas->expandAll();
        prompt_->Message("Import", summary.Text(),
                         summary.Skipped.empty() ? MessageKind::Information : MessageKind::Warning);
    });
}

void Tmain_unificada::mnu_ExporttemplatetexturesClick() {
    if (session_.project_) {
        TextureEditor->ExportTemplateTextures(session_.project_->Model());
    }
}

void Tmain_unificada::mnu_RefreshTexturesClick() {
    TimerRefrescoTexturasTimer();
}

// TimerRefrescoTexturasTimer: the texture files changed on disk are reloaded;
// a deleted one is reported once.
void Tmain_unificada::TimerRefrescoTexturasTimer() {
    // Not in the middle of a stroke: the stroke paints from the image before it.
    if (!session_.project_ || working_ > 0 || TextureEditor->Editor().Painting()) {
        return;
    }
    ++working_;
    Guarded([this] {
        try {
            // Nodes aren't added or removed here, so ChangeTree isn't needed: a repaint and a
            // fresh pass over the selection are enough.
            if (RefreshTextures(*session_.project_, *prompt_)) {
                ArbolTexturas->viewport()->update();
                ArbolTexturasChangeNode();
            }
        } catch (...) {
            // Lowered on the failing path too; a counter left raised would stop every later
            // refresh.
            --working_;
            throw;
        }
        --working_;
    });
}

} // namespace pellisca::app
