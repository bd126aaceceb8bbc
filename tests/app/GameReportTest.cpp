// The game's view of the compiled package: the compile message's line and
// the report page of the Actions menu.
#include "ProjectWindowFixture.h"
#include "app/GameClassDialog.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/SkipReasons.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <cstdlib>
#include <filesystem>

namespace pellisca::test {
namespace {

class GameReportTest : public ProjectWindowTest {
protected:
    // The test soldier model as the game's Soldier (prefix "Soldier", so
    // the package name begins with the mesh name), the project
    // SoldierSkinsRed.plk with the skin "Red" (reds): a body texture and
    // the face "John".
    void OpenSoldierProject(const std::string& extraModelKeys = {}) {
        std::filesystem::remove(home / "CustomModels/TestSoldier.plke");
        std::string text = TestModelText("Test Soldier", "Soldier");
        const std::string anchor = "Game=UT\r\n";
        text.insert(text.find(anchor) + anchor.size(), extraModelKeys);
        home.Write("CustomModels/Soldier.plke", text);
        Start();
        NewProject("SoldierSkinsRed.plk");
        AddSkin("Red", "reds");
        AddTexture(*Node({"Red (reds)", "Body"}), Texture("body.bmp"), "< Default >");
        AddTexture(*Node({"Red (reds)", "Head"}), Texture("head.bmp", 2), "< Default >", "John");
        prompt.Log.clear();
    }

    // The person at the class question: the row of that caption, then OK.
    static DialogScript::Step ChooseClass(const QString& caption) {
        return [caption](QDialog& dialog) {
            auto& ask = dynamic_cast<app::Tfrm_gameclass&>(dialog);
            const QList<QListWidgetItem*> found =
                ask.class_list->findItems(caption, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << caption.toStdString();
            if (!found.isEmpty()) {
                ask.class_list->setCurrentItem(found.front());
            }
            return Click(dialog, "btnOk");
        };
    }

    // Runs the report command (with the class question's step first when
    // given); the page's text, empty when no page opened.
    QString ReportPage(QString* html = nullptr, QString* title = nullptr,
                       DialogScript::Step classStep = {}) {
        if (classStep) {
            dialogs.Steps.push_back(classStep);
        }
        QString text;
        dialogs.Steps.push_back([&](QDialog& dialog) {
            auto* browser = dialog.findChild<QTextBrowser*>("GameReportText");
            EXPECT_NE(browser, nullptr);
            if (browser) {
                text = browser->toPlainText();
                if (html) {
                    *html = browser->toHtml();
                }
            }
            if (title) {
                *title = dialog.windowTitle();
            }
            return Click(dialog, "btnClose");
        });
        window->mnu_GameReport->trigger();
        if (!dialogs.Steps.empty()) {
            dialogs.Steps.clear();
        }
        return text;
    }
};

TEST_F(GameReportTest, CompileMessageSaysWhatTheGameListsAndTheMenuShowsTheReport) {
    OpenSoldierProject();
    ASSERT_TRUE(window->mnu_GameReport->isEnabled());

    // Not compiled yet: the command says so and opens no page.
    EXPECT_TRUE(ReportPage().isEmpty());
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "Game Report");
    EXPECT_NE(prompt.Log[0].Text.find("has not been compiled yet"), std::string::npos);
    prompt.Log.clear();

    window->mnu_CreateUTXINT->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    const std::string& message = prompt.Log[0].Text;
    EXPECT_EQ(prompt.Log[0].Caption, "Compilation");
    EXPECT_EQ(message.rfind("Project compiled!\n\nFiles written:", 0), 0u) << message;
    const std::string line = "\n\nThe game lists 1 skin with 1 face for Soldier";
    EXPECT_NE(message.find(line), std::string::npos) << message;
    // The game's errors follow: the Soldier's fixed slot 2 has no texture.
    EXPECT_NE(message.find(".\nError: The skin 'SoldierSkinsRed.reds' has no texture "
                           "'SoldierSkinsRed.reds3' (slot 2)"),
              std::string::npos)
        << message;
    const std::string tail = ".\nThe whole report: Actions > Game Report...";
    EXPECT_EQ(message.substr(message.size() - tail.size()), tail) << message;
    prompt.Log.clear();

