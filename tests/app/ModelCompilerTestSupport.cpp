/*
 * Sets up the model compiler on its own and plays the person at its file choosers. SetUp prepares
 * the home folder, Open builds a window on it, and the two Choose methods queue an answer and
 * trigger the matching action. Prompt, files and the reload count live in the fixture, so they
 * carry over when Open is called again within a test.
 */
#include "ModelCompilerTestSupport.h"

#include "PreviewFixture.h"
#include "platform/Paths.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QTreeWidget>

namespace pellisca::test {

// The last numbers of the CNUV lines run from 1 to 6, one for each UVCo line, while the first ones
// run from 1 to 4 over the Coor lines: the triangles share points 2 and 3 but have texture corners
// of their own.
std::string TwoTrianglePainter3D() {
    return "Voodoo Ascii File\n"
           "TriM\n"
           "Coor {\n"
           "Vect 0,0,0\nVect 10,0,0\nVect 0,10,0\nVect 10,10,5\n"
           "}\n"
           "UVCo {\n"
           "Vect 0.1,0.1\nVect 0.4,0.1\nVect 0.1,0.4\n"
           "Vect 0.9,0.9\nVect 0.6,0.9\nVect 0.9,0.6\n"
           "}\n"
           "MshT {\nCNUV 1,0,1\nCNUV 2,0,2\nCNUV 3,0,3\n}\n"
           "MshT {\nCNUV 2,0,4\nCNUV 4,0,5\nCNUV 3,0,6\n}\n";
}

std::vector<std::string> Texts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.push_back(list->item(i)->text().toStdString());
    }
    return texts;
}

std::vector<std::string> Texts(const QTreeWidget* tree) {
    std::vector<std::string> texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        texts.push_back(tree->topLevelItem(i)->text(0).toStdString());
    }
    return texts;
}

void ModelCompilerTest::SetUp() {
    // The application object has to exist before the first widget.
    TestApplication();
    HomeFolder::Set(home.Path());
    soldierPackage = WriteSoldierMesh(home.Path());
}

void ModelCompilerTest::TearDown() {
    // The window works with prompt, files and the home folder, so it is destroyed while they still
    // exist.
    window.reset();
}

app::Tmodelcompiler& ModelCompilerTest::Open() {
    // The new window is built before the assignment destroys the previous one; references from an
    // earlier Open are dangling afterwards.
    window = std::make_unique<app::Tmodelcompiler>(prompt, files, home / "game");
    window->ReloadModels = [this] { ++reloads; };
    return *window;
}

void ModelCompilerTest::ChoosePackage(const std::filesystem::path& file, bool useInt) {
    window->cbUseINT->setChecked(useInt);
    // Queued first, because trigger runs the chooser before it returns.
    files.Files.push_back(QString::fromStdString(file.string()));
    window->utpackage_select->trigger();
}

void ModelCompilerTest::ChooseModelFile(const std::filesystem::path& file) {
    files.Files.push_back(QString::fromStdString(file.string()));
    window->modelfile_select->trigger();
}

std::vector<std::string> ModelCompilerTest::Shown() const {
    std::vector<std::string> shown;
    for (const RecordingPrompt::Shown& entry : prompt.Log) {
        shown.push_back(entry.Kind + "|" + entry.Caption + "|" + entry.Text);
    }
    return shown;
}

} // namespace pellisca::test
