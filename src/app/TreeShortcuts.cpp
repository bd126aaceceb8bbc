/*
 * Gives the texture tree two keyboard commands, edit and delete. CreateTreeShortcuts makes the
 * actions and connects them; the click handlers look up the tree's current node and branch on its
 * level: skins and textures are handled, other levels are ignored. Except for editing a texture,
 * the work is passed to the popuparbol_ handlers through session_.popupNode_, which is set before
 * such a handler is called.
 */
#include "app/MainWindow.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureTreeView.h"

#include <QAction>
#include <QKeySequence>

namespace pellisca::app {

void Tmain_unificada::CreateTreeShortcuts() {
    // ArbolTexturas must exist by now: it owns both actions as their parent and receives them with
    // addAction.
    tree_EditSelected = new QAction("Edit", ArbolTexturas);
    tree_EditSelected->setObjectName("tree_EditSelected");
    tree_EditSelected->setShortcut(QKeySequence(Qt::Key_F2));
    tree_DeleteSelected = new QAction("Delete", ArbolTexturas);
    tree_DeleteSelected->setObjectName("tree_DeleteSelected");
    tree_DeleteSelected->setShortcut(QKeySequence(QKeySequence::Delete));
    // Only while the tree has the focus: Delete in a text field stays a key.
    for (QAction* item : {tree_EditSelected, tree_DeleteSelected}) {
        item->setShortcutContext(Qt::WidgetShortcut);
        ArbolTexturas->addAction(item);
    }
    connect(tree_EditSelected, &QAction::triggered, this, &Tmain_unificada::tree_EditSelectedClick);
    connect(tree_DeleteSelected, &QAction::triggered, this,
            &Tmain_unificada::tree_DeleteSelectedClick);
}

void Tmain_unificada::tree_EditSelectedClick() {
    // Without an open project the model is not asked, and the null node ends the handler.
    ProjectNode* node =
        session_.project_ ? TreeModel->NodeOf(ArbolTexturas->currentIndex()) : nullptr;
    if (!node) {
        return;
    }
    if (node->Level() == NodeLevel::Skin) {
        session_.popupNode_ = node;
        popuparbol_EditGroupClick();
    } else if (node->Level() == NodeLevel::Texture) {
        EditTexture(*node);
    }
}

void Tmain_unificada::tree_DeleteSelectedClick() {
    ProjectNode* node =
        session_.project_ ? TreeModel->NodeOf(ArbolTexturas->currentIndex()) : nullptr;
    if (!node) {
        return;
    }
    const std::string caption = node->Caption();
    if (node->Level() == NodeLevel::Skin) {
        if (prompt_->Ask("Confirm", "Delete the skin \"" + caption + "\" with all its textures?")) {
            // Set only after a Yes, so a refused question leaves popupNode_ as it was.
            session_.popupNode_ = node;
            popuparbol_DeleteGroupClick();
        }
    } else if (node->Level() == NodeLevel::Texture) {
        if (prompt_->Ask("Confirm", "Delete the texture \"" + caption + "\"?")) {
            session_.popupNode_ = node;
            popuparbol_DeleteTextureClick();
        }
    }
}

} // namespace pellisca::app
