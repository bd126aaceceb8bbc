// File > "New Project from Skin Package...".
#include "ProjectWindowFixture.h"
#include "app/SelectModelDialog.h"
#include "fixtures/SkinPackageFiles.h"

#include <QAction>
#include <QTreeWidget>

namespace pellisca::test {
namespace {

using PackageProjectWindowTest = ProjectWindowTest;

// The package's skins land in the tree; the summary says what fits nowhere.
TEST_F(PackageProjectWindowTest, APackageOpensAsAProjectOfItsModel) {
    Start();
    TempDir packages;
    // The names sort themselves by their parts: "blue1" is the body's default, "blue1T_1" its team
    // t_1, and "blue2John" the face John on the head. "Gibs" follows no such pattern and is left
    // over. The text passed last supplies the caption "Blue Boy"; without it the skin would be
    // called by its own identifier.
    const auto utx =
        WriteSkinPackage(packages, "tsolSkinsBlue", Textures("blue1 blue1T_1 blue2John Gibs"),
                         "[Public]\r\nObject=(Name=tsolSkinsBlue.blue1,Class=Texture,"
                         "Description=\"Blue Boy\")\r\n");
    // Answers for the two file dialogs, in the order they are asked: the package to open, then the
    // project file to create. They must be queued before the command is triggered.
    files.Files = {QString::fromStdString(utx.string()),
                   QString::fromStdString((home / "tsolSkinsBlue.plk").string())};
    window->mnu_NewFromPackage->trigger();

    ASSERT_EQ(files.Log.size(), 2u);
    EXPECT_EQ(files.Log[0].Kind, "open");
    // The package's name already begins with the mesh name of a known model, so it is proposed
    // unchanged for the project.
    EXPECT_EQ(files.Log[1].Request.ProposedName, "tsolSkinsBlue");
    ASSERT_NE(window->Session().CurrentProject(), nullptr);
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"tsolSkinsBlue (tsol)", "  Blue Boy (blue)", "    Body",
                                        "      < Default > ()", "      <Blue Team> (t_1)",
                                        "    Head", "      < Default >John (john)"}));
    // The command saves the project it builds, so the file exists and nothing is left to save.
    EXPECT_FALSE(window->Session().Modified());
    EXPECT_TRUE(std::filesystem::exists(home / "tsolSkinsBlue.plk"));
    ASSERT_FALSE(prompt.Log.empty());
    // The summary comes last, after the import is done, so it is the final entry in the log.
    const RecordingPrompt::Shown& summary = prompt.Log.back();
    EXPECT_EQ(summary.Kind + "|" + summary.Caption, "information|Skin Package");
    // The leftover texture is listed with its file name. The reason after the colon is not pinned
    // down here.
    EXPECT_NE(summary.Text.find("  Gibs (Gibs.bmp): "), std::string::npos) << summary.Text;
}

// No model's mesh name begins the package's name: the person chooses one.
TEST_F(PackageProjectWindowTest, WithoutAMatchingModelThePersonChoosesOne) {
    Start();
    TempDir packages;
    // No description text goes with this package, so the skin found in "abcd1" is captioned with
    // its identifier twice, "abcd (abcd)".
    const auto utx = WriteSkinPackage(packages, "OldSkins", Textures("abcd1"), {});
    files.Files = {QString::fromStdString(utx.string()),
                   QString::fromStdString((home / "tsolSkinsOld.plk").string())};
    // Queued ahead of the command, this step answers the model dialog by taking the first row and
    // pressing OK. The cast to a reference throws if some other dialog turns up, which fails the
    // test rather than clicking blindly.
    dialogs.Steps.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<app::Tfrm_selectmodel&>(dialog);
        select.lista_modelos->setCurrentItem(select.lista_modelos->topLevelItem(0));
        return Click(dialog, "btnOk");
    });
    window->mnu_NewFromPackage->trigger();
    ASSERT_EQ(files.Log.size(), 2u);
    // "OldSkins" cannot serve as a project name for the chosen model, so the proposal is built
    // from the model's prefix instead. It is recorded from the request and does not depend on the
    // answer "tsolSkinsOld.plk".
    EXPECT_EQ(files.Log[1].Request.ProposedName, "tsolSkinsCopy");
    ASSERT_NE(window->Session().CurrentProject(), nullptr);
    // Entry 0 is the project itself, so entry 1 is its first skin.
    EXPECT_EQ(Captions()[1], "  abcd (abcd)");
}

} // namespace
} // namespace pellisca::test
