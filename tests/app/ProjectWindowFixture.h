#pragma once

#include "AppTestSupport.h"
#include "ScriptedDialogs.h"
#include "app/MainWindow.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace pellisca::test {

// A main window in a fresh home folder holding the test soldier model
// (prefix "tsol": section 1 "Body" with teams, section 2 "Head" with faces),
// with the person scripted at every dialog.
class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The model file text; extraModelKeys go into its [Model] section.
    void WriteModel(const std::string& extraModelKeys = "");
    // The window talks to `prompt` unless another prompt is given.
    app::Tmain_unificada& Start(Prompt* other = nullptr);

    // File > "New Project..." choosing the first model and the file name.
    void NewProject(const std::string& fileName);
    // "New Skin..." on the project node with the dialog filled.
    void AddSkin(const std::string& description, const std::string& code);
    // "Add Texture..." on a section node with the dialog filled.
    void AddTexture(ProjectNode& section, const std::filesystem::path& bitmap,
                    const std::string& team, const std::string& face = "");
    // The window started and a new project tsolSkinsRed.plk with the skin
    // "Red" (reds): a body texture and the face "John" for the head. The
    // prompt's log is cleared afterwards.
    void OpenRedSkinProject(Prompt* other = nullptr);
    // Runs a popup item for a node as the right click would.
    void RunPopup(ProjectNode* node, QAction* item);

    // The node reached by captions from the root ("Red (abxx)", "Body", ...).
    ProjectNode* Node(const std::vector<std::string>& captions);
    // Every caption below the root, indented by level.
    std::vector<std::string> Captions();
    std::filesystem::path Texture(const std::string& name, int seed = 1);

    TempDir home;
    RecordingPrompt prompt;
    ScriptedFileDialogs files;
    DialogScript dialogs;
    std::unique_ptr<app::Tmain_unificada> window;
};

} // namespace pellisca::test
