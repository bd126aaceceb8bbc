/*
 * Builds the main window's menus, their shortcuts and their connections to the window's slots, the
 * drop-down menu of the positioning keys, and the list of recent projects. The first two are made
 * once, from the window's constructor, and store their actions in window members that the other
 * commands enable, check or hide later. The recent list is rebuilt from the settings whenever it
 * may have changed, and the start page is given the same entries. Commands that need a project
 * start out disabled.
 */
#include "app/MainWindow.h"
#include "app/StartPage.h"
#include "platform/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace pellisca::app {

namespace {

// The menu owns the returned action. The object name equals the member's name, so an action can be
// found by it with findChild.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, bool enabled = true) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

// Numbers the entry and gives it a mnemonic: index 0 with /a&b becomes "&1 /a&&b", and index 9
// gets "1&0", where the 0 is the key. The number is filled in before the path, so a "%1" inside a
// path is not taken for a placeholder.
QString MenuCaption(int index, const QString& path) {
    QString text = path;
    // A single & would be swallowed as a mnemonic mark; doubled, it is shown as one.
    text.replace('&', "&&");
    return index < 9 ? QString("&%1 %2").arg(index + 1).arg(text) : QString("1&0 %1").arg(text);
}

} // namespace

// Has to run before anything that uses the mnu_ members, such as CreateImageEditorCommands and
// FormCreate.
void Tmain_unificada::CreateMenus() {
    mnu_File = menuBar()->addMenu("&File");
    mnu_File->setObjectName("mnu_File");
    mnu_NewProject = AddItem(mnu_File, "mnu_NewProject", "New Project...");
    mnu_NewFromPackage =
        AddItem(mnu_File, "mnu_NewFromPackage", "New Project from Skin Package...");
    mnu_LoadProject = AddItem(mnu_File, "mnu_LoadProject", "Load Project...");
    mnu_RecentProjects = mnu_File->addMenu("Recent Projects");
    mnu_RecentProjects->setObjectName("mnu_RecentProjects");
    // Stays disabled until RefreshRecentProjects finds at least one entry.
    mnu_RecentProjects->setEnabled(false);
    // No project is open while the window is being built, so the save commands start disabled.
    mnu_SaveProject = AddItem(mnu_File, "mnu_SaveProject", "Save Project", false);
    mnu_SaveAs = AddItem(mnu_File, "mnu_SaveAs", "Save Project As...", false);
    mnu_SavePreviewImage =
        AddItem(mnu_File, "mnu_SavePreviewImage", "Save Preview Image...", false);
    mnu_File->addSeparator();
    mnu_LoadAnimations = AddItem(mnu_File, "mnu_LoadAnimations", "Load Animations");
    mnu_LoadAnimations->setCheckable(true);
    // The value used when the settings cannot be read; otherwise FormCreate replaces it with the
    // stored one.
    mnu_LoadAnimations->setChecked(true);
    mnu_Expertmode = AddItem(mnu_File, "mnu_Expertmode", "Show Advanced Mode");
    mnu_Expertmode->setCheckable(true);
    mnu_ModelCompiler = AddItem(mnu_File, "mnu_ModelCompiler", "Model Compiler...");
    // Shown by SetAdvancedMode only while the advanced mode is on.
    mnu_ModelCompiler->setVisible(false);
    mnu_MakeAllModels =
        AddItem(mnu_File, "mnu_MakeAllModels", "Make models for the game's player classes...");
    mnu_GameFolder = AddItem(mnu_File, "mnu_GameFolder", "Game Folder...");
    mnu_GameFolder->setToolTip("The Unreal Tournament folder the skins are installed in");
    mnu_File->addSeparator();
    mnu_Exit = AddItem(mnu_File, "mnu_Exit", "Exit");

    mnu_Actions = menuBar()->addMenu("&Actions");
    mnu_Actions->setObjectName("mnu_Actions");
    mnu_RefreshTextures = AddItem(mnu_Actions, "mnu_RefreshTextures", "Refresh Textures", false);
    mnu_Importtexture = AddItem(mnu_Actions, "mnu_Importtexture", "Import Textures...", false);
    // CreateImageEditorCommands looks for this item and inserts its own two right after it, ahead
    // of the separator below. Moving this item moves them too.
    mnu_Exporttemplatetextures =
        AddItem(mnu_Actions, "mnu_Exporttemplatetextures", "Export template textures...", false);
    mnu_Actions->addSeparator();
    mnu_CreateUTXINT =
        AddItem(mnu_Actions, "mnu_CreateUTXINT", "Compile Project to UTX/INT...", false);
    mnu_CompileProjecttoUTXINTandInstallinUT =
        AddItem(mnu_Actions, "mnu_CompileProjecttoUTXINTandInstallinUT",
                "Compile Project to UTX/INT and Install in UT...", false);
    mnu_CompileandCreateUMODfile = AddItem(mnu_Actions, "mnu_CompileandCreateUMODfile",
                                           "Compile Project and Create UMOD file...", false);
    mnu_GameReport = AddItem(mnu_Actions, "mnu_GameReport", "Game Report...", false);
    mnu_GameReport->setToolTip("What the game will list and load of the compiled package");

    mnu_Help = menuBar()->addMenu("&Help");
    mnu_Help->setObjectName("mnu_Help");
    mnu_HelpContents = AddItem(mnu_Help, "mnu_HelpContents", "Contents...");
    mnu_Help->addSeparator();
    mnu_OpenGLInformation = AddItem(mnu_Help, "mnu_OpenGLInformation", "OpenGL Information...");
    mnu_HelpAbout = AddItem(mnu_Help, "mnu_HelpAbout", "About...");

    // The standard keys take the platform's own binding; the ones given as Qt::Key values are
    // fixed.
    mnu_NewProject->setShortcut(QKeySequence::New);
    mnu_LoadProject->setShortcut(QKeySequence::Open);
    mnu_SaveProject->setShortcut(QKeySequence::Save);
    mnu_SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    mnu_Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnu_HelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    // The three compile commands share F9, and the modifier picks the target.
    mnu_CreateUTXINT->setShortcut(QKeySequence(Qt::Key_F9));
    mnu_CompileProjecttoUTXINTandInstallinUT->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    mnu_CompileandCreateUMODfile->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));

    // Recent Projects has no connection here, since its entries are connected one by one as
    // RefreshRecentProjects creates them.
    connect(mnu_NewProject, &QAction::triggered, this, &Tmain_unificada::mnu_NewProjectClick);
    connect(mnu_NewFromPackage, &QAction::triggered, this,
            &Tmain_unificada::mnu_NewFromPackageClick);
    connect(mnu_LoadProject, &QAction::triggered, this, &Tmain_unificada::mnu_LoadProjectClick);
    connect(mnu_SaveProject, &QAction::triggered, this, &Tmain_unificada::mnu_SaveProjectClick);
    connect(mnu_SaveAs, &QAction::triggered, this, &Tmain_unificada::mnu_SaveAsClick);
    connect(mnu_SavePreviewImage, &QAction::triggered, this,
            &Tmain_unificada::mnu_SavePreviewImageClick);
    // triggered comes from the user's choice and not from setChecked, so restoring the stored
    // state in FormCreate does not write it back to the settings. The check mark has already
    // changed when the slot runs, so the slot reads the new state from isChecked().
    connect(mnu_LoadAnimations, &QAction::triggered, this,
            &Tmain_unificada::mnu_LoadAnimationsClick);
    connect(mnu_Expertmode, &QAction::triggered, this, &Tmain_unificada::mnu_ExpertmodeClick);
    connect(mnu_ModelCompiler, &QAction::triggered, this, &Tmain_unificada::mnu_ModelCompilerClick);
    connect(mnu_MakeAllModels, &QAction::triggered, this, &Tmain_unificada::mnu_MakeAllModelsClick);
    connect(mnu_GameFolder, &QAction::triggered, this, &Tmain_unificada::mnu_GameFolderClick);
    connect(mnu_Exit, &QAction::triggered, this, &Tmain_unificada::mnu_ExitClick);
    connect(mnu_Importtexture, &QAction::triggered, this, &Tmain_unificada::mnu_ImporttextureClick);
    connect(mnu_RefreshTextures, &QAction::triggered, this,
            &Tmain_unificada::mnu_RefreshTexturesClick);
    connect(mnu_Exporttemplatetextures, &QAction::triggered, this,
            &Tmain_unificada::mnu_ExporttemplatetexturesClick);
    connect(mnu_CreateUTXINT, &QAction::triggered, this, &Tmain_unificada::mnu_CreateUTXINTClick);
    connect(mnu_CompileProjecttoUTXINTandInstallinUT, &QAction::triggered, this,
            &Tmain_unificada::mnu_CompileProjecttoUTXINTandInstallinUTClick);
    connect(mnu_CompileandCreateUMODfile, &QAction::triggered, this,
            &Tmain_unificada::mnu_CompileandCreateUMODfileClick);
    connect(mnu_GameReport, &QAction::triggered, this, &Tmain_unificada::mnu_GameReportClick);
    connect(mnu_HelpContents, &QAction::triggered, this, &Tmain_unificada::mnu_HelpContentsClick);
    connect(mnu_OpenGLInformation, &QAction::triggered, this,
            &Tmain_unificada::mnu_OpenGLInformationClick);
    connect(mnu_HelpAbout, &QAction::triggered, this, &Tmain_unificada::mnu_HelpAboutClick);
}

