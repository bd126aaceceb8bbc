/*
 * Builds two of the main window's tab pages and wires them to the window's handlers. The skin page
 * puts the project tree above the texture editor: ShowSelectedTexture hands the editor the texture
 * of a tree node, and edits come back through ImageChanged to EditedTextureChanged, which remakes
 * the palettes and repaints the tree. The options page reports user changes and update requests by
 * signals. The page builders need the tab widgets and prompt_ to exist already, and within them
 * widgets are made before the connections that use them.
 */
#include "app/MainWindow.h"
#include "app/NewTextureDialog.h"
#include "app/ProjectOptionsPage.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureEditorPanel.h"
#include "app/TextureTreeView.h"
#include "app/TreeDelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace pellisca::app {

namespace {

// Items start hidden, so the code that opens the menu has to make visible those that suit the
// clicked node. The menu owns the action.
QAction* PopupItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setVisible(false);
    return item;
}

} // namespace

void Tmain_unificada::CreateSkinEditorPage() {
    auto* page = new QVBoxLayout(TabSkinEditor);
    page->setContentsMargins(2, 2, 2, 2);

    TreeModel = new ProjectTreeModel(this);
    TreeModel->setObjectName("TreeModel");
    ArbolTexturas = new TextureTreeView(TabSkinEditor);
    ArbolTexturas->setObjectName("ArbolTexturas");
    // setModel creates the tree's selection model, so the currentChanged connection further down
    // has to come after it. A later setModel would bring a new selection model and leave that
    // connection on the old one.
    ArbolTexturas->setModel(TreeModel);
    // The view does not take ownership of a delegate; the tree deletes it as its parent.
    ArbolTexturas->setItemDelegate(new TreeDelegate(*TreeModel, ArbolTexturas));
    ArbolTexturas->setHeaderHidden(true);
    ArbolTexturas->setToolTip("Right-click for popup menu");
    ArbolTexturas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ArbolTexturas->setSelectionMode(QAbstractItemView::SingleSelection);
    ArbolTexturas->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets the view measure one row for all, which holds only while the delegate gives the rows
    // the same height.
    ArbolTexturas->setUniformRowHeights(true);
    page->addWidget(ArbolTexturas, 1);

    // The texture editor below the tree.
    PanelEditor = new QWidget(TabSkinEditor);
    PanelEditor->setObjectName("PanelEditor");
    auto* editor = new QVBoxLayout(PanelEditor);
    editor->setContentsMargins(0, 0, 0, 0);
    TextureEditor = new TextureEditorPanel(*prompt_, PanelEditor);
    editor->addWidget(TextureEditor);
    // A child of a disabled widget stays disabled, so PanelEditor must be enabled before the
    // TextureEditor's own setEnabled can have an effect.
    PanelEditor->setEnabled(false);
    page->addWidget(PanelEditor);

    CreateTreePopup();
    CreateTextureEditor();

    frm_newtexture = new Tfrm_newtexture(*prompt_, fileDialogs_, this);

    TimerRefrescoTexturas = new QTimer(this);
    TimerRefrescoTexturas->setObjectName("TimerRefrescoTexturas");
    // Three seconds, in milliseconds. The timer is only set up here and does not run until it is
    // started.
    TimerRefrescoTexturas->setInterval(3000);

    // For a scroll area this position is in viewport coordinates, so it suits indexAt and is
    // mapped to the screen by the viewport. A click below the last row finds no index and passes a
    // null node to ShowTreePopup.
    connect(ArbolTexturas, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        ShowTreePopup(TreeModel->NodeOf(ArbolTexturas->indexAt(pos)),
                      ArbolTexturas->viewport()->mapToGlobal(pos));
    });
    connect(ArbolTexturas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ArbolTexturasChangeNode(); });
    connect(ArbolTexturas, &TextureTreeView::FilesDropped, this,
            [this](const QStringList& files) { ImportFiles(files); });
    connect(TimerRefrescoTexturas, &QTimer::timeout, this,
            &Tmain_unificada::TimerRefrescoTexturasTimer);
}

