#pragma once

#include "app/WindowRefresh.h"
#include "models/TModelo.h"
#include "platform/Prompt.h"
#include "project/GeneratePalettes.h"
#include "project/Project.h"

#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QDialog;

class QTimer;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;

namespace pellisca {
class Settings;
struct SelectionView;
enum class CompileTarget;
} // namespace pellisca

namespace pellisca::app {

class FileDialogs;
class ProjectOptionsPage;
class ProjectTreeModel;
class QtPrompt;
class TextureEditorPanel;
class TextureTreeView;
class Tfrm_newtexture;

// The preview model's placement shown in the preview status bar.
struct PreviewPlacement {
    float ScaleX = 1, ScaleY = 1, ScaleZ = 1;
    float X = 0, Y = 0, Z = 0;
    float Pitch = 0, Roll = 0, Turn = 0;
};

// The main window: menus, the project pages on the left, the preview with its
// tool bar on the right, and the status bars. Project, preview and compile
// commands plug into the hooks below as they arrive.
class Tmain_unificada : public QMainWindow {
    Q_OBJECT
public:
    // prompt: who the window talks to; the window's own dialogs when null.
    explicit Tmain_unificada(bool updateModelFiles, Prompt* prompt = nullptr,
                             QWidget* parent = nullptr);
    ~Tmain_unificada() override;

    // Shared state of the main window.
    std::filesystem::path GameDir; // no trailing separator
    bool UpdateModelFiles = false;
    std::vector<std::unique_ptr<TModelo>> Models;
    TModelo CurrentModel;
    // Mirrors of the open project's state, kept after every command.
    bool Modified = false;
    std::string ProjectFile;
    int Increment = 0; // 0 small, 1 medium, 2 big
    PreviewPlacement Placement;

    // File menu.
    QMenu* mnu_File = nullptr;
    QAction* mnu_NewProject = nullptr;
    QAction* mnu_LoadProject = nullptr;
    QMenu* mnu_RecentProjects = nullptr;
    QAction* mnu_SaveProject = nullptr;
    QAction* mnu_SaveAs = nullptr;
    QAction* mnu_LoadAnimations = nullptr;
    QAction* mnu_Expertmode = nullptr;
    QAction* mnu_ModelCompiler = nullptr;
    QAction* mnu_Exit = nullptr;
    // Actions menu.
    QMenu* mnu_Actions = nullptr;
    QAction* mnu_RefreshTextures = nullptr;
    QAction* mnu_Importtexture = nullptr;
    QAction* mnu_Exporttemplatetextures = nullptr;
    QAction* mnu_CreateUTXINT = nullptr;
    QAction* mnu_CompileProjecttoUTXINTandInstallinUT = nullptr;
    QAction* mnu_CompileandCreateUMODfile = nullptr;
    // Help menu.
    QMenu* mnu_Help = nullptr;
    QAction* mnu_HelpContents = nullptr;
    QAction* mnu_OpenGLInformation = nullptr;
    QAction* mnu_HelpAbout = nullptr;

    // Window body.
    QSplitter* Splitter = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TabSkinEditor = nullptr;
    QWidget* TabProjectOptions = nullptr;
    QWidget* PanelPreviewArea = nullptr; // tool bar, preview, preview status bar
    QWidget* PanelPreviewTools = nullptr;
    QPushButton* btn_JumpToModelURL = nullptr;
    QPushButton* btn_JumpToModelSDK = nullptr;
    QLabel* LabelModelInfo = nullptr;
    QPushButton* btn_defaultposition = nullptr;
    QWidget* PanelPreview = nullptr; // the 3D view goes here
    QStatusBar* StatusBarPreview = nullptr;
    QList<QLabel*> StatusBarPreviewPanels;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusBarText = nullptr;

    // "Skin Editor" page: the project tree with its popup menu, and below it
    // the texture editor.
    TextureTreeView* ArbolTexturas = nullptr;
    ProjectTreeModel* TreeModel = nullptr;
    QMenu* PopupArbol = nullptr;
    QAction* popuparbol_NewGroup = nullptr;
    QAction* popuparbol_EditGroup = nullptr;
    QAction* popuparbol_DeleteGroup = nullptr;
    QAction* popuparbol_AddTexture = nullptr;
    QAction* popuparbol_EditTextureDescription = nullptr;
    QAction* popuparbol_DeleteTexture = nullptr;
    ProjectNode* PopupNode = nullptr; // the node under the mouse when the popup opened
    QWidget* PanelEditor = nullptr;   // holds the texture editor
    TextureEditorPanel* TextureEditor = nullptr;
    // "Project Options" page.
    ProjectOptionsPage* OptionsPage = nullptr;
    // The texture dialog, one for the whole run.
    Tfrm_newtexture* frm_newtexture = nullptr;
    // Checks the texture files on disk every 3000 ms while a project is open.
    QTimer* TimerRefrescoTexturas = nullptr;

    // Drop-down menu of btn_defaultposition.
    QMenu* PopupDefaultPosition = nullptr;
    QAction* mnu_Allowkeys = nullptr;
    QMenu* mnu_IncrementsUsed = nullptr;
    QAction* mnu_IncrementsSmall = nullptr;
    QAction* mnu_IncrementsMedium = nullptr;
    QAction* mnu_IncrementsBig = nullptr;
    QAction* mnu_SavePosition = nullptr;

    Prompt& UserPrompt() { return *prompt_; }
    Settings& AppSettings() { return *settings_; }
    bool AdvancedMode() const;

    // Label and URL/SDK buttons from the working model.
    void RefreshModelInfo();
    // Rebuilds "Recent Projects" from the list in the settings.
    void RefreshRecentProjects();
    // Adds a saved project to the recent-projects list.
    void AddRecentProject(const std::string& path);
    // The preview status bar texts from the model's placement.
    void UpdateCaption();

