#pragma once

#include "models/TModelo.h"
#include "platform/Prompt.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;

namespace pellisca {
class Settings;
}

namespace pellisca::app {

class QtPrompt;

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

    // Loads a project; an empty name asks for the file. The project commands
    // replace this hook.
    std::function<void(const std::string&)> LoadProjectHook;
    void LoadProject(const std::string& fileName);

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateDefaultPositionMenu();
    void CreateBody();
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

    std::unique_ptr<QtPrompt> ownPrompt_;
    Prompt* prompt_ = nullptr;
    std::unique_ptr<Settings> settings_;
    bool destroyed_ = false;
};

} // namespace pellisca::app
