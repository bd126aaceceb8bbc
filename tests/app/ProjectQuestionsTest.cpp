/*
 * Checks what the user is asked or told when a project is replaced, saved under another name or
 * loaded from a damaged file, and that the answer decides what happens to the data. Most tests
 * queue answers in the fixture's prompt and read its log, while one shows the real message box and
 * presses keys on it. The unsaved project is the shared state to watch: a skin is added to make it
 * modified, since a replacement asks its question only then. File contents are compared byte for
 * byte where a refused file must stay untouched.
 */
#include "ProjectWindowFixture.h"
#include "app/QtPrompt.h"
#include "fixtures/ProjectBuilder.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace pellisca::test {
namespace {

// Reads in binary mode so that line ends are not translated and the comparison covers the exact
// bytes. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Replace { Close, New, Open, Recent };

// Close, New, Open and a recent project each ask "Save the project?" with
// Yes, No and Cancel; Cancel keeps the modified project open and unsaved.
TEST_F(ProjectWindowTest, TheSaveQuestionHasYesNoAndCancelEverywhereTheProjectIsReplaced) {
    const std::filesystem::path other = home / "tsolSkinsOld.plk";
    ProjectBuilder builder;
    builder.Model = "tsol";
    builder.Group("good", "Goodie").WriteTo(other);
    const std::filesystem::path saved = home / "tsolSkinsRed.plk";
    const std::pair<Replace, const char*> actions[] = {{Replace::Close, "close"},
                                                       {Replace::New, "new"},
                                                       {Replace::Open, "open"},
                                                       {Replace::Recent, "recent"}};
    for (const auto& [action, name] : actions) {
        for (const PromptAnswer answer :
             {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel}) {
            const std::string label =
                std::string(name) + " answer " + std::to_string(static_cast<int>(answer));
            // An earlier round answered with Yes has written this file. Left in place, it would
            // spoil the check that it exists only after Yes.
            std::filesystem::remove(saved);
            // Saving adds a project to the recent list, so the settings are rewritten for each
            // round to keep the old project as the first entry.
            home.Write("pellisca.ini", "[MRU]\r\nItem_0=" + other.string() + "\r\n");
            Start();
            NewProject("tsolSkinsRed.plk");
            AddSkin("Red", "reds");
            // Kept to compare identity. It must not be dereferenced after the action, which may
            // have replaced the project.
            Project* before = window->Session().CurrentProject();
            ASSERT_TRUE(window->Session().Modified()) << label;
            // Drops what the setup logged, so that the first entry is the save question and an
            // empty file log means that no dialog followed it.
            prompt.Log.clear();
            files.Log.clear();
            prompt.ThreeWayAnswers = {answer};
            bool closed = false;
            switch (action) {
            case Replace::Close:
                closed = window->close();
                break;
            case Replace::New:
                NewProject("tsolSkinsBlue.plk");
                break;
            case Replace::Open:
                files.Files.push_back(QString::fromStdString(other.string()));
                window->mnu_LoadProject->trigger();
                break;
            case Replace::Recent:
                window->mnu_RecentProjects->actions()[0]->trigger();
                break;
            }
            ASSERT_FALSE(prompt.Log.empty()) << label;
            EXPECT_EQ(prompt.Log[0].Text, "Save the project?") << label;
            EXPECT_EQ(std::filesystem::exists(saved), answer == PromptAnswer::Yes) << label;
            if (answer == PromptAnswer::Cancel) {
                EXPECT_FALSE(closed) << label;
                EXPECT_EQ(window->Session().CurrentProject(), before) << label;
                EXPECT_TRUE(window->Session().Modified()) << label;
                EXPECT_EQ(Captions()[1], "  Red (reds)") << label;
                EXPECT_TRUE(files.Log.empty()) << label << ": no file dialog after Cancel";
                // After Cancel the action did not reach its dialogs, so the answers queued for
                // them are still there. The next round would take them for its own.
                files.Files.clear();
                dialogs.Steps.clear();
            } else if (action == Replace::Close) {
                EXPECT_TRUE(closed) << label;
            } else {
                EXPECT_NE(window->Session().CurrentProject(), before) << label;
            }
            window.reset();
        }
    }
}

// The desktop question: Yes is the default button, Escape is Cancel.
TEST_F(ProjectWindowTest, TheDesktopSaveQuestionDefaultsToYesAndEscapeCancels) {
    QWidget owner;
    app::QtPrompt desktop(&owner);
    struct Case {
        int Key;
        PromptAnswer Expected;
    };
    for (const Case& c :
         {Case{Qt::Key_Escape, PromptAnswer::Cancel}, Case{Qt::Key_Return, PromptAnswer::Yes}}) {
        bool defaultIsYes = false;
        // Must be registered before the question is asked, because AskYesNoCancel does not return
        // until the box is closed. The handler writes to a local of this loop, which outlives the
        // call.
        OnNextMessageBox([&](QMessageBox& box) {
            defaultIsYes = box.defaultButton() == box.button(QMessageBox::Yes);
            // Return presses the default button, so the Yes expected for it depends on the default
            // checked above.
            QKeyEvent press(QEvent::KeyPress, c.Key, Qt::NoModifier);
            QApplication::sendEvent(&box, &press);
        });
        EXPECT_EQ(desktop.AskYesNoCancel("Save Project", "Save the project?"), c.Expected);
        EXPECT_TRUE(defaultIsYes);
    }
}

// Random bytes, a bitmap renamed .plk and INI files without [General]/Model
// are refused naming the file; the open project stays and the file keeps
// every byte, also after a save of the open project.
TEST_F(ProjectWindowTest, AFileThatIsNotAProjectIsRefusedAndNeverWritten) {
    // The fixed seed produces the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);
    }
    const std::filesystem::path picture = Texture("picture.bmp");
    const std::pair<const char*, std::string> cases[] = {
        {"tsolSkinsNoise.plk", noise},
        {"tsolSkinsPicture.plk", FileBytes(picture)},
        {"tsolSkinsNoGeneral.plk", "[Groups]\r\nreds=Red\r\n"},
        {"tsolSkinsNoModel.plk", "[General]\r\nVersion=1\r\n"},
    };
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    for (const auto& [name, bytes] : cases) {
        const std::filesystem::path file = home / name;
        home.Write(name, bytes);
        prompt.Log.clear();
        // The open project is modified in each round, so loading first asks whether to save it.
        // That is why two entries are expected: the question at index 0 and the error at index 1.
        prompt.ThreeWayAnswers = {PromptAnswer::No};
        files.Files.push_back(QString::fromStdString(file.string()));
        window->mnu_LoadProject->trigger();
        ASSERT_EQ(prompt.Log.size(), 2u) << name;
        EXPECT_EQ(prompt.Log[1].Kind, "error") << name;
        EXPECT_NE(prompt.Log[1].Text.find(file.string()), std::string::npos) << name;
        EXPECT_NE(prompt.Log[1].Text.find("is not a Pellisca project"), std::string::npos);
        EXPECT_EQ(Captions()[0], "tsolSkinsRed (tsol)") << name;
        // Answering No must not mark the project as unmodified, because the load failed and its
        // changes are still unsaved.
        EXPECT_TRUE(window->Session().Modified()) << name;
        // Writes the open project to its own file; the refused file must not have become the save
        // target.
        window->mnu_SaveProject->trigger();
        EXPECT_EQ(FileBytes(file), bytes) << name;
        // Makes the project modified again after the save, so the next round asks its question
        // too. Skipping the nine characters of "tsolSkins" gives a different code each time, such
        // as "Nois" for the first file.
        AddSkin("More " + std::string(name), std::string(name).substr(9, 4));
    }
}