    // Loads a project; an empty name asks for the file. LoadProjectFile
    // unless replaced.
    std::function<void(const std::string&)> LoadProjectHook;
    void LoadProject(const std::string& fileName);
    void LoadProjectFile(const std::string& fileName);

    // The open project, or null.
    Project* CurrentProject() const { return project_.get(); }
    // The file dialogs; tests put a script in (null: the desktop's again).
    FileDialogs& Dialogs() { return *fileDialogs_; }
    void SetFileDialogs(FileDialogs* dialogs);
    // Runs a modal dialog and returns its result; exec() unless replaced (tests).
    std::function<int(QDialog&)> ExecDialog;

    // Called after a tree selection was shown (status bar, texture editor).
    std::function<void(const SelectionView&)> SelectionHook;
    // The preview's refresh after project changes plugs in here: the skin,
    // team and face lists changed; the palettes were regenerated (skins to
    // redraw); a project was opened (CurrentProject() is the new one).
    std::function<void(Project&)> PreviewListsHook;
    std::function<void(Project&)> PreviewSkinsHook;
    std::function<void(Project&)> PreviewModelHook;
    // After a change of the open project outside the window's own commands
    // (a paint stroke): the caption, Modified and ProjectFile follow it.
    void SyncProjectState();

    // Saves the project: from the menu without question, from program code
    // with "Save the project?". False when not saved.
    bool SaveProjectCommand(bool ask);
    // Imports image files by their names (Actions > "Import Textures...", drops).
    void ImportFiles(const QStringList& files);
    // Makes a node the tree's current one (tests, the editor).
    void SelectNode(const ProjectNode* node);
    // Opens the tree popup for a node (null: no node under the mouse).
    void ShowTreePopup(ProjectNode* node, const QPoint& globalPos);

public slots:
    void mnu_NewProjectClick();
    void mnu_LoadProjectClick();
    void mnu_SaveProjectClick();
    void mnu_SaveAsClick();
    void mnu_ExitClick();
    void mnu_LoadAnimationsClick();
    void mnu_ExpertmodeClick();
    void mnu_ModelCompilerClick();
    void mnu_HelpContentsClick();
    void mnu_HelpAboutClick();
    void mnu_OpenGLInformationClick();
    void MRUManagerClick(const QString& path);
    void btn_JumpToModelURLClick();
    void btn_JumpToModelSDKClick();
    void mnu_AllowkeysClick();
    void mnu_IncrementsSmallClick(QAction* item);
    void mnu_SavePositionClick();
    void mnu_ImporttextureClick();
    void mnu_RefreshTexturesClick();
    void mnu_ExporttemplatetexturesClick();
    void mnu_CreateUTXINTClick();
    void mnu_CompileProjecttoUTXINTandInstallinUTClick();
    void mnu_CompileandCreateUMODfileClick();
    void PopupArbolPopup();
    void popuparbol_NewGroupClick();
    void popuparbol_EditGroupClick();
    void popuparbol_DeleteGroupClick();
    void popuparbol_AddTextureClick();
    void popuparbol_EditTextureDescriptionClick();
    void popuparbol_DeleteTextureClick();
    void ArbolTexturasChangeNode();
    void TimerRefrescoTexturasTimer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateDefaultPositionMenu();
    void CreateBody();
    void CreateSkinEditorPage();
    void CreateProjectOptionsPage();
    void CreateTreePopup();
    void CreateTextureEditor();
    void ConnectProjectRefresh();
    void FormCreate();
    bool FormCloseQuery();
    void FormDestroy();
    void RestoreSplitter();
    void SaveSplitter();
    void SetAdvancedMode(bool on);
    void OpenModelAddress(const std::string& address);
    // Runs a command; an error's text is shown and the program goes on.
    void Guarded(const std::function<void()>& command);
    void ShowError(const std::string& text);

    // Project commands.
    void SetProject(std::unique_ptr<Project> project);
    void EnableProjectCommands(bool on);
    void EditTexture(ProjectNode& node);
    // The selected texture into the editor (none for other nodes).
    void ShowSelectedTexture(ProjectNode* node);
    // A stroke, Undo or Revert changed the editor's texture.
    void EditedTextureChanged(bool projectModified);
    // The three compile commands of the Actions menu.
    void CompileCommand(CompileTarget target);
    // Runs a command that changes the tree: the view lets go of the tree
    // meanwhile, keeps its expanded nodes and selection, shows the node the
    // command returns (expanded); palettes are regenerated afterwards.
    void ChangeTree(const std::function<ProjectNode*()>& command, bool expandReveal = false);
    void TexturesChanged(Project& project);
    void RegeneratePalettes(Project& project);
    void OptionsEdited();
    PaletteCache& CacheFor(const Project& project);
    ProjectNode* ValidNode(ProjectNode* node) const;
    int RunDialog(QDialog& dialog);

    std::unique_ptr<QtPrompt> ownPrompt_;
    Prompt* prompt_ = nullptr;
    std::unique_ptr<Settings> settings_;
    bool destroyed_ = false;
    std::unique_ptr<FileDialogs> ownFileDialogs_;
    FileDialogs* fileDialogs_ = nullptr;
    WindowRefresh refresh_;
    std::unique_ptr<PaletteCache> cache_;     // of the open project
    std::unique_ptr<PaletteCache> nextCache_; // of a project being opened
    int treeChanging_ = 0;
    bool palettesPending_ = false;
    int working_ = 0;                  // a command, a palette generation or the file check runs
    std::unique_ptr<Project> project_; // after refresh_: destroyed first
};

} // namespace pellisca::app
