#pragma once

#include "app/MainSession.h"
#include "app/WindowRefresh.h"
#include "models/TModelo.h"
#include "platform/Prompt.h"
#include "project/GeneratePalettes.h"
#include "project/Project.h"

#include <QElapsedTimer>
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
class TPreview;
struct SelectionView;
enum class CompileTarget;
} // namespace pellisca

namespace pellisca::app {

class FileDialogs;
class PreviewControls;
class PreviewView;
class ProjectOptionsPage;
class ProjectTreeModel;
class StartPage;
class QtPrompt;
class TextureEditorPanel;
class TextureTreeView;
class Tfrm_newtexture;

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

    // The game folder (no trailing separator; empty: none); SetGameFolder changes it.
    const std::filesystem::path& GameDir() const { return gameDir_; }
    // Model files are brought to the current layout as the catalog reads them.
    bool UpdateModelFiles() const { return updateModelFiles_; }
    // The step of the positioning keys: 0 small, 1 medium, 2 big.
    int Increment() const { return increment_; }

    // File menu.
    QMenu* mnu_File = nullptr;
    QAction* mnu_NewProject = nullptr;
    QAction* mnu_NewFromPackage = nullptr;
    QAction* mnu_LoadProject = nullptr;
    QMenu* mnu_RecentProjects = nullptr;
    QAction* mnu_SaveProject = nullptr;
    QAction* mnu_SaveAs = nullptr;
    QAction* mnu_SavePreviewImage = nullptr;
    QAction* mnu_LoadAnimations = nullptr;
    QAction* mnu_Expertmode = nullptr;
    QAction* mnu_ModelCompiler = nullptr;
    QAction* mnu_MakeAllModels = nullptr;
    QAction* mnu_GameFolder = nullptr;
    QAction* mnu_Exit = nullptr;
    // Actions menu.
    QMenu* mnu_Actions = nullptr;
    QAction* mnu_RefreshTextures = nullptr;
    QAction* mnu_Importtexture = nullptr;
    QAction* mnu_Exporttemplatetextures = nullptr;
    // The selected texture's file in the image editor, and the program used.
    QAction* mnu_OpenInImageEditor = nullptr;
    QAction* mnu_ImageEditorProgram = nullptr;
    QAction* mnu_CreateUTXINT = nullptr;
    QAction* mnu_CompileProjecttoUTXINTandInstallinUT = nullptr;
    QAction* mnu_CompileandCreateUMODfile = nullptr;
    QAction* mnu_GameReport = nullptr;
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
    QWidget* PanelPreview = nullptr; // the 3D view, or the text saying why there is none
    QStatusBar* StatusBarPreview = nullptr;
    QList<QLabel*> StatusBarPreviewPanels;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusBarText = nullptr;
    // Shown in the preview area while no project is open.
    StartPage* StartPanel = nullptr;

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
    QAction* popuparbol_Locate = nullptr;            // a texture whose file is missing
    QAction* popuparbol_OpenInImageEditor = nullptr; // a texture with its image
    // F2 and Delete on the tree's selected skin or texture.
    QAction* tree_EditSelected = nullptr;
    QAction* tree_DeleteSelected = nullptr;
    QWidget* PanelEditor = nullptr; // holds the texture editor
    TextureEditorPanel* TextureEditor = nullptr;
    // "Project Options" page.
    ProjectOptionsPage* OptionsPage = nullptr;
    // The texture dialog, one for the whole run.
    Tfrm_newtexture* frm_newtexture = nullptr;
    // Checks the texture files on disk every 3000 ms while a project is open.
    QTimer* TimerRefrescoTexturas = nullptr;

    // The preview: scene, lists and commands as data; the 3D view drawing
    // the scene (null when this display has no OpenGL 3.3), the text shown
    // instead when there is no view, and the controls beside it.
    std::unique_ptr<TPreview> Preview;
    PreviewView* GLSceneViewer = nullptr;
    QLabel* PreviewProblem = nullptr;
    PreviewControls* PanelPreviewControls = nullptr;
    // Moves the animations on while the scene clock runs.
    QTimer* TimerAnimation = nullptr;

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
    // The preview status bar texts from the model's placement.
    void UpdateCaption();
    // The preview's controls, label and buttons show its data; the view redraws.
    void SyncPreview();
    // True when the preview shows the open project's model.
    bool PreviewReady() const {
        return previewProject_ != nullptr && previewProject_ == session_.project_.get();
    }
    // The wheel anywhere in the window zooms the preview.
    void FormMouseWheel(int delta);
    // Every typed character of the window comes here first; true when the
    // positioning keys took it.
    bool FormKeyPress(QChar key);