// A project file cut off in the middle loads what it holds and says so.
TEST_F(ProjectWindowTest, AProjectFileThatBreaksOffLoadsWhatItHolds) {
    ProjectBuilder builder;
    builder.Model = "tsol";
    const std::filesystem::path file =
        builder.Group("good", "Goodie").WriteTo(home / "tsolSkinsCut.plk");
    // Appends a section header that stops before its closing bracket. The group written in front
    // of it is complete and must still load.
    std::string text = FileBytes(file) + "[good#1#<Red Te";
    home.Write("tsolSkinsCut.plk", text);
    Start();
    window->LoadProject(file.string());
    ASSERT_NE(window->Session().CurrentProject(), nullptr);
    EXPECT_EQ(Captions()[1], "  Goodie (good)");
    ASSERT_FALSE(prompt.Log.empty());
    EXPECT_EQ(prompt.Log.back().Kind, "warning");
    EXPECT_NE(prompt.Log.back().Text.find("is incomplete"), std::string::npos);
    EXPECT_NE(prompt.Log.back().Text.find(file.string()), std::string::npos);
    // The wait window's bar ran to its end.
    EXPECT_NE(std::find(prompt.ProgressValues.begin(), prompt.ProgressValues.end(), 100),
              prompt.ProgressValues.end());
}

