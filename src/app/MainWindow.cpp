/*
 * Runs the main window's life from construction to closing, along with the commands that need
 * little more than the settings or the working model. The constructor builds the widgets first and
 * then calls FormCreate, which reads the settings and the model catalog into them. Closing asks
 * about unsaved changes in FormCloseQuery and then stores the layout and the recent list in
 * FormDestroy. Commands that can fail run through Guarded, which turns an exception into a
 * message. settings_ can be null for the whole run, so the slots here test it before use.
 */
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/AppIcon.h"
#include "app/AppInfo.h"
#include "app/FileDialogs.h"
#include "app/OpenGLInfo.h"
#include "app/PreviewView.h"
#include "app/ProjectTreeModel.h"
#include "app/QtPrompt.h"
#include "app/TextureEditorPanel.h"
#include "app/UrlOpener.h"
#include "app/WindowState.h"
#include "models/ModelCatalog.h"
#include "platform/GameFolder.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "preview/TPreview.h"
#include "project/ProjectLoad.h"
#include "project/ProjectSave.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <exception>

namespace pellisca::app {

Tmain_unificada::Tmain_unificada(bool updateModelFiles, Prompt* prompt, QWidget* parent)
    : QMainWindow(parent), updateModelFiles_(updateModelFiles) {
    setObjectName(MainWindowName);
    setWindowIcon(ApplicationIcon());
    // A prompt passed in stays the caller's and must outlive the window, since even the destructor
    // may show an error through it.
    if (prompt == nullptr) {
        ownPrompt_ = std::make_unique<QtPrompt>(this);
        prompt = ownPrompt_.get();
    }
    prompt_ = prompt;
    ownFileDialogs_ = std::make_unique<QtFileDialogs>();
    fileDialogs_ = ownFileDialogs_.get();
    cache_ = std::make_unique<PaletteCache>();
    LoadProjectHook = [this](const std::string& fileName) { LoadProjectFile(fileName); };
    CreateMenus();
    CreateDefaultPositionMenu();
    CreateBody();
    ConnectProjectRefresh();
    ConnectPreview();
    resize(1280, 800);
    // Comes last because it fills menu items, the splitter and labels that the calls above create.
    FormCreate();
}

Tmain_unificada::~Tmain_unificada() {
    // Taken off first, so that no application event is filtered by a window already being torn
    // down.
    QApplication::instance()->removeEventFilter(this);
    TimerAnimation->stop();
    // Does nothing when closeEvent has already run it; it still covers a window destroyed without
    // being closed.
    FormDestroy();
    // The editor and the view let go of the tree before the project goes.
    TextureEditor->ImageChanged = nullptr;
    TextureEditor->SetTexture(nullptr, nullptr);
    TreeModel->SetRoot(nullptr);
    session_.project_.reset();
}

bool Tmain_unificada::AdvancedMode() const {
    return mnu_Expertmode->isChecked();
}

// The steps share one try, so the first failure skips the rest, yet the window still opens. If
// reading the settings fails, settings_ stays null and no models are loaded.
void Tmain_unificada::FormCreate() {
    try {
        settings_ = std::make_unique<Settings>(Settings::DefaultFile());
        mnu_LoadAnimations->setChecked(settings_->LoadAnimations());
        SetAdvancedMode(settings_->AdvancedMode());
        RefreshRecentProjects();
        RestoreSplitter();

        setWindowTitle(MainCaption);
        LabelModelInfo->clear();

        session_.models_.clear();
        session_.currentModel_ = TModelo();
        LoadModelCatalog(session_.models_, session_.currentModel_,
                         {HomeFolder::Get(), updateModelFiles_});

        session_.modified_ = false;
        gameDir_ = FindGameFolder(settings_->UnrealTournamentDirectory()).Folder;
        UpdateCaption();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

// Returns true when the window may close. It reads the project's own Modified flag, not the
// session's copy shown in the caption.
bool Tmain_unificada::FormCloseQuery() {
    if (!session_.project_ || !session_.project_->Modified) {
        return true;
    }
    try {
        const bool goOn = SaveIfModified(*session_.project_, *prompt_, settings_.get());
        // Done before the answer is looked at, so that caption and recent list follow a save in
        // either case.
        SyncProjectState();
        RefreshRecentProjects();
        if (!goOn) {
            return false;
        }
    } catch (const std::exception& e) {
        // The save failed: the window stays open so that nothing is lost.
        ShowError(e.what());
        return false;
    }
    return true;
}

// An ignored event keeps the window open. The settings are stored here, while the splitter still
// has its final sizes.
void Tmain_unificada::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormDestroy();
    event->accept();
}

void Tmain_unificada::FormDestroy() {
    if (destroyed_) {
        return;
    }
    // Set before the work, so that a failed save is reported once and not tried again by the
    // destructor.
    destroyed_ = true;
    try {
        if (settings_) {
            settings_->SaveRecent();
            SaveSplitter();
        }
    } catch (const std::exception& e) {
        ShowError(std::string("FormDestroy: ") + e.what());
    }
}

// Has its own try because an exception passed on to FormCreate would also skip the loading of the
// model catalog.
void Tmain_unificada::RestoreSplitter() {
    try {
        if (std::optional<QList<int>> sizes = ReadSplitterSizes(settings_->File())) {
            Splitter->setSizes(*sizes);
        }
    } catch (const std::exception&) {
        // An unreadable settings file keeps the default layout.
    }
}

void Tmain_unificada::SaveSplitter() {
    const QList<int> sizes = Splitter->sizes();
    // Sizes such as 400 and 880 are stored; 0 and 0, from a splitter not laid out, would replace a
    // usable layout.
    if (sizes.size() == 2 && sizes[0] + sizes[1] > 0) {
        WriteSplitterSizes(settings_->File(), sizes);
    }
}

// Keeps exceptions from passing through Qt's event loop. It catches std::exception and its
// descendants, so commands should throw nothing else.
void Tmain_unificada::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void Tmain_unificada::ShowError(const std::string& text) {
    prompt_->Message(ApplicationTitle, text, MessageKind::Error);
}

// A model named Soldier with the author Someone reads "Soldier (by Someone)"; without an author
// only the name is shown. An empty address disables its button.
void Tmain_unificada::RefreshModelInfo() {
    QString label = QString::fromStdString(session_.currentModel_.Name);
    if (!session_.currentModel_.Author.empty()) {
        label += " (by " + QString::fromStdString(session_.currentModel_.Author) + ")";
    }
    LabelModelInfo->setText(label);
    btn_JumpToModelURL->setEnabled(!session_.currentModel_.URL.empty());
    btn_JumpToModelSDK->setEnabled(!session_.currentModel_.SDK.empty());
    btn_JumpToModelURL->setToolTip(QString::fromStdString(session_.currentModel_.URL));
    btn_JumpToModelSDK->setToolTip(QString::fromStdString(session_.currentModel_.SDK));
}

void Tmain_unificada::SetAdvancedMode(bool on) {
    // Needed when the state comes from the settings; after a click the mark already has this
    // value.
    mnu_Expertmode->setChecked(on);
    mnu_ModelCompiler->setVisible(on);
    btn_defaultposition->setVisible(on);
    StatusBarPreview->setVisible(on);
}

// An empty name is passed on to the hook, which then asks for the file. With no hook set nothing
// happens.
void Tmain_unificada::LoadProject(const std::string& fileName) {
    if (LoadProjectHook) {
        Guarded([&] { LoadProjectHook(fileName); });
    }
}

void Tmain_unificada::OpenModelAddress(const std::string& address) {
    // The address comes from the model's data, so anything IsWebAddress does not accept is ignored
    // without a message.
    if (IsWebAddress(address)) {
        OpenUrl(QUrl(QString::fromStdString(address).trimmed()));
    }
}

// Commands

void Tmain_unificada::mnu_LoadProjectClick() {
    LoadProject(std::string());
}

void Tmain_unificada::mnu_ExitClick() {
    // Goes through closeEvent, so unsaved changes are asked about here as well.
    close();
}

void Tmain_unificada::mnu_LoadAnimationsClick() {
    Guarded([this] {
        if (settings_) {
            settings_->SetLoadAnimations(mnu_LoadAnimations->isChecked());
        }
    });
}

void Tmain_unificada::mnu_ExpertmodeClick() {
    // Applied before it is stored, so the mode changes on screen even when the settings cannot be
    // written.
    SetAdvancedMode(mnu_Expertmode->isChecked());
    Guarded([this] {
        if (settings_) {
            settings_->SetAdvancedMode(mnu_Expertmode->isChecked());
        }
    });
}

void Tmain_unificada::mnu_HelpContentsClick() {
    const std::filesystem::path manual = HomeFolder::Get() / "docs" / "index.html";
    std::error_code error;
    if (!std::filesystem::is_regular_file(manual, error)) {
        prompt_->Message("WARNING", "The user manual was not found: " + manual.string(),
                         MessageKind::Warning);
        return;
    }
    if (!OpenUrl(QUrl::fromLocalFile(QString::fromStdString(manual.string())))) {
        prompt_->Message("Help",
                         "No web browser could be started to show the user manual. Open this "
                         "file in one: " +
                             manual.string(),
                         MessageKind::Information);
    }
}

void Tmain_unificada::mnu_HelpAboutClick() {
    Tfrm_AboutBox about(this);
    about.exec();
}

void Tmain_unificada::mnu_OpenGLInformationClick() {
    OpenGLInfoDialog dialog(QueryOpenGLInformation(), this);
    dialog.exec();
}

void Tmain_unificada::MRUManagerClick(const QString& path) {
    LoadProject(path.toStdString());
}

void Tmain_unificada::btn_JumpToModelURLClick() {
    OpenModelAddress(session_.currentModel_.URL);
}

void Tmain_unificada::btn_JumpToModelSDKClick() {
    OpenModelAddress(session_.currentModel_.SDK);
}

void Tmain_unificada::mnu_AllowkeysClick() {
    // The check mark toggles itself; the positioning keys read it.
}

void Tmain_unificada::mnu_IncrementsSmallClick(QAction* item) {
    // The data is the tag set in CreateDefaultPositionMenu: choosing Big stores 2.
    increment_ = item->data().toInt();
    // Changes nothing after a click, but keeps the mark right when the slot is called from code.
    item->setChecked(true);
}

} // namespace pellisca::app
