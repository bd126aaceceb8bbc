/*
 * Drives the real main window through its own menu actions, with queued answers in place of a
 * person at the dialogs. Start or OpenRedSkinProject comes first, as the other window helpers use
 * the window without checking for it. Each helper queues its dialog step and any file name, then
 * triggers the action, which takes them while it runs. Node and Captions read the resulting
 * project tree back for the assertions.
 */
#include "ProjectWindowFixture.h"

#include "PreviewFixture.h"
#include "app/NewGroupDialog.h"
#include "app/NewTextureDialog.h"
#include "app/SelectModelDialog.h"
#include "fixtures/ProjectBuilder.h"
#include "platform/Paths.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace pellisca::test {

void ProjectWindowTest::SetUp() {
    TestApplication();
    HomeFolder::Set(home.Path());
    WriteModel();
    // The model's mesh, found in the program folder.
    WriteSoldierMesh(home.Path());
}

void ProjectWindowTest::TearDown() {
    // The window holds pointers to prompt, files and dialogs, so it goes while those members are
    // still alive.
    window.reset();
}

void ProjectWindowTest::WriteModel(const std::string& extraModelKeys) {
    std::string text = TestModelText("Test Soldier", "tsol");
    const std::string anchor = "Game=UT\r\n";
    // The extra keys land directly behind the "Game=UT" line, so each needs its own \r\n at the
    // end. The built text must contain that line for the position to be valid.
    text.insert(text.find(anchor) + anchor.size(), extraModelKeys);
    home.Write("CustomModels/TestSoldier.plke", text);
}

app::Tmain_unificada& ProjectWindowTest::Start(Prompt* other) {
    window = std::make_unique<app::Tmain_unificada>(false, other ? other : &prompt);
    window->SetFileDialogs(&files);
    window->ExecDialog = dialogs.Runner();
    return *window;
}

void ProjectWindowTest::OpenRedSkinProject(Prompt* other) {
    Start(other);
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    AddTexture(*Node({"Red (reds)", "Body"}), Texture("body.bmp"), "< Default >");
    AddTexture(*Node({"Red (reds)", "Head"}), Texture("head.bmp", 2), "< Default >", "John");
    // With the entries from building the project gone, a test finds its own first prompt at
    // Log[0].
    prompt.Log.clear();
}

void ProjectWindowTest::NewProject(const std::string& fileName) {
    // Queued before the trigger below, since the dialog runs inside it and a dialog without a step
    // is cancelled.
    dialogs.Steps.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<app::Tfrm_selectmodel&>(dialog);
        QTreeWidgetItem* item = select.lista_modelos->topLevelItem(0);
        select.lista_modelos->setCurrentItem(item);
        return Click(dialog, "btnOk");
    });
    files.Files.push_back(QString::fromStdString((home / fileName).string()));
    window->mnu_NewProject->trigger();
}

void ProjectWindowTest::AddSkin(const std::string& description, const std::string& code) {
    dialogs.Steps.push_back([=](QDialog& dialog) {
        auto& group = dynamic_cast<app::Tfrm_newgroup&>(dialog);
        group.groupdescription->setText(QString::fromStdString(description));
        group.groupcode->setText(QString::fromStdString(code));
        return Click(dialog, "btnOk");
    });
    RunPopup(&window->Session().CurrentProject()->Root(), window->popuparbol_NewGroup);
}

void ProjectWindowTest::AddTexture(ProjectNode& section, const std::filesystem::path& bitmap,
                                   const std::string& team, const std::string& face) {
    dialogs.Steps.push_back([=](QDialog& dialog) {
        auto& texture = dynamic_cast<app::Tfrm_newtexture&>(dialog);
        texture.bitmap->setText(QString::fromStdString(bitmap.string()));
        texture.insert_team->setCurrentText(QString::fromStdString(team));
        // The face is entered as free text, so it needs no matching entry in the list; the default
        // empty string leaves the field blank.
        texture.insert_face->setEditText(QString::fromStdString(face));
        return Click(dialog, "btnOk");
    });
    RunPopup(&section, window->popuparbol_AddTexture);
}

void ProjectWindowTest::RunPopup(ProjectNode* node, QAction* item) {
    window->PreparePopup(node);
    window->PopupArbolPopup();
    // A failed assertion returns from RunPopup only: the item is not triggered, the caller goes
    // on, and a step queued for it stays in the script.
    ASSERT_TRUE(item->isVisible()) << item->objectName().toStdString();
    item->trigger();
}

ProjectNode* ProjectWindowTest::Node(const std::vector<std::string>& captions) {
    Project* project = window->Session().CurrentProject();
    if (!project) {
        return nullptr;
    }
    ProjectNode* node = &project->Root();
    for (const std::string& caption : captions) {
        ProjectNode* next = nullptr;
        for (const auto& child : node->Children()) {
            // The loop has no early exit, so among children with equal captions the last one is
            // used.
            if (child->Caption() == caption) {
                next = child.get();
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
    }
    return node;
}

std::vector<std::string> ProjectWindowTest::Captions() {
    std::vector<std::string> captions;
    if (Project* project = window->Session().CurrentProject()) {
        ForEachNode(project->Root(), [&](const ProjectNode& node) {
            // Two spaces per level: a node at level 2 gets four spaces before its caption.
            captions.push_back(std::string(2 * static_cast<int>(node.Level()), ' ') +
                               node.Caption());
        });
    }
    return captions;
}

std::filesystem::path ProjectWindowTest::Texture(const std::string& name, int seed) {
    return WriteTextureBmp(home / "art" / name, 4, 4, seed);
}

} // namespace pellisca::test
