#pragma once

#include "AppTestSupport.h"
#include "ScriptedDialogs.h"
#include "app/ModelCompiler.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QTreeWidget;

namespace pellisca::test {

// A Painter3D file with one mesh of two triangles: the first corner of the
// first lies in the upper left quadrant of the texture (SKIN0), that of the
// second in the lower right one (SKIN3).
std::string TwoTrianglePainter3D();

// The texts of a list's items, or of a tree's top-level items.
std::vector<std::string> Texts(const QListWidget* list);
std::vector<std::string> Texts(const QTreeWidget* tree);

// The model compiler on its own in a fresh home folder that holds the
// soldier mesh package SoldierSkins.u (one mesh, "Soldier"); the game folder
// is <home>/game.
class ModelCompilerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    app::Tmodelcompiler& Open();
    // The package chooser answered with file (cbUseINT as given first).
    void ChoosePackage(const std::filesystem::path& file, bool useInt);
    // The model file chooser answered with file.
    void ChooseModelFile(const std::filesystem::path& file);
    // The texts the prompt showed, as "kind|caption|text".
    std::vector<std::string> Shown() const;

    TempDir home;
    std::filesystem::path soldierPackage;
    RecordingPrompt prompt;
    ScriptedFileDialogs files;
    int reloads = 0;
    std::unique_ptr<app::Tmodelcompiler> window;
};

} // namespace pellisca::test
