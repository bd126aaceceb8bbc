/*
 * Checks that choices on the options page agree with the open project after it is saved, loaded or
 * swapped for one of another model. Each test drives the real window: it brings a project in,
 * reads the page's widgets, and compares them with the session's project or with the stored value.
 * The page object stays the same across loads, so every load has to refill its widgets. A load
 * must also leave the session unmodified, even where the page shows something other than what the
 * file holds.
 */
#include "ProjectWindowFixture.h"
#include "app/ProjectOptionsPage.h"
#include "fixtures/ProjectBuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace pellisca::test {
namespace {

using app::ProjectOptionsPage;

// "Add Server support" unticked, saved and reopened stays unticked, and so
// does the .umod's choice.
TEST_F(ProjectWindowTest, ServerSupportSurvivesAReopen) {
    Start();
    for (const bool server : {false, true}) {
        NewProject("tsolSkinsSrv.plk");
        ProjectOptionsPage& page = *window->OptionsPage;
        ASSERT_TRUE(page.umod_serversupport->isChecked()) << "a new project starts ticked";
        if (!server) {
            page.umod_serversupport->click();
        } else {
            // This round leaves the box alone and edits the version instead, so the ticked state
            // is saved along with another change.
            page.umod_version->setText("2");
        }
        window->mnu_SaveProject->trigger();
        ASSERT_FALSE(window->Session().Modified());
        // Another project goes through the same page first. A new project starts ticked, so an
        // unticked box after the load can only have come from the saved file.
        NewProject("tsolSkinsOther.plk");
        window->LoadProject((home / "tsolSkinsSrv.plk").string());
        EXPECT_EQ(page.umod_serversupport->isChecked(), server);
        EXPECT_EQ(window->Session().CurrentProject()->Options.ServerSupport, server);
        // Filling the widgets from a loaded project must not count as an edit.
        EXPECT_FALSE(window->Session().Modified());
    }
}

// A model with a masked section keeps "One per texture": the other choices
// are shown disabled with the reason, and are open again for other models.
TEST_F(ProjectWindowTest, PalettesChoicesAModelForcesAreDisabledWithTheReason) {
    std::string masked = TestModelText("Masked Soldier", "tmsk");
    const std::string head = "Name=Head\r\n";
    // The new line goes straight after "Name=Head", so it belongs to the head's section. The text
    // must contain that line: find() would otherwise return npos, and npos + 11 wraps round to
    // offset 10.
    masked.insert(masked.find(head) + head.size(), "Masked=Yes\r\n");
    home.Write("CustomModels/MaskedSoldier.plke", masked);
    ProjectBuilder builder;
    builder.Model = "tmsk";
    builder.General = {{"ReducePalettes", "2"}};
    const std::filesystem::path file = builder.WriteTo(home / "tmskSkinsA.plk");
    Start();
    window->LoadProject(file.string());
    ASSERT_TRUE(window->Session().CurrentProject());
    ASSERT_EQ(window->Session().CurrentProject()->Model().Prefix, "tmsk");
    ProjectOptionsPage& page = *window->OptionsPage;
    QButtonGroup& palettes = *page.opt_reducepalettesButtons;
    // The file stores 2, yet the page shows 0, the one choice this model allows.
    EXPECT_EQ(palettes.checkedId(), 0);
    EXPECT_TRUE(palettes.button(0)->isEnabled());
    for (int id : {1, 2}) {
        EXPECT_FALSE(palettes.button(id)->isEnabled()) << id;
        EXPECT_NE(palettes.button(id)->toolTip().indexOf("masked sections"), -1) << id;
    }
    EXPECT_FALSE(window->Session().Modified());

    // The second project stores 1 for a model without masked sections, so the stored value shows
    // unchanged. The same buttons are reused, which is why both the disabling and the tool tips
    // have to be undone.
    window->LoadProject([&] {
        ProjectBuilder plain;
        plain.Model = "tsol";
        plain.General = {{"ReducePalettes", "1"}};
        return plain.WriteTo(home / "tsolSkinsB.plk").string();
    }());
    ASSERT_EQ(window->Session().CurrentProject()->Model().Prefix, "tsol");
    EXPECT_EQ(palettes.checkedId(), 1);
    for (QAbstractButton* button : palettes.buttons()) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().isEmpty());
    }
}

} // namespace
} // namespace pellisca::test
