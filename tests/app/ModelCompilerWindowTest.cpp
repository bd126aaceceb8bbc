/*
 * Runs the model compiler, and the command that makes models for a game's player classes, from the
 * main window's menu and checks what the main window does afterwards. The dialogs are answered by
 * functions queued in dialogs.Steps, one for each dialog in the order they open, and dialogs.Seen
 * records their titles. Steps, prompt answers and file choices must be in place before the menu
 * item is triggered, because the trigger returns after the dialogs have closed. The results are
 * read from the session: its model catalog, the current project and the project's file.
 */
#include "ModelCompilerTestSupport.h"
#include "ProjectWindowFixture.h"
#include "app/SelectModelDialog.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "platform/AtomicFile.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace pellisca::test {
namespace {

// The main window of the soldier home; the model compiler opens from the
// advanced mode's menu item.
class ModelCompilerWindowTest : public ProjectWindowTest {
protected:
    // The person at File > "Model Compiler...": the soldier mesh of
    // SoldierSkins.u compiled, then "Finish".
    void CompileSoldierStep() {
        // Runs while the compiler is open. The cast to a reference throws if another kind of
        // dialog turns up, so a wrong order of dialogs can't go unnoticed.
        dialogs.Steps.push_back([this](QDialog& dialog) {
            auto& compiler = dynamic_cast<app::Tmodelcompiler&>(dialog);
            compiler.cbUseINT->setChecked(false);
            // The file must be queued before the trigger on the next line, which opens the chooser
            // and takes it.
            files.Files.push_back(QString::fromStdString((home / "SoldierSkins.u").string()));
            compiler.utpackage_select->trigger();
            compiler.edMenuname->setText("Compiled Soldier");
            compiler.btn_compile_lm->click();
            return Click(dialog, "btn_ok_lm");
        });
    }
    void OpenModelCompiler() {
        // Expert mode comes first because the compiler's menu item belongs to it.
        window->mnu_Expertmode->trigger();
        window->mnu_ModelCompiler->trigger();
    }
};

TEST_F(ModelCompilerWindowTest, FinishOffersANewProjectForTheNewModel) {
    Start();
    // The single yes is for the offer of a new project. The message that the compilation finished
    // needs no answer.
    prompt.Answers = {true};
    CompileSoldierStep();
    // The model list opens with the new model chosen; Ok takes it.
    std::string chosen;
    // The step writes to chosen by reference while OpenModelCompiler() runs, so the variable is
    // declared out here and checked after that call.
    dialogs.Steps.push_back([&](QDialog& dialog) {
        auto& select = dynamic_cast<app::Tfrm_selectmodel&>(dialog);
        const QTreeWidgetItem* item = select.lista_modelos->currentItem();
        // A missing or unselected item becomes an empty text, which then fails the check below
        // instead of crashing inside the dialog.
        chosen = item && item->isSelected() ? item->text(0).toStdString() : "";
        // Ok leads on to the choice of the project file, so its name has to be queued before the
        // click.
        files.Files.push_back(QString::fromStdString((home / "SoldierSkinsNew.plk").string()));
        return Click(dialog, "btnOk");
    });
    OpenModelCompiler();

    EXPECT_EQ(dialogs.Seen, (std::vector<QString>{"Model Compiler", "Select Model"}));
    ASSERT_GE(prompt.Log.size(), 2u) << prompt.Log.front().Kind << " " << prompt.Log.front().Text;
    EXPECT_EQ(prompt.Log[0].Text, "Model compilation finished!");
    EXPECT_EQ(prompt.Log[1].Kind, "ask");
    EXPECT_EQ(prompt.Log[1].Text,
              "The model \"Compiled Soldier\" is ready. Start a new project for it?");
    // The catalog was read again: the new model is in it.
    ASSERT_EQ(window->Session().Models().size(), 2u);
    EXPECT_EQ(chosen, "Compiled Soldier");
    ASSERT_NE(window->Session().CurrentProject(), nullptr);
    // The prefix comes from the mesh "Soldier", although the model was named "Compiled Soldier".
    EXPECT_EQ(window->Session().CurrentModel().Prefix, "Soldier");
    EXPECT_EQ(window->Session().CurrentModel().Mesh, "SoldierSkins.Soldier");
    EXPECT_EQ(window->Session().ProjectFile(), (home / "SoldierSkinsNew.plk").string());
}

TEST_F(ModelCompilerWindowTest, DecliningTheOfferKeepsTheWindowWithoutAProject) {
    Start();
    prompt.Answers = {false};
    CompileSoldierStep();
    OpenModelCompiler();
    EXPECT_EQ(dialogs.Seen, std::vector<QString>{"Model Compiler"});
    EXPECT_EQ(window->Session().CurrentProject(), nullptr);
    // Declining concerns the project alone; the compiled model is in the catalog all the same.
    EXPECT_EQ(window->Session().Models().size(), 2u);
    // Closing the compiler without a compile asks nothing.
    prompt.Log.clear();
    // This step presses "Finish" straight away. With nothing compiled there is no model to offer,
    // so the prompt must stay silent.
    dialogs.Steps.push_back([](QDialog& dialog) { return Click(dialog, "btn_ok_lm"); });
    window->mnu_ModelCompiler->trigger();
    EXPECT_TRUE(prompt.Log.empty());
}

TEST_F(ModelCompilerWindowTest, MakeAllModelsReportsWhatItMadeAndSkipped) {
    const std::filesystem::path system = home / "game" / "System";
    {
        // Builds a package with two player classes, one usable and one not, so that a single run
        // shows both outcomes.
        MeshPackageBuilder b;
        const std::int32_t lod = b.AddLodMesh("AlphaMesh", TwoFrameMesh(), ThreeFaceLod());
        const std::int32_t texture =
            b.AddRaw("Texture", "Skin", PropertyBodyBuilder(b.Package()).Finish());
        PackageBuilder& p = b.Package();
        AddPlayerClass(
            p, "TAlpha",
            PropertyBodyBuilder(p).Object("Mesh", lod).Str("MenuName", "Alpha").Finish());
        // The Mesh property of this class points to a texture, so there is no mesh to make a model
        // from and the class must be reported as skipped.
        AddPlayerClass(p, "TTex", PropertyBodyBuilder(p).Object("Mesh", texture).Finish());
        std::filesystem::create_directories(system);
        WriteFileAtomic(system / "Players.u", b.Build());
        home.Write("game/System/Players.int",
                   "[Public]\r\n"
                   "Object=(Name=Players.TAlpha,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n"
                   "Object=(Name=Players.TTex,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n");
    }
    // Written before Start(), so that the game folder is already set when the window comes up.
    home.Write("pellisca.ini",
               "[Configuration]\r\nUnrealTournamentDirectory=" + (home / "game").string() + "\r\n");
    Start();
    EXPECT_EQ(window->mnu_MakeAllModels->text(), "Make models for the game's player classes...");
    std::string report;
    dialogs.Steps.push_back([&](QDialog& dialog) {
        // The report is copied out while the dialog is open, as its text field can't be relied on
        // afterwards.
        report = dialog.findChild<QPlainTextEdit*>("report")->toPlainText().toStdString();
        return Click(dialog, "btnOk");
    });
    prompt.Answers = {true};
    window->mnu_MakeAllModels->trigger();

    ASSERT_FALSE(prompt.Log.empty());
    EXPECT_EQ(prompt.Log[0].Kind, "ask");
    EXPECT_EQ(dialogs.Seen, std::vector<QString>{"Make models"});
    EXPECT_NE(report.find("Made "), std::string::npos) << report;
    EXPECT_NE(report.find("Alpha"), std::string::npos) << report;
    EXPECT_NE(report.find("Skipped Players.TTex"), std::string::npos) << report;
    // As with a single compile, the file takes the mesh's name, AlphaMesh, and not the class name
    // TAlpha or the menu name.
    EXPECT_TRUE(std::filesystem::exists(home / "CustomModels" / "AlphaMesh.plkez"));
    // The catalog follows.
    ASSERT_EQ(window->Session().Models().size(), 2u);

    // A second run keeps the model made before and says so.
    dialogs.Steps.push_back([&](QDialog& dialog) {
        report = dialog.findChild<QPlainTextEdit*>("report")->toPlainText().toStdString();
        return Click(dialog, "btnOk");
    });
    prompt.Answers = {true};
    window->mnu_MakeAllModels->trigger();
    EXPECT_NE(report.find("TAlpha (Players.int): the model file AlphaMesh.plkez already exists"),
              std::string::npos)
        << report;
    // Still 2: the model that was kept must not be listed twice.
    EXPECT_EQ(window->Session().Models().size(), 2u);
}

TEST_F(ModelCompilerWindowTest, MakeAllModelsWithoutTheGameFolderSaysWhere) {
    // This folder is named in the settings but never created. The command must stop with one error
    // that gives the System path it looked for, and open no dialog.
    home.Write("pellisca.ini", "[Configuration]\r\nUnrealTournamentDirectory=" +
                                   (home / "nogame").string() + "\r\n");
    Start();
    window->mnu_MakeAllModels->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_NE(prompt.Log[0].Text.find((home / "nogame" / "System").string()), std::string::npos);
    EXPECT_TRUE(dialogs.Seen.empty());
}

} // namespace
} // namespace pellisca::test
