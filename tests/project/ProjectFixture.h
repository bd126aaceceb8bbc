#pragma once

#include "fixtures/ProjectBuilder.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "models/ModelCatalog.h"
#include "platform/Paths.h"
#include "project/ProjectFileName.h"
#include "project/ProjectLoad.h"
#include "project/ProjectNew.h"
#include "project/ProjectSave.h"
#include "project/TextureWatch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca::test {

// Counts what the project asked of the rest of the program.
struct CountingRefresh : ProjectRefresh {
    int Textures = 0, Lists = 0, Models = 0;
    std::vector<std::string> SkinsAdded;
    void TexturesChanged(Project&) override { ++Textures; }
    void PreviewListsChanged(Project&) override { ++Lists; }
    void SkinAdded(Project&, const ProjectNode& skin) override {
        SkinsAdded.push_back(skin.Caption());
    }
    void ModelChanged(Project&) override { ++Models; }
};

// A fresh home folder with the test catalog.
class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override { HomeFolder::Set(home.Path()); }

    // Every caption below the root, indented by level, in tree order.
    static std::vector<std::string> Outline(const Project& project) {
        std::vector<std::string> lines;
        ForEachNode(project.Root(), [&](const ProjectNode& node) {
            lines.push_back(std::string(static_cast<std::size_t>(node.Level()) * 2, ' ') +
                            node.Caption());
        });
        return lines;
    }

    TempDir home;
    ModelCatalog catalog = MakeTestCatalog();
    RecordingPrompt prompt;
    CountingRefresh refresh;
};

} // namespace pellisca::test