void Tmain_unificada::CreateDefaultPositionMenu() {
    PopupDefaultPosition = new QMenu(this);
    PopupDefaultPosition->setObjectName("PopupDefaultPosition");
    // These rows are only a legend for the keys: they are disabled and connected to nothing.
    for (const char* line : {"Keys:", "  X,Y,Z : Move", "  P,R,T : Rotate", "  S : Scale",
                             "  A : Axes", "  Lower case decrease", "  Upper case increase"}) {
        PopupDefaultPosition->addAction(line)->setEnabled(false);
    }
    PopupDefaultPosition->addSeparator();
    mnu_Allowkeys = AddItem(PopupDefaultPosition, "mnu_Allowkeys", "Allow using above keys");
    // Starts unchecked, so the positioning keys have to be allowed by the user first.
    mnu_Allowkeys->setCheckable(true);

    mnu_IncrementsUsed = PopupDefaultPosition->addMenu("Increments used");
    mnu_IncrementsUsed->setObjectName("mnu_IncrementsUsed");
    // The exclusive group keeps exactly one size checked once one has been chosen, and it reports
    // a choice through a single signal.
    auto* increments = new QActionGroup(this);
    increments->setExclusive(true);
    int tag = 0;
    // Each tuple carries the address of a window member, so the loop can store the action it
    // creates there. The order matters: tag runs along with it and gives Small 0, Medium 1 and Big
    // 2, the values Increment() returns.
    for (auto [member, name, caption] :
         {std::tuple{&mnu_IncrementsSmall, "mnu_IncrementsSmall", "Small"},
          std::tuple{&mnu_IncrementsMedium, "mnu_IncrementsMedium", "Medium"},
          std::tuple{&mnu_IncrementsBig, "mnu_IncrementsBig", "Big"}}) {
        QAction* item = AddItem(mnu_IncrementsUsed, name, caption);
        item->setCheckable(true);
        item->setData(tag++);
        increments->addAction(item);
        *member = item;
    }
    // Emits no triggered, so the slot does not run; increment_ already starts at 0, which is
    // Small.
    mnu_IncrementsSmall->setChecked(true);
    mnu_SavePosition = AddItem(PopupDefaultPosition, "mnu_SavePosition", "Save");

    connect(mnu_Allowkeys, &QAction::triggered, this, &Tmain_unificada::mnu_AllowkeysClick);
    // One connection serves all three sizes, in spite of the slot's name; the group passes the
    // chosen action along.
    connect(increments, &QActionGroup::triggered, this, &Tmain_unificada::mnu_IncrementsSmallClick);
    connect(mnu_SavePosition, &QAction::triggered, this, &Tmain_unificada::mnu_SavePositionClick);
}

// Throws the old entries away and builds them again, so it can be called after any change of the
// list.
void Tmain_unificada::RefreshRecentProjects() {
    // clear() deletes the actions this menu owns, and their connections go with them.
    mnu_RecentProjects->clear();
    // Without settings there is no list to show; the start page keeps what it has.
    if (!settings_) {
        mnu_RecentProjects->setEnabled(false);
        return;
    }
    const std::vector<std::string>& items = settings_->Recent().Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString path = QString::fromStdString(items[i]);
        QAction* item = mnu_RecentProjects->addAction(MenuCaption(static_cast<int>(i), path));
        item->setObjectName(QString("mnu_RecentProject%1").arg(i));
        // Holds the plain path, since the caption has a number in front and its & signs doubled.
        item->setData(path);
        // path is captured by value because the action outlives this pass of the loop.
        connect(item, &QAction::triggered, this, [this, path] { MRUManagerClick(path); });
    }
    mnu_RecentProjects->setEnabled(!items.empty());
    // StartPanel is used without a null test, so the window's body has to exist by now; the
    // constructor calls CreateBody ahead of FormCreate.
    StartPanel->SetRecentProjects(items);
}

} // namespace pellisca::app