    // Loads a project; an empty name asks for the file. LoadProjectFile
    // unless replaced.
    std::function<void(const std::string&)> LoadProjectHook;
    void LoadProject(const std::string& fileName);
    // File > "New Project..." with the catalog entry modelIndex chosen in
    // the model list (-1: none chosen).
    void NewProjectCommand(int modelIndex);
    // Reads the model catalog again (after the model compiler made a model);
    // the working model follows its entry.
    void ReloadModelCatalog();
    void LoadProjectFile(const std::string& fileName);
    // Makes folder the game folder when it holds System and Textures: stored
    // in the settings and used at once. False (with a message) otherwise.
    bool SetGameFolder(const std::filesystem::path& folder);

    // The open project, its file and modified state, the working model and
    // the selection: read by commands and tests, changed by the window.
    const MainSession& Session() const { return session_; }
    MainSession& Session() { return session_; }
    // The tree popup's items set for a node, as a right click on it sets
    // them, without showing the menu (null: no node under the mouse).
    void PreparePopup(ProjectNode* node);
    // The file dialogs; tests put a script in (null: the desktop's again).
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
    // File > "New Project from Skin Package...": a compiled package back as a project.
    void mnu_NewFromPackageClick();
    void mnu_LoadProjectClick();
    void mnu_SaveProjectClick();
    void mnu_SaveAsClick();
    void mnu_ExitClick();
    void mnu_LoadAnimationsClick();
    void mnu_ExpertmodeClick();
    void mnu_ModelCompilerClick();
    void mnu_MakeAllModelsClick();
    // File > "Game Folder...": chooses, checks and stores the game folder.
    void mnu_GameFolderClick();
    void tree_EditSelectedClick();
    void tree_DeleteSelectedClick();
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
    void mnu_GameReportClick();
    void PopupArbolPopup();
    void popuparbol_NewGroupClick();
    void popuparbol_EditGroupClick();
    void popuparbol_DeleteGroupClick();
    void popuparbol_AddTextureClick();
    void popuparbol_EditTextureDescriptionClick();
    void popuparbol_DeleteTextureClick();
    void popuparbol_LocateClick();
    void popuparbol_OpenInImageEditorClick();
    void mnu_OpenInImageEditorClick();
    // Asks for the program that opens texture files (empty: the desktop's).
    void mnu_ImageEditorProgramClick();
    void ArbolTexturasChangeNode();
    void TimerRefrescoTexturasTimer();
    void mnu_SavePreviewImageClick();
    void btn_refreshClick();
    void PopupPresetsPopup();
    void presetsDblClick(int row);
    void mnu_PresetNewClick();
    void mnu_PresetRemoveClick();
    void mnu_PresetRenameClick();
    void mnu_PresetSetClick();
    void mnu_PresetSaveinPLKEClick();
    void TimerAnimationTimer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CreateDefaultPositionMenu();
    void CreateBody();
    void CreateSkinEditorPage();
    void CreateProjectOptionsPage();
    void CreateTreePopup();
    void CreateImageEditorCommands();
    // Opens the texture's file in the image editor of the settings, else in
    // the desktop's default program for it; the file watch takes the saved
    // result back.
    void OpenInImageEditor(const ProjectNode& textureNode);
    // "Locate...": a file for a texture whose file is missing.
    void LocateTexture(ProjectNode& textureNode);
    // A click on the 3D view selects the node of what is drawn there.
    void PreviewClicked(int x, int y);
    // The selected node's section tinted on the model while the toggle is on.
    void ShowSectionHighlight();
    void CreateStartPage();
    void CreateTreeShortcuts();
    void ShowStartPage(bool on);
    void CreateTextureEditor();
    void CreatePreviewPanel();
    void ConnectPreview();
    void ConnectPreviewControls();
    void ConnectPreviewMouse();
    void ShowPreviewProblem(const QString& problem);
    // Runs a preview command on the open project when the preview shows it;
    // an error's text is shown; the controls follow afterwards.
    void PreviewCommand(const std::function<void(Project&)>& command);
    // The catalog entry the working model comes from, or null.
    TModelo* WorkingModelSource();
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
    // "Save the project?" before the open project is replaced; false for Cancel.
    bool SaveOrDiscard();
    void EnableProjectCommands(bool on);
    void EditTexture(ProjectNode& node);
    // The selected texture into the editor (none for other nodes).
    void ShowSelectedTexture(ProjectNode* node);
    // A stroke, Undo or Revert changed the editor's texture.
    void EditedTextureChanged(bool projectModified);
    // The three compile commands of the Actions menu.
    void CompileCommand(CompileTarget target);
    // "The game lists ...": the line the compile message ends with.
    std::string CompiledGameLine();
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

    std::filesystem::path gameDir_;
    bool updateModelFiles_ = false;
    int increment_ = 0;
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
    int working_ = 0; // a command, a palette generation or the file check runs
    const Project* previewProject_ = nullptr; // the project the preview was started for
    QElapsedTimer animationClock_;
    MainSession session_; // after refresh_: its project is destroyed first
};

} // namespace pellisca::app
