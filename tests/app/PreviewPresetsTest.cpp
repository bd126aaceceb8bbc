/*
 * Checks that camera presets and the model's placement travel correctly between the preview scene,
 * the project's working model, the session's installed models and the model file. The tests move
 * the camera or the player directly, trigger a menu command and then compare these places with
 * each other. Preset edits stay in the working model until they are saved, while saving a position
 * writes the file at once.
 */
#include "PreviewFixture.h"
#include "app/PreviewControls.h"
#include "preview/TPreview.h"

#include <QAction>
#include <QListWidget>

namespace pellisca::test {
namespace {

// Reads the same presets from three sides: the list widget, the project's model and the file on
// disk. A test can therefore tell a change that was merely displayed from one that was stored or
// saved.
class PreviewPresetsTest : public PreviewWindowTest {
protected:
    app::PreviewControls& Controls() { return *window->PanelPreviewControls; }
    const std::vector<TCameraPreset>& Presets() {
        return window->Session().CurrentProject()->Model().Presets;
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> items;
        for (int i = 0; i < Controls().presets->count(); ++i) {
            items.push_back(Controls().presets->item(i)->text().toStdString());
        }
        return items;
    }
    // Runs the popup handler first, so the enabled state read is the one a user would meet on
    // opening the menu.
    bool RemoveOffered() {
        window->PopupPresetsPopup();
        return Controls().mnu_PresetRemove->isEnabled();
    }
    const TCamera& Camera() { return window->Preview->Scene.GLCamera; }
    std::string ModelFile() { return ReadText(home / "CustomModels/TestSoldier.plke"); }
};

TEST_F(PreviewPresetsTest, PopupCommandsEditTheWorkingModelsPresetsAndSaveThem) {
    OpenRedSkinPreview();
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Front"}));
    EXPECT_FALSE(RemoveOffered());

    // One notch forward brings the camera to 2000 / 1.1 = 1818.2, which the new preset must record
    // as its CameraZ.
    window->FormMouseWheel(120);
    prompt.TextAnswers = {"Close"};
    Controls().mnu_PresetNew->trigger();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Front", "Close"}));
    EXPECT_EQ(Controls().presets->currentRow(), 1);
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "New Preset");
    EXPECT_EQ(prompt.Log[0].Text, "Preset Name:\nPreset#2");
    ASSERT_EQ(Presets().size(), 2u);
    EXPECT_NEAR(Presets()[1].CameraZ, 2000.0f / 1.1f, 1e-2f);
    EXPECT_TRUE(RemoveOffered());

    // A double click uses a preset.
    emit Controls().presets->itemDoubleClicked(Controls().presets->item(0));
    EXPECT_NEAR(Camera().Position.Z, 2000.0f, 1e-2f);
    EXPECT_EQ(Controls().presets->currentRow(), 0);

    Controls().presets->setCurrentRow(1);
    // One answer is queued for two renames. The first takes it, and the second finds none and
    // counts as cancelled.
    prompt.TextAnswers = {"Near"};
    Controls().mnu_PresetRename->trigger();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Front", "Near"}));
    EXPECT_EQ(prompt.Log.back().Caption, "Preset Rename");
    EXPECT_EQ(prompt.Log.back().Text, "Preset Name:\nClose");
    // Cancel changes nothing.
    Controls().mnu_PresetRename->trigger();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Front", "Near"}));

    // Two notches back from 2000 give 2000 * 1.1 * 1.1 = 2420. Selecting row 1 above must not have
    // moved the camera, or the result would start from 1818.2.
    window->FormMouseWheel(-240);
    Controls().mnu_PresetSet->trigger();
    EXPECT_EQ(Presets()[1].Name, "Near");
    EXPECT_NEAR(Presets()[1].CameraZ, 2000.0f * 1.21f, 1e-2f);

    Controls().mnu_PresetSaveinPLKE->trigger();
    // Presets are numbered from 1 in the file, so index 1 is written as Preset2.
    EXPECT_NE(ModelFile().find("Preset2=Near;"), std::string::npos) << ModelFile();
    ASSERT_EQ(window->Session().Models()[0]->Presets.size(), 2u);
    EXPECT_EQ(window->Session().Models()[0]->Presets[1].Name, "Near");
    EXPECT_EQ(window->Session().CurrentModel().Presets.size(), 2u);

    // Moves the camera to 2200, so the 2000 expected after the removal has to come from applying
    // the remaining preset.
    window->FormMouseWheel(120);
    Controls().mnu_PresetRemove->trigger();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Front"}));
    EXPECT_EQ(Controls().presets->currentRow(), 0);
    EXPECT_NEAR(Camera().Position.Z, 2000.0f, 1e-2f);
    EXPECT_FALSE(RemoveOffered());
    EXPECT_EQ(Presets().size(), 1u);
    // Only saving writes the file.
    EXPECT_NE(ModelFile().find("Preset2=Near;"), std::string::npos);
}

TEST_F(PreviewPresetsTest, SaveWritesTheModelsPlacementIntoItsFile) {
    OpenRedSkinPreview();
    window->mnu_Expertmode->trigger();
    window->Preview->Scene.Player.Position = {12.5f, 0.0f, -3.0f};
    window->Preview->Scene.Player.Turn = 90.0f;
    window->mnu_SavePosition->trigger();
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    const std::string file = ModelFile();
    EXPECT_NE(file.find("OffsetX=12.50000"), std::string::npos) << file;
    EXPECT_NE(file.find("OffsetZ=-3.00000"), std::string::npos) << file;
    EXPECT_NE(file.find("Turn=90.00000"), std::string::npos) << file;
    // The placement must reach the installed model, the project's model and the current model
    // alike; one field is checked in each.
    EXPECT_EQ(window->Session().Models()[0]->OffsetX, 12.5f);
    EXPECT_EQ(window->Session().CurrentProject()->Model().Turn, 90.0f);
    EXPECT_EQ(window->Session().CurrentModel().OffsetZ, -3.0f);
}

TEST_F(PreviewPresetsTest, AFailedSaveIsShownAndLeavesTheModelAlone) {
    OpenRedSkinPreview();
    // A directory with the file's name makes the write fail.
    std::filesystem::remove(home / "CustomModels/TestSoldier.plke");
    std::filesystem::create_directory(home / "CustomModels/TestSoldier.plke");
    window->Preview->Scene.Player.Position = {7.0f, 0.0f, 0.0f};
    window->mnu_SavePosition->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    // The models in memory keep their old offset although the player stands at 7, so they may
    // change only after a successful write.
    EXPECT_EQ(window->Session().CurrentProject()->Model().OffsetX, 0.0f);
    EXPECT_EQ(window->Session().Models()[0]->OffsetX, 0.0f);
}

} // namespace
} // namespace pellisca::test