void Tmain_unificada::CreateTreePopup() {
    PopupArbol = new QMenu(this);
    PopupArbol->setObjectName("PopupArbol");
    popuparbol_NewGroup = PopupItem(PopupArbol, "popuparbol_NewGroup", "New Skin...");
    popuparbol_EditGroup = PopupItem(PopupArbol, "popuparbol_EditGroup", "Edit Skin...");
    popuparbol_DeleteGroup = PopupItem(PopupArbol, "popuparbol_DeleteGroup", "Delete Skin");
    popuparbol_AddTexture = PopupItem(PopupArbol, "popuparbol_AddTexture", "Add Texture...");
    popuparbol_EditTextureDescription =
        PopupItem(PopupArbol, "popuparbol_EditTextureDescription", "Edit Texture Description...");
    popuparbol_DeleteTexture = PopupItem(PopupArbol, "popuparbol_DeleteTexture", "Delete Texture");
    popuparbol_Locate = PopupItem(PopupArbol, "popuparbol_Locate", "Locate...");
    popuparbol_OpenInImageEditor =
        PopupItem(PopupArbol, "popuparbol_OpenInImageEditor", "Open in Image Editor");

    connect(popuparbol_NewGroup, &QAction::triggered, this,
            &Tmain_unificada::popuparbol_NewGroupClick);
    connect(popuparbol_EditGroup, &QAction::triggered, this,
            &Tmain_unificada::popuparbol_EditGroupClick);
    connect(popuparbol_DeleteGroup, &QAction::triggered, this,
            &Tmain_unificada::popuparbol_DeleteGroupClick);
    connect(popuparbol_AddTexture, &QAction::triggered, this,
            &Tmain_unificada::popuparbol_AddTextureClick);
    connect(popuparbol_EditTextureDescription, &QAction::triggered, this,
            &Tmain_unificada::popuparbol_EditTextureDescriptionClick);
    connect(popuparbol_DeleteTexture, &QAction::triggered, this,
            &Tmain_unificada::popuparbol_DeleteTextureClick);
    connect(popuparbol_Locate, &QAction::triggered, this, &Tmain_unificada::popuparbol_LocateClick);
    connect(popuparbol_OpenInImageEditor, &QAction::triggered, this,
            &Tmain_unificada::popuparbol_OpenInImageEditorClick);
    CreateImageEditorCommands();
}

void Tmain_unificada::CreateTextureEditor() {
    // The editor passes true after a stroke, undo or redo and false after a revert, so reverting
    // does not mark the project as modified.
    TextureEditor->ImageChanged = [this](bool projectModified) {
        EditedTextureChanged(projectModified);
    };
    // Ctrl+Z anywhere in the window undoes the last stroke; a focused text
    // field keeps its own undo.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setObjectName("ShortcutUndoEditedTexture");
    connect(undo, &QShortcut::activated, TextureEditor,
            &TextureEditorPanel::btn_UndoEditedTextureClick);
    // Ctrl+Shift+Z and Ctrl+Y step forward again.
    for (const auto& [name, keys] :
         {std::pair{"ShortcutRedoEditedTexture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
          std::pair{"ShortcutRedoEditedTextureY", QKeySequence(Qt::CTRL | Qt::Key_Y)}}) {
        // The keys are given outright, as the standard Redo sequence differs between platforms.
        auto* redo = new QShortcut(keys, this);
        redo->setObjectName(name);
        connect(redo, &QShortcut::activated, TextureEditor, &TextureEditorPanel::RedoEditedTexture);
    }
}

// Gives the editor the texture of the node, or none when the node is null, is no texture or lacks
// its file. The editor keeps the texture pointer but copies the section, so the texture has to
// live as long as it is shown.
void Tmain_unificada::ShowSelectedTexture(ProjectNode* node) {
    TObjetoTextura* texture = nullptr;
    const TModeloPart* section = nullptr;
    // A texture whose file is missing has no image to edit.
    if (node && node->Level() == NodeLevel::Texture && !node->Texture().Missing) {
        texture = &node->Texture();
        section = node->Section() ? &node->Section()->Part() : nullptr;
    }
    // SetTexture would end a running stroke, go back to 1X and scroll to the corner, so a texture
    // already shown skips it and keeps the user's view.
    if (texture && texture == TextureEditor->Texture()) {
        // The same texture, perhaps reloaded from its file: only the view is redrawn.
        TextureEditor->PaintTools->setVisible(TextureEditor->EditorEnabled());
        TextureEditor->RefreshEditorView();
        return;
    }
    TextureEditor->SetTexture(texture, section);
}

void Tmain_unificada::EditedTextureChanged(bool projectModified) {
    if (!session_.project_) {
        return;
    }
    // The flag is set before SyncProjectState, which then sees the new state. The palettes are
    // remade with either value, because a revert changes the image too.
    if (projectModified) {
        session_.project_->Modified = true;
    }
    Guarded([this] { RegeneratePalettes(*session_.project_); });
    ArbolTexturas->viewport()->update();
    SyncProjectState();
}

void Tmain_unificada::CreateProjectOptionsPage() {
    auto* page = new QVBoxLayout(TabProjectOptions);
    page->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(TabProjectOptions);
    scroll->setObjectName("ScrollProjectOptions");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The lambda looks fileDialogs_ up at each use, so the page gets whatever it points to then,
    // not at construction. The page has no parent here because setWidget makes the scroll area its
    // owner.
    OptionsPage = new ProjectOptionsPage([this]() -> FileDialogs& { return *fileDialogs_; });
    scroll->setWidget(OptionsPage);
    page->addWidget(scroll);

    connect(OptionsPage, &ProjectOptionsPage::Edited, this, &Tmain_unificada::OptionsEdited);
    connect(OptionsPage, &ProjectOptionsPage::UpdateRequested, this, [this] {
        // The request can arrive while no project is open.
        if (session_.project_) {
            Guarded([this] { RegeneratePalettes(*session_.project_); });
        }
    });
}

} // namespace pellisca::app
