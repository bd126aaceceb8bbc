#pragma once

#include "mesh/TObjeto3D.h"
#include "platform/Prompt.h"

#include <QDialog>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedLayout;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace pellisca {
class TPreview;
class TScene;
struct ModelPlacement;
} // namespace pellisca

namespace pellisca::app {

class FileDialogs;
class ModelCompilerPrompt;
class PreviewView;
struct PackageChoice;
struct ExternalChoice;

// "Model Compiler": makes a model definition in the home folder's
// CustomModels from a player mesh in a game package ("Unreal Engine Mesh")
// or from a model file of a 3D tool ("External model file"). The chosen
// model shows in a small preview before it is compiled.
class Tmodelcompiler : public QDialog {
    Q_OBJECT
public:
    // gameDir: the game folder; its System folder is where the package
    // chooser starts.
    Tmodelcompiler(Prompt& prompt, FileDialogs& fileDialogs, const std::filesystem::path& gameDir,
                   QWidget* parent = nullptr);
    ~Tmodelcompiler() override;

    // Reads the model catalog again after a compile (the main window's).
    std::function<void()> ReloadModels;

    // The prefix of the last model compiled in this window, empty when none.
    const std::string& CompiledPrefix() const { return compiledPrefix_; }
    // The model held for the compile (and shown in the preview).
    const TObjeto3D& Objeto() const { return objeto_; }
    // The scene of the preview beside the pages.
    const TScene& PreviewScene() const;
    // The status bar's one text.
    QString StatusText() const;

    QTabWidget* PageControl = nullptr;
    QWidget* TabUnrealMesh = nullptr;
    QWidget* TabExternal = nullptr;

    // "Unreal Engine Mesh".
    QComboBox* game = nullptr;
    QCheckBox* cbUseINT = nullptr;
    QLineEdit* utpackage = nullptr;
    QAction* utpackage_select = nullptr; // the "..." button of the chooser
    QWidget* PanelPackage = nullptr;
    QTreeWidget* mesh_list = nullptr;
    QWidget* PanelModel = nullptr;
    QLineEdit* edMenuname = nullptr;
    QListWidget* information_lm = nullptr;
    QCheckBox* cbMirrorX = nullptr;
    QCheckBox* cbUseCompression = nullptr;
    QPushButton* btn_compile_lm = nullptr;
    // Frame controls: hidden, their defaults apply.
    QComboBox* animseq_lm = nullptr;
    QSpinBox* frame_lm = nullptr;
    QSpinBox* frame_lm_abs = nullptr;
    QCheckBox* cbUseAbsoluteFrame = nullptr;

    // "External model file".
    QLineEdit* modelfile = nullptr;
    QAction* modelfile_select = nullptr;
    QWidget* PanelData = nullptr;
    QListWidget* information = nullptr;
    QSpinBox* meshnum = nullptr;
    QLabel* Label_maxframe = nullptr;
    QPushButton* btn_GetMeshData = nullptr;
    QWidget* PanelMaterials = nullptr;
    QLabel* Label_materials = nullptr;
    QListWidget* lista_materiales = nullptr;
    QPushButton* btn_matup = nullptr;
    QPushButton* btn_matdown = nullptr;
    QLineEdit* edMenuName2 = nullptr;
    // The player class the model is made for: NoPlayerClassText, then the
    // game's classes.
    QComboBox* cmbPlayerClass = nullptr;
    QCheckBox* cbUseCompression2 = nullptr;
    QPushButton* btn_Compilar = nullptr;

    // The preview of the chosen model: the 3D view, or the text saying why
    // there is none.
    QWidget* PanelModelPreview = nullptr;
    PreviewView* ModelPreview = nullptr;
    QLabel* ModelPreviewProblem = nullptr;

    QStatusBar* StatusBar = nullptr;
    QLabel* StatusBarText = nullptr;
    QPushButton* btn_ok_lm = nullptr;

    // Handlers.
    void utpackageSelect();
    void utpackageChange(const QString& file);
    void mesh_listChange();
    void btn_compile_lmClick();
    void modelfileSelect();
    void modelfileChange(const QString& file);
    void btn_GetMeshDataClick();
    void btn_matupClick();
    void btn_matdownClick();
    void btn_CompilarClick();
    // "A class of a package...": the player classes of a chosen .int join
    // the list, the first of them chosen.
    void cmbPlayerClassSelect(int index);
    void btn_ok_lmClick();

private:
    QWidget* CreateUnrealMeshPage();
    QWidget* CreateModelPanel(QWidget* parent);
    QWidget* CreateExternalPage();
    QWidget* CreatePreviewPanel();
    void SetStatus(const QString& text);
    // Runs a step with the hourglass and the page disabled; an error's text
    // is shown titled "ERROR".
    void Step(QWidget* page, const std::function<void()>& step);
    void ShowPackageModel();
    void ShowMaterialsList();
    void MoveMaterial(int by);
    // The preview shows shown placed as the compiled model will be; with
    // animate its first sequence plays (a model file's frames).
    void ShowInPreview(const TObjeto3D& shown, const ModelPlacement& placement,
                       bool animate = false);
    // After a compile from a model file: the written model's own mesh, found
    // through its 3DFile, placed alike and playing.
    void ShowCompiledInPreview(const std::filesystem::path& modelFile,
                               const ModelPlacement& placement);
    void AdvancePreview();
    void ClearPreview();
    void ShowPreviewProblem(const QString& problem);

    std::unique_ptr<ModelCompilerPrompt> prompt_;
    FileDialogs& fileDialogs_;
    std::filesystem::path systemFolder_;
    std::unique_ptr<PackageChoice> package_;
    std::unique_ptr<ExternalChoice> external_;
    TObjeto3D objeto_;
    std::unique_ptr<TPreview> preview_;
    QTimer* previewTimer_ = nullptr; // advances the preview's animation
    std::chrono::steady_clock::time_point previewTick_;
    std::string compiledPrefix_;
};

} // namespace pellisca::app
