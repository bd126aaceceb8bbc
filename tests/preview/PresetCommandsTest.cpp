/*
 * Tests the commands behind the preset list and the saving of presets and positions. The first
 * fixture holds a working model, the list that shows its presets, a scene and a prompt with
 * prepared answers; its tests check that model and list stay in step and that the camera moves
 * only when a preset is applied. The second fixture adds a model file on disk and a catalog entry
 * read from it, and compares file, entry and working model after a save, a failed save and a save
 * without an entry. It runs once with a plain and once with a packed file.
 */
#include "preview/PresetCommands.h"

#include "fixtures/ModelFileBuilder.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "models/ModelFileReader.h"
#include "models/ModelPresetFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "preview/PositionSteps.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// After the name come the camera's x, y and z, then those of the target it looks at.
const TCameraPreset Front{"Front", 0, 0, 2000, 0, 0, 0};
const TCameraPreset Back{"Back", 0, 0, -2000, 0, 0, 0};
const TCameraPreset Top{"Top", 0, 2000, 1, 0, 10, 0};

// A working model with three presets, the list showing them, item 1 selected,
// and a scene whose camera and target stand somewhere else.
class PresetCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        working.Presets = {Front, Back, Top};
        presets.Items = {"Front", "Back", "Top"};
        presets.Selected = 1;
        // None of the presets has these values, so a view that was applied by mistake, or one that
        // was not taken over, shows up in the checks.
        scene.GLCamera.Position = {100, 200, 300};
        scene.DummyCubeTarget.Position = {1, 2, 3};
    }
    // For tests where only the order and the names matter.
    std::vector<std::string> PresetNames() const {
        std::vector<std::string> names;
        for (const auto& preset : working.Presets) {
            names.push_back(preset.Name);
        }
        return names;
    }

    TModelo working;
    TSelectionList presets;
    TScene scene;
    RecordingPrompt prompt;
};

TEST_F(PresetCommandsTest, NewProposesTheNextNumberAndAddsTheCurrentViewSelected) {
    prompt.TextAnswers.push_back("Close");
    PresetNew(working, presets, scene, prompt);

    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "input");
    EXPECT_EQ(prompt.Log[0].Caption, "New Preset");
    // The log joins the label and the proposed text with a line break. Three presets exist, so the
    // proposed number is 3 + 1 = 4.
    EXPECT_EQ(prompt.Log[0].Text, "Preset Name:\nPreset#4");
    EXPECT_EQ(presets.Items, (std::vector<std::string>{"Front", "Back", "Top", "Close"}));
    // The new preset goes to the end, and its index 3 becomes the selection.
    EXPECT_EQ(presets.Selected, 3);
    ASSERT_EQ(working.Presets.size(), 4u);
    EXPECT_EQ(working.Presets[3], (TCameraPreset{"Close", 100, 200, 300, 1, 2, 3}));
}

TEST_F(PresetCommandsTest, RenameProposesTheSelectedNameAndRenamesBoth) {
    prompt.TextAnswers.push_back("Behind");
    PresetRename(working, presets, prompt);
    EXPECT_EQ(prompt.Log.at(0).Caption, "Preset Rename");
    EXPECT_EQ(prompt.Log.at(0).Text, "Preset Name:\nBack");
    EXPECT_EQ(presets.Items, (std::vector<std::string>{"Front", "Behind", "Top"}));
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"Front", "Behind", "Top"}));
    // Only the name may change; the camera still has the value from Back.
    EXPECT_EQ(working.Presets[1].CameraZ, -2000.0f);
}