// Save As with a name against the prefix rule warns; No saves nothing,
// Yes saves under the name.
TEST_F(ProjectWindowTest, SaveAsWarnsOfANameAgainstThePrefixRule) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Blue", "blue");
    // No has to come first: it leaves the project modified and the file absent, which is the state
    // the round with Yes starts from.
    for (const bool goOn : {false, true}) {
        prompt.Log.clear();
        prompt.Answers = {goOn};
        files.Files.push_back(QString::fromStdString((home / "Blue.plk").string()));
        window->mnu_SaveAs->trigger();
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, "ask");
        EXPECT_EQ(prompt.Log[0].Caption, "Saving");
        EXPECT_NE(prompt.Log[0].Text.find("\"tsolSkins\""), std::string::npos);
        EXPECT_NE(prompt.Log[0].Text.find("Save under this name anyway?"), std::string::npos);
        EXPECT_EQ(std::filesystem::exists(home / "Blue.plk"), goOn);
        EXPECT_EQ(window->Session().Modified(), !goOn);
    }
    // The game's own package name warns too.
    prompt.Log.clear();
    // The name is the bare prefix, which breaks the rule although it begins correctly. No answer
    // is queued for the question, and nothing may be written.
    files.Files.push_back(QString::fromStdString((home / "tsolSkins.plk").string()));
    window->mnu_SaveAs->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(home / "tsolSkins.plk"));
}

// "*" in the title while modified; a save says so in the status bar.
TEST_F(ProjectWindowTest, TheTitleMarksUnsavedChangesAndSavingSaysSo) {
    const std::string title = "Pellisca v2.5 beta 6 - (Test Soldier) tsolSkinsRed.plk";
    Start();
    NewProject("tsolSkinsRed.plk");
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    AddSkin("Red", "reds");
    EXPECT_EQ(window->windowTitle().toStdString(), title + " *");
    window->mnu_SaveProject->trigger();
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    EXPECT_EQ(window->StatusBarText->text().toStdString(),
              "Project saved: " + (home / "tsolSkinsRed.plk").string());

    files.Files.push_back(QString::fromStdString((home / "tsolSkinsRed2.plk").string()));
    // Modifies the project again, so the missing star in the last title shows that Save As cleared
    // the mark.
    AddSkin("Blue", "blue");
    window->mnu_SaveAs->trigger();
    EXPECT_EQ(window->StatusBarText->text().toStdString(),
              "Project saved: " + (home / "tsolSkinsRed2.plk").string());
    EXPECT_EQ(window->windowTitle().toStdString(),
              "Pellisca v2.5 beta 6 - (Test Soldier) tsolSkinsRed2.plk");
}

} // namespace
} // namespace pellisca::test