    QString html;
    QString title;
    const QString page = ReportPage(&html, &title, ChooseClass("TMale2 (Soldier)"));
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    EXPECT_EQ(title, "Game Report: SoldierSkinsRed");
    for (const char* part :
         {"The game lists 1 skin with 1 face for Soldier", "the game's class TMale2",
          "Skin list of the Player Setup menu", "SoldierSkinsRed.reds", "John",
          "What the game loads", "Team: none", "Team: red", "Team: gold", "Messages"}) {
        EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
    }
    // The Soldier's fixed part is slot 2, the texture "reds3" the model has
    // no section for: the page marks it missing, with the default skin's
    // texture the game takes instead.
    EXPECT_TRUE(html.contains("SoldierSkinsRed.reds3")) << page.toStdString();
    EXPECT_TRUE(html.contains("missing")) << page.toStdString();
    EXPECT_TRUE(html.contains("SoldierSkins.blkt3")) << page.toStdString();
}

// A model that records no player class: the report asks whose rules the
// game goes by, the class of its mesh chosen at first.
TEST_F(GameReportTest, TheClassIsAskedForAModelThatRecordsNone) {
    OpenSoldierProject();
    window->mnu_CreateUTXINT->trigger();
    prompt.Log.clear();
    dialogs.Seen.clear();

    std::vector<std::string> rows;
    std::string label;
    std::string chosen;
    dialogs.Steps.push_back([&](QDialog& dialog) {
        auto& ask = dynamic_cast<app::Tfrm_gameclass&>(dialog);
        label = ask.Label_class->text().toStdString();
        for (int row = 0; row < ask.class_list->count(); ++row) {
            rows.push_back(ask.class_list->item(row)->text().toStdString());
        }
        const QListWidgetItem* current = ask.class_list->currentItem();
        chosen = current && current->isSelected() ? current->text().toStdString() : "";
        EXPECT_TRUE(ask.btnOk->isEnabled());
        return Click(dialog, "btnCancel");
    });
    EXPECT_TRUE(ReportPage().isEmpty()) << "Cancel: no report";
    EXPECT_EQ(dialogs.Seen, std::vector<QString>{"Player Class"});
    EXPECT_EQ(label, "The model records no player class. Check the package with the rules of:");
    EXPECT_EQ(rows, (std::vector<std::string>{"TMale1 (Commando)", "TMale2 (Soldier)",
                                              "TFemale1 (FCommando)", "TFemale2 (SGirl)",
                                              "TSkaarj (TSkM)", "TBoss (Boss)", "TNali (tnalimesh)",
                                              "TCow (TCowMesh)", "Derived from the sections"}));
    EXPECT_EQ(chosen, "TMale2 (Soldier)");
    EXPECT_TRUE(prompt.Log.empty());

    struct Case {
        const char* Choice;
        const char* Rules; // what the page says of the rules
        const char* Summary;
    };
    const Case cases[] = {
        {"Derived from the sections", "derived from the model's sections",
         "The game lists 1 skin with 1 face for Soldier"},
        {"TMale1 (Commando)", "the game's class TMale1", "for Commando"},
        {"TMale2 (Soldier)", "the game's class TMale2", "for Soldier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Choice);
        dialogs.Seen.clear();
        const QString page = ReportPage(nullptr, nullptr, ChooseClass(c.Choice));
        EXPECT_EQ(dialogs.Seen,
                  (std::vector<QString>{"Player Class", "Game Report: SoldierSkinsRed"}));
        EXPECT_TRUE(page.contains(c.Rules)) << page.toStdString();
        EXPECT_TRUE(page.contains(c.Summary)) << page.toStdString();
    }
}

// A mesh the game has no class for: the derived rules are chosen at first,
// with the slots of the model's sections.
TEST(GameClassChoices, AModelOfNoStockMeshStartsWithTheDerivedRules) {
    const std::unique_ptr<TModelo> model = MakeTestModel();
    const std::vector<app::GameClassChoice> choices = app::GameClassChoices(*model);
    ASSERT_EQ(choices.size(), 9u);
    const int chosen = app::DefaultGameClassChoice(choices, *model);
    ASSERT_EQ(chosen, 8);
    const TPlayerClassRules& rules = choices[8].Rules;
    EXPECT_EQ(rules.Origin, RulesOrigin::Derived);
    // Body and Legs are team sections, Head the face, Belt the fixed one.
    EXPECT_EQ(rules.FixedSkin, 3);
    EXPECT_EQ(rules.FaceSkin, 2);
    EXPECT_EQ(rules.TeamSkin1, 0);
    EXPECT_EQ(rules.TeamSkin2, 1);
    EXPECT_EQ(choices[0].Rules.Origin, RulesOrigin::Stock);
}

// A model that records its class is checked by it without a question.
TEST_F(GameReportTest, ARecordedClassIsNotAsked) {
    OpenSoldierProject("PlayerClass=TMale2\r\n");
    // The game's error (no texture for the fixed slot 2) is asked about first.
    prompt.Answers = {true};
    window->mnu_CreateUTXINT->trigger();
    dialogs.Seen.clear();
    const QString page = ReportPage();
    EXPECT_EQ(dialogs.Seen, std::vector<QString>{"Game Report: SoldierSkinsRed"});
    EXPECT_TRUE(page.contains("recorded in the model file for TMale2")) << page.toStdString();
}

// The report page of the bundled sample project, saved where the variable
// says (the manual's picture).
TEST_F(GameReportTest, Screenshot) {
    const char* target = std::getenv("PELLISCA_GAME_REPORT_SCREENSHOT");
    if (!target) {
        GTEST_SKIP() << OptIn("PELLISCA_GAME_REPORT_SCREENSHOT", "<file>");
    }
    const std::filesystem::path bin = BuiltHome();
    ASSERT_TRUE(std::filesystem::exists(bin / "samples/SampleSkinsDemo.plk")) << bin;
    for (const char* folder : {"samples", "CustomModels"}) {
        std::filesystem::copy(bin / folder, home / folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    const std::filesystem::path project = home / "samples/SampleSkinsDemo.plk";
    Start();
    window->LoadProject(project.string());
    ASSERT_NE(window->Session().CurrentProject(), nullptr);
    prompt.Answers = {true}; // the completeness question, if any
    window->mnu_CreateUTXINT->trigger();
    // The sample model is no class of the game: its own sections' rules.
    dialogs.Steps.push_back(ChooseClass("Derived from the sections"));
    dialogs.Steps.push_back([&](QDialog& dialog) {
        dialog.resize(900, 700);
        dialog.show();
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(dialog.grab().save(QString::fromUtf8(target)));
        return Click(dialog, "btnClose");
    });
    window->mnu_GameReport->trigger();
    EXPECT_TRUE(dialogs.Steps.empty());
}

} // namespace
} // namespace pellisca::test