TEST_F(PresetCommandsTest, CancelEmptyOrUnwritableNamesChangeNothing) {
    struct Case {
        std::optional<std::string> Answer;
        bool Throws;
    };
    // No answer stands for cancel. A semicolon separates the fields of a preset in the model file
    // and a line break ends its line, so names with either can't be written and are refused with
    // an error.
    const Case cases[] = {{std::nullopt, false}, {"", false}, {"A;B", true}, {"A\nB", true}};
    for (const Case& c : cases) {
        // Nothing is set up again between passes, because each of them must leave model, list and
        // selection as they were.
        for (bool rename : {false, true}) {
            SCOPED_TRACE((rename ? "rename " : "new ") + c.Answer.value_or("<cancel>"));
            // Replaces the whole queue, so an answer left unused by one pass can't reach the next.
            prompt.TextAnswers = {c.Answer};
            auto run = [&] {
                if (rename) {
                    PresetRename(working, presets, prompt);
                } else {
                    PresetNew(working, presets, scene, prompt);
                }
            };
            if (c.Throws) {
                EXPECT_THROW(run(), PelliscaError);
            } else {
                EXPECT_NO_THROW(run());
            }
            EXPECT_EQ(working.Presets, (std::vector<TCameraPreset>{Front, Back, Top}));
            EXPECT_EQ(presets.Items, (std::vector<std::string>{"Front", "Back", "Top"}));
            EXPECT_EQ(presets.Selected, 1);
        }
    }
}

TEST_F(PresetCommandsTest, RemoveMovesTheRestUpThenSelectsAndAppliesTheFirst) {
    // Gives the first preset values of its own, so the checks below prove that its view was
    // applied after Back, the selected one, was removed.
    working.Presets[0] = {"Front", 5, 6, 700, 0, 1, 0};
    EXPECT_TRUE(PresetRemoveEnabled(presets));
    PresetRemove(working, presets, scene);
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"Front", "Top"}));
    EXPECT_EQ(presets.Items, (std::vector<std::string>{"Front", "Top"}));
    EXPECT_EQ(presets.Selected, 0);
    EXPECT_EQ(scene.GLCamera.Position, (Vec3{5, 6, 700}));
    EXPECT_EQ(scene.DummyCubeTarget.Position, (Vec3{0, 1, 0}));
}

TEST_F(PresetCommandsTest, RemoveIsDisabledAndDoesNothingWithOnePreset) {
    working.Presets = {Front};
    presets.Items = {"Front"};
    presets.Selected = 0;
    EXPECT_FALSE(PresetRemoveEnabled(presets));
    // The command is called although it is disabled, to show that it keeps the last preset by
    // itself and doesn't rely on its button.
    PresetRemove(working, presets, scene);
    EXPECT_EQ(working.Presets.size(), 1u);
    EXPECT_EQ(presets.Count(), 1);
    // With nothing removed, no preset is applied either, and the camera stays.
    EXPECT_EQ(scene.GLCamera.Position, (Vec3{100, 200, 300}));
}

TEST_F(PresetCommandsTest, SetKeepsTheNameAndTakesTheCurrentView) {
    PresetSet(working, presets, scene);
    EXPECT_EQ(working.Presets[1], (TCameraPreset{"Back", 100, 200, 300, 1, 2, 3}));
    // The neighbours on both sides are compared too, so a write to the wrong index would be
    // noticed.
    EXPECT_EQ(working.Presets[0], Front);
    EXPECT_EQ(working.Presets[2], Top);
}

TEST_F(PresetCommandsTest, WithoutSelectionRenameRemoveAndSetDoNothing) {
    // -1 is no selection, and 3 is one past the last of the three items.
    for (int selected : {-1, 3}) {
        presets.Selected = selected;
        // An answer is ready, so a rename that did ask would go through and be seen in the log.
        prompt.TextAnswers = {std::string("X")};
        PresetRename(working, presets, prompt);
        PresetRemove(working, presets, scene);
        PresetSet(working, presets, scene);
        EXPECT_TRUE(prompt.Log.empty()) << "nobody is asked";
        EXPECT_EQ(working.Presets, (std::vector<TCameraPreset>{Front, Back, Top}));
        EXPECT_EQ(presets.Count(), 3);
        EXPECT_EQ(scene.GLCamera.Position, (Vec3{100, 200, 300}));
    }
}

