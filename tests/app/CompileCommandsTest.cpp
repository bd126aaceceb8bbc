/*
 * Runs the three compile commands of the project window through their menu actions and checks the
 * messages, the files on disk and the busy state. The fixture's prompt records what the window
 * says and supplies the answers, so a test opens a project, clears the log, triggers an action and
 * compares what was logged. A second prompt wraps the recording one to look at the real window
 * during a compile. Windows are destroyed between passes, since the passes of a loop share the
 * same project and file names.
 */
#include "ProjectWindowFixture.h"
#include "app/ProjectOptionsPage.h"
#include "app/QtPrompt.h"
#include "fixtures/ProjectBuilder.h"
#include "platform/AtomicFile.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <string>

namespace pellisca::test {
namespace {

// The raw bytes, so that binary packages can be compared as well as text.
std::string FileText(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// The recording prompt, with the desktop's busy state on the window: what
// the window looks like whenever the compile lets events through.
class DesktopBusyPrompt : public Prompt {
public:
    // Keeps only a reference, so the recording prompt must outlive this one.
    explicit DesktopBusyPrompt(RecordingPrompt& recording) : recording_(recording) {}
    // Called once the window exists, which is after the prompt was handed to it. Until then busy
    // calls are only recorded and ProcessEvents takes no sample.
    void SetWindow(QWidget* window) {
        window_ = window;
        desktop_ = std::make_unique<app::QtPrompt>(window);
    }

    bool Ask(const std::string& c, const std::string& t) override { return recording_.Ask(c, t); }
    void Message(const std::string& c, const std::string& t, MessageKind k) override {
        recording_.Message(c, t, k);
    }
    void BeginWait(const std::string& t, bool p) override { recording_.BeginWait(t, p); }
    void SetWaitText(const std::string& t) override { recording_.SetWaitText(t); }
    void SetProgress(int percent) override { recording_.SetProgress(percent); }
    void EndWait() override { recording_.EndWait(); }
    // The recording comes first here and last in EndBusy, so the two busy states are nested.
    void BeginBusy() override {
        recording_.BeginBusy();
        if (desktop_) {
            desktop_->BeginBusy();
        }
    }
    void EndBusy() override {
        if (desktop_) {
            desktop_->EndBusy();
        }
        recording_.EndBusy();
    }
    void ProcessEvents() override {
        recording_.ProcessEvents();
        if (!window_) {
            return;
        }
        // Both vectors grow together, so index i of each describes the same call.
        WindowEnabled.push_back(window_->isEnabled());
        // Null when no override cursor is set, which counts as no hourglass.
        const QCursor* cursor = QApplication::overrideCursor();
        Hourglass.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    }

    std::vector<bool> WindowEnabled;
    std::vector<bool> Hourglass;

private:
    // Neither the recording prompt nor the window is owned; only the desktop prompt is.
    RecordingPrompt& recording_;
    QWidget* window_ = nullptr;
    std::unique_ptr<app::QtPrompt> desktop_;
};

class CompileMenuTest : public ProjectWindowTest {
protected:
    // A project whose sections have what the model needs: a body texture
    // and a face for the head.
    void OpenCompleteProject(Prompt* other = nullptr) {
        OpenRedSkinProject(other);
        // Forgets the depth reached while the project was being opened, so that a later check sees
        // the compile alone.
        prompt.MaxBusyDepth = 0;
    }

    // ".utx" gives tsolSkinsRed.utx in the home folder, where the project file lies too.
    std::filesystem::path Beside(const char* extension) const {
        return home / (std::string("tsolSkinsRed") + extension);
    }

    // What follows the closing message: the files written, each on its line.
    static std::string Written(const std::vector<std::filesystem::path>& files) {
        std::string text = "\n\nFiles written:";
        for (const auto& file : files) {
            text += "\n" + file.string();
        }
        return text;
    }
    std::string WrittenBeside() const { return Written({Beside(".utx"), Beside(".int")}); }
    // The line the closing message ends with: the package "tsolSkinsRed"
    // does not begin with the Soldier mesh's name, so the game lists nothing.
    // The package's name does not begin with the mesh's: the game lists nothing.
    static std::string GameLine() {
        return "\n\nThe game lists 0 skins with 0 faces for Soldier; 1 error.\nError: The Player "
               "Setup menu lists no skin of 'tsolSkinsRed.int' for TMale2: it lists only entries "
               "whose \"Package.Texture\" name begins with the mesh name 'Soldier', and none does. "
               "Name the package 'Soldier...' (for example 'SoldierSkins').\nThe whole report: "
               "Actions > Game Report...";
    }
};

// One menu command with the message it ends in. The action is looked up by a function because each
// pass opens a new window, whose actions do not exist yet when the table is built.
struct CompileCase {
    const char* Item;
    std::function<QAction*(app::Tmain_unificada&)> Action;
    std::string Message; // after GameDir for the install
    const char* Kind;
};

TEST_F(CompileMenuTest, EachCommandWritesThePackageBesideTheProjectAndReports) {
    const CompileCase cases[] = {
        {"utx/int", [](app::Tmain_unificada& w) { return w.mnu_CreateUTXINT; }, "Project compiled!",
         "information"},
        {"install",
         [](app::Tmain_unificada& w) { return w.mnu_CompileProjecttoUTXINTandInstallinUT; },
         "Project compiled and installed under ", "information"},
        {"umod", [](app::Tmain_unificada& w) { return w.mnu_CompileandCreateUMODfile; },
         "Project compiled and UMOD created!", "information"},
    };
    for (const CompileCase& test : cases) {
        SCOPED_TRACE(test.Item);
        // Removes what an earlier pass wrote, so the existence checks below speak of this command
        // only.
        for (const char* extension : {".utx", ".int", ".umod"}) {
            std::filesystem::remove(Beside(extension));
        }
        OpenCompleteProject();
        const std::filesystem::path game = home / "Game";
        // An empty game folder with the two subfolders an install writes to. It is set for all
        // three commands, which lets the test show that only the install puts files there.
        std::filesystem::remove_all(game);
        std::filesystem::create_directories(game / "Textures");
        std::filesystem::create_directories(game / "System");
        ASSERT_TRUE(window->SetGameFolder(game));
        // A value to look for in the UMOD file further down.
        window->OptionsPage->umod_productname->setText("Red Skins");
        prompt.Log.clear();

        QAction* item = test.Action(*window);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();

        // Builds the expected text in the order the window reports it. For the install that is the
        // message with the game folder appended, then the two files beside the project, then the
        // two in the game folder, then the game's line.
        std::string message = test.Message;
        std::vector<std::filesystem::path> written = {Beside(".utx"), Beside(".int")};
        if (std::string(test.Item) == "install") {
            message += game.string();
            written.push_back(game / "Textures" / "tsolSkinsRed.utx");
            written.push_back(game / "System" / "tsolSkinsRed.int");
        }
        if (std::string(test.Item) == "umod") {
            written.push_back(Beside(".umod"));
        }
        message += Written(written) + GameLine();
        // Exactly one entry: a complete project is compiled without a question beforehand.
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Caption, "Compilation");
        EXPECT_EQ(prompt.Log[0].Text, message);
        EXPECT_EQ(prompt.Log[0].Kind, test.Kind);
        // The depth peaked at 1 and is back at 0, so the busy state was entered without nesting
        // and was left again.
        EXPECT_EQ(prompt.MaxBusyDepth, 1);
        EXPECT_EQ(prompt.BusyDepth, 0);

        ASSERT_TRUE(std::filesystem::is_regular_file(Beside(".utx")));
        const std::string definition = FileText(Beside(".int"));
        // A result of 0 from rfind with position 0 means that the text begins with the section
        // line.
        EXPECT_EQ(definition.rfind("[Public]\r\n", 0), 0u) << definition;
        EXPECT_NE(definition.find("Object=(Name=tsolSkinsRed."), std::string::npos) << definition;
        // Compared inside EXPECT_TRUE, so a failure does not print the binary contents.
        EXPECT_TRUE(FileText(Beside(".utx")).substr(0, 4) == std::string("\xC1\x83\x2A\x9E"));

        const bool installed = std::filesystem::exists(game / "Textures" / "tsolSkinsRed.utx");
        // The file must be there for the install and must be absent for the other two commands.
        EXPECT_EQ(installed, std::string(test.Item) == "install");
        if (installed) {
            // The installed files must equal the ones beside the project byte for byte.
            EXPECT_TRUE(FileText(game / "Textures" / "tsolSkinsRed.utx") ==
                        FileText(Beside(".utx")));
            EXPECT_TRUE(FileText(game / "System" / "tsolSkinsRed.int") == definition);
        }
        const bool umod = std::filesystem::exists(Beside(".umod"));
        EXPECT_EQ(umod, std::string(test.Item) == "umod");
        if (umod) {
            // The project's UMOD options reach the manifest.
            EXPECT_NE(FileText(Beside(".umod")).find("LocalProduct=Red Skins"), std::string::npos);
        }
        // The compile does not save the project.
        EXPECT_FALSE(std::filesystem::exists(Beside(".plk")));
        window.reset();
    }
}

TEST_F(CompileMenuTest, TheWindowIsDisabledUnderTheHourglassWhileCompiling) {
    DesktopBusyPrompt desktop(prompt);
    OpenCompleteProject(&desktop);
    // The window is made by the call above, so the prompt can learn of it only now. The samples
    // are then cleared to leave those of the compile.
    desktop.SetWindow(window.get());
    desktop.WindowEnabled.clear();
    desktop.Hourglass.clear();
    window->mnu_CreateUTXINT->trigger();
    // Without a sample the loop below would pass while checking nothing.
    ASSERT_FALSE(desktop.WindowEnabled.empty());
    for (std::size_t i = 0; i < desktop.WindowEnabled.size(); ++i) {
        EXPECT_FALSE(desktop.WindowEnabled[i]) << i;
        EXPECT_TRUE(desktop.Hourglass[i]) << i;
    }
    // Both effects of the busy state must be undone once the command returns.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(prompt.Log.empty());
    EXPECT_EQ(prompt.Log.back().Text, "Project compiled!" + WrittenBeside() + GameLine());
    window.reset(); // before the prompt it talks to
}

TEST_F(CompileMenuTest, CompileCommandsNeedAnOpenProject) {
    Start();
    for (QAction* item :
         {window->mnu_CreateUTXINT, window->mnu_CompileProjecttoUTXINTandInstallinUT,
          window->mnu_CompileandCreateUMODfile}) {
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
        item->trigger(); // a disabled action does nothing
    }
    EXPECT_TRUE(prompt.Log.empty());
    NewProject("tsolSkinsRed.plk");
    // The new project has no skins yet, and the commands are enabled all the same: being open is
    // enough. Missing textures are a matter for the question asked when a command runs.
    for (QAction* item :
         {window->mnu_CreateUTXINT, window->mnu_CompileProjecttoUTXINTandInstallinUT,
          window->mnu_CompileandCreateUMODfile}) {
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
}

// Only the body gets a texture, so the head is what the question complains about. Yes compiles
// regardless and ends with the usual message; No leaves neither file.
TEST_F(CompileMenuTest, AnIncompleteProjectIsAskedAboutOnceAndNoCompilesNothing) {
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "Yes" : "No");
        std::filesystem::remove(Beside(".utx"));
        std::filesystem::remove(Beside(".int"));
        Start();
        NewProject("tsolSkinsRed.plk");
        AddSkin("Red", "reds");
        AddTexture(*Node({"Red (reds)", "Body"}), Texture("body.bmp"), "< Default >");
        prompt.Log.clear();
        prompt.MaxBusyDepth = 0;
        // One answer is supplied for the one question expected.
        prompt.Answers = {goOn};

        window->mnu_CreateUTXINT->trigger();

        ASSERT_FALSE(prompt.Log.empty());
        EXPECT_EQ(prompt.Log[0].Kind, "ask");
        EXPECT_EQ(prompt.Log[0].Caption, "Error, project is incomplete!");
        EXPECT_NE(prompt.Log[0].Text.find("Red (reds).Head does not have enough textures."),
                  std::string::npos)
            << prompt.Log[0].Text;
        EXPECT_EQ(std::filesystem::exists(Beside(".utx")), goOn);
        EXPECT_EQ(std::filesystem::exists(Beside(".int")), goOn);
        if (goOn) {
            // The question and the closing message, nothing in between.
            ASSERT_EQ(prompt.Log.size(), 2u);
            EXPECT_EQ(prompt.Log[1].Text, "Project compiled!" + WrittenBeside() + GameLine());
        } else {
            EXPECT_EQ(prompt.Log.size(), 1u);
            EXPECT_EQ(prompt.MaxBusyDepth, 0); // declined before the window is busy
        }
        window.reset();
    }
}

TEST_F(CompileMenuTest, AFailedInstallIsAnErrorAndLeavesTheCompiledFilesBesideTheProject) {
    OpenCompleteProject();
    // The game folder went away since it was chosen.
    const std::filesystem::path game = home / "NoGameHere";
    // The folder must be complete when it is set, or SetGameFolder would not be expected to accept
    // it; it is removed only afterwards, so the failure comes from the install.
    std::filesystem::create_directories(game / "System");
    std::filesystem::create_directories(game / "Textures");
    ASSERT_TRUE(window->SetGameFolder(game));
    std::filesystem::remove_all(game);
    window->mnu_CompileProjecttoUTXINTandInstallinUT->trigger();
    // The error takes the place of the closing message instead of following it.
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_NE(prompt.Log[0].Text.find("NoGameHere"), std::string::npos) << prompt.Log[0].Text;
    // It says where the game folder is set.
    EXPECT_NE(prompt.Log[0].Text.find("File > \"Game Folder...\""), std::string::npos);
    // The package is compiled beside the project before the install is tried, and a failed install
    // does not take those files back.
    EXPECT_TRUE(std::filesystem::exists(Beside(".utx")));
    EXPECT_TRUE(std::filesystem::exists(Beside(".int")));
    // The busy state must end on the failing path too, or the window would stay disabled.
    EXPECT_EQ(prompt.BusyDepth, 0);
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
} // namespace pellisca::test