TEST(PresetCommands, ApplyPresetMovesCameraAndTarget) {
    TScene scene;
    ApplyPresetToScene(Top, scene);
    EXPECT_EQ(scene.GLCamera.Position, (Vec3{0, 2000, 1}));
    EXPECT_EQ(scene.DummyCubeTarget.Position, (Vec3{0, 10, 0}));
}

// The steps the positioning keys take (TPreview::KeyPress).
TEST(PresetCommands, PositionStepsByIncrement) {
    struct Case {
        int Increment;
        double Move, Rotation, Scale;
    };
    for (const Case& c : {Case{0, 0.5, 1, 0.01}, Case{1, 5, 22.5, 0.1}, Case{2, 20, 90, 1}}) {
        TPositionSteps steps = PositionSteps(c.Increment);
        EXPECT_EQ(steps.Move, c.Move) << c.Increment;
        EXPECT_EQ(steps.Rotation, c.Rotation) << c.Increment;
        EXPECT_EQ(steps.Scale, c.Scale) << c.Increment;
    }
    // These are the values next to the valid range 0 to 2 on either side.
    for (int increment : {3, -1}) {
        try {
            PositionSteps(increment);
            // Reached only when nothing was thrown. The try block is used because the message is
            // checked as well as the type.
            ADD_FAILURE() << increment;
        } catch (const PelliscaError& e) {
            EXPECT_EQ(std::string(e.what()), "no increment " + std::to_string(increment));
        }
    }
}

// A catalog entry read from a model file in a fresh home folder, and the
// working model copied from it.
class PresetSaveTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        HomeFolder::Set(home.Path());
        auto builder = ModelFileBuilder::SecondLayout("Foo", "Foo");
        builder.Key("Mesh", "Botpack.Foo")
            .Key("Preset1", "Front;0;0;2000;0;0;0")
            .Key("Preset2", "Back;0;0;-2000;0;0;0")
            .Key("Preset3", "Top;0;2000;0;0;0;0");
        // The parameter picks the form of the file, packed with one bitmap entry or plain text.
        // The keys are the same in both, so the tests can expect the same results.
        file = GetParam() ? builder.WritePacked(home / "CustomModels/Foo.plkez",
                                                {{WireEntryName("Foo", 1), WireBmpBytes(8, 8)}})
                          : builder.WritePlain(home / "CustomModels/Foo.plke");
        entry = ReadFile();
        working.Assign(*entry);
    }
    // Reads the file from disk again at each call, so a test sees what was really written and not
    // a model held in memory. The result is null when the file can't be read.
    std::unique_ptr<TModelo> ReadFile() const {
        auto ini = ReadModelFileIni(file);
        return ini ? ReadModel(*ini, file) : nullptr;
    }

    TempDir home;
    std::filesystem::path file;
    // Owned by the fixture; the commands get the plain pointer, or null for a model without a
    // catalog entry.
    std::unique_ptr<TModelo> entry;
    TModelo working;
    TScene scene;
};

TEST_P(PresetSaveTest, SavingOnePresetOfThreeLeavesOneInFileEntryAndWorkingModel) {
    ASSERT_NE(entry, nullptr);
    // One preset replaces three, so the old Preset2 and Preset3 keys must disappear from the file
    // or they would be read back. The 0.126 is there to show the rounding.
    working.Presets = {{"Side", 1500, 0, 0, 0, 0.126f, 0}};
    PresetSaveInModelFile(working, entry.get());
    const std::vector<TCameraPreset> saved{{"Side", 1500, 0, 0, 0, 0.13f, 0}};
    EXPECT_EQ(ReadFile()->Presets, saved) << "written with two decimals";
    EXPECT_EQ(entry->Presets, saved);
    // The working model takes the rounded 0.13 too, so it matches what the next reading of the
    // file gives.
    EXPECT_EQ(working.Presets, saved);
}

TEST_P(PresetSaveTest, SavedPositionIsWhatANewWorkingModelShows) {
    ASSERT_NE(entry, nullptr);
    // Saving the position must neither write this preset nor drop it.
    working.Presets.push_back({"Unsaved", 1, 1, 1, 0, 0, 0});
    scene.Player.Scale = {1.03f, 2, 0.5f};
    scene.Player.Position = {10, -20, 30.5f};
    scene.Player.Pitch = 90;
    scene.Player.Roll = -22.5f;
    scene.Player.Turn = 1.0f / 3.0f;

    SavePosition(entry->Location, scene, working, entry.get());

    // The third of a turn comes back as 0.33333, so the turn is kept with five decimals where
    // presets have two. The other values pass through unchanged.
    const TModelPlacement saved{1.03f, 2, 0.5f, 10, -20, 30.5f, 90, -22.5f, 0.33333f};
    EXPECT_EQ(PlacementOf(*ReadFile()), saved);
    EXPECT_EQ(PlacementOf(*entry), saved) << "the catalog entry agrees with the file";
    EXPECT_EQ(PlacementOf(working), saved);
    // Three presets came from the file and one was added above.
    EXPECT_EQ(working.Presets.size(), 4u) << "unsaved preset edits stay";
    // Stands for opening the model again: a new working model is copied from the catalog entry and
    // has to show the saved position without another reading of the file.
    TModelo fresh;
    fresh.Assign(*entry);
    EXPECT_EQ(PlacementOf(fresh), saved);
}

TEST_P(PresetSaveTest, FailureLeavesWorkingModelAndCatalogEntryUnchanged) {
    ASSERT_NE(entry, nullptr);
    // A file that may only be read makes both saves fail when they write.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    working.Presets = {Front};
    scene.Player.Scale = {3, 3, 3};
    // The copies are taken after the edits, so unchanged means for the working model that it keeps
    // its unsaved preset.
    const TModelo entryBefore = *entry;
    const TModelo workingBefore = working;

    EXPECT_THROW(PresetSaveInModelFile(working, entry.get()), PelliscaError);
    EXPECT_THROW(SavePosition(entry->Location, scene, working, entry.get()), PelliscaError);

    // Runs the same two comparisons for the catalog entry and for the working model, each paired
    // with its copy.
    for (const auto& [model, before] :
         {std::pair{entry.get(), &entryBefore}, std::pair{&working, &workingBefore}}) {
        EXPECT_EQ(model->Presets, before->Presets);
        EXPECT_EQ(PlacementOf(*model), PlacementOf(*before));
    }
}

TEST_P(PresetSaveTest, WithoutCatalogEntryOnlyTheWorkingModelChanges) {
    ASSERT_NE(entry, nullptr);
    working.Presets = {Top};
    scene.Player.Scale = {2, 2, 2};
    // Without an entry the file is still written, as the last check shows. The fixture's own entry
    // isn't passed in, so it keeps its three presets and its scale of 1.
    PresetSaveInModelFile(working, nullptr);
    SavePosition(working.Location, scene, working, nullptr);
    EXPECT_EQ(working.Presets, std::vector<TCameraPreset>{Top});
    EXPECT_EQ(working.ScaleX, 2.0f);
    EXPECT_EQ(entry->Presets.size(), 3u);
    EXPECT_EQ(entry->ScaleX, 1.0f);
    EXPECT_EQ(ReadFile()->Presets, std::vector<TCameraPreset>{Top});
}

// Bool() supplies false and true, and the lambda names the two runs Plain and Packed in the test
// output.
INSTANTIATE_TEST_SUITE_P(ModelFile, PresetSaveTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Packed" : "Plain"; });

} // namespace
} // namespace pellisca::test
