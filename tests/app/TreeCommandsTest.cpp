/*
 * Runs the project window's tree commands from the popup menu, the import command and file drops,
 * and reads the outcome back from captions, session state, status bar and drawn pixels. A test
 * starts the window and opens a project, then queues answers for the dialogs and file requests
 * before it triggers the command that uses them. Steps in the dialog queue act on the open dialog
 * and return its result; messages gather in prompt.Log. Nodes are looked up by their path of
 * captions, so a wrong name, code or parent shows up as a missing node.
 */
#include "ProjectWindowFixture.h"
#include "app/NewTextureDialog.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureTreeView.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <filesystem>

namespace pellisca::test {
namespace {

struct PopupCase {
    // An empty path with NoNode false means the project's root, the level where skins are added.
    std::vector<std::string> Path; // empty with NoNode: nothing under the mouse
    bool NoNode;
    std::vector<std::string> Visible;
};

// Reads the visible flag of the actions, which can be checked without opening the menu. Names come
// in the order of this list, so the expected lists must follow it.
std::vector<std::string> VisibleItems(const app::Tmain_unificada& window) {
    std::vector<std::string> names;
    for (QAction* item :
         {window.popuparbol_NewGroup, window.popuparbol_EditGroup, window.popuparbol_DeleteGroup,
          window.popuparbol_AddTexture, window.popuparbol_EditTextureDescription,
          window.popuparbol_DeleteTexture}) {
        if (item->isVisible()) {
            names.push_back(item->text().toStdString());
        }
    }
    return names;
}

TEST_F(ProjectWindowTest, PopupItemsFollowTheNodeLevel) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    // Adds a texture so that the deepest level has a node to test as well.
    AddTexture(*Node({"Red (reds)", "Body"}), Texture("a.bmp"), "< Default >");
    const PopupCase cases[] = {
        {{}, true, {}},
        {{}, false, {"New Skin..."}},
        {{"Red (reds)"}, false, {"Edit Skin...", "Delete Skin"}},
        {{"Red (reds)", "Body"}, false, {"Add Texture..."}},
        {{"Red (reds)", "Body", "< Default > ()"},
         false,
         {"Edit Texture Description...", "Delete Texture"}},
    };
    for (const PopupCase& test : cases) {
        // The node has to be set first: PopupArbolPopup() works out the items from it.
        window->PreparePopup(test.NoNode ? nullptr : Node(test.Path));
        // Catches a path that finds no node, which would otherwise look like the case with nothing
        // under the mouse.
        ASSERT_TRUE(test.NoNode || window->Session().PopupNode());
        window->PopupArbolPopup();
        // The number added to a failure is the depth of the path. It is 0 both for the root and
        // for no node.
        EXPECT_EQ(VisibleItems(*window), test.Visible) << test.Path.size();
    }
}

TEST_F(ProjectWindowTest, RightClickOpensThePopupForTheNodeUnderTheMouse) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    window->resize(900, 600);
    // The rows need a laid-out window before visualRect() gives positions that a mouse event can
    // use.
    window->show();
    QCoreApplication::processEvents();
    QWidget* viewport = window->ArbolTexturas->viewport();
    // Goes from node to model index to rectangle, in the viewport's coordinates. That is why the
    // event is sent to the viewport and not to the tree itself.
    const QRect row =
        window->ArbolTexturas->visualRect(window->TreeModel->IndexOf(Node({"Red (reds)"})));
    QContextMenuEvent click(QContextMenuEvent::Mouse, row.center(),
                            viewport->mapToGlobal(row.center()));
    QCoreApplication::sendEvent(viewport, &click);
    EXPECT_EQ(window->Session().PopupNode(), Node({"Red (reds)"}));
    EXPECT_TRUE(window->PopupArbol->isVisible());
    EXPECT_EQ(VisibleItems(*window), (std::vector<std::string>{"Edit Skin...", "Delete Skin"}));
    // Closed here so that the later check for a hidden menu tests the second click and not a
    // leftover of the first.
    window->PopupArbol->close();

    // Below the last row: no node, nothing to show.
    const QPoint empty(10, viewport->height() - 5);
    QContextMenuEvent below(QContextMenuEvent::Mouse, empty, viewport->mapToGlobal(empty));
    QCoreApplication::sendEvent(viewport, &below);
    EXPECT_EQ(window->Session().PopupNode(), nullptr);
    EXPECT_FALSE(window->PopupArbol->isVisible());
    window->hide();
}

TEST_F(ProjectWindowTest, JustOneSkinDisablesNewSkinOnceThereIsOne) {
    // Written before Start(), so the setting is in place when the window comes up.
    WriteModel("JustOneSkin=Yes\r\n");
    Start();
    NewProject("tsolSkinsRed.plk");
    window->PreparePopup(Node({}));
    window->PopupArbolPopup();
    EXPECT_TRUE(window->popuparbol_NewGroup->isEnabled());
    AddSkin("Red", "reds");
    // Prepared and filled again because the state of the items is worked out when the popup opens,
    // not when a skin is added.
    window->PreparePopup(Node({}));
    window->PopupArbolPopup();
    // The item stays in the menu but is greyed out; visible and enabled are separate flags here.
    EXPECT_TRUE(window->popuparbol_NewGroup->isVisible());
    EXPECT_FALSE(window->popuparbol_NewGroup->isEnabled());
}

TEST_F(ProjectWindowTest, NewSkinFormsItsCodeAndGetsEverySection) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // A code of other than 4 letters is refused and the dialog stays open;
    // so is an empty one when the description gives fewer than 4.
    dialogs.Steps.push_back([&](QDialog& dialog) {
        auto* description = dialog.findChild<QLineEdit*>("groupdescription");
        auto* code = dialog.findChild<QLineEdit*>("groupcode");
        const struct {
            const char* Description;
            const char* Code;
            const char* Message;
        } refused[] = {
            {"Red", "AB", "The skin code must be 4 characters, letters or digits: \"AB\" has 2."},
            {"Red", "",
             "The skin code must be 4 characters, letters or digits. With no code typed it is the "
             "description's first 4 characters, and \"Red\" has only 3: type a code."},
            {"My Skin", "",
             "The skin code must be 4 characters, letters or digits. With no code typed it is the "
             "description's first 4 characters, and \"My Skin\" begins with \"My S\", which "
             "holds a blank: type a code."},
        };
        for (const auto& r : refused) {
            // Emptied for each case so that the count of one below belongs to this case alone.
            prompt.Log.clear();
            description->setText(r.Description);
            code->setText(r.Code);
            // While the dialog stays open its result is still Rejected, which is how a refusal
            // shows here.
            EXPECT_EQ(Click(dialog, "btnOk"), QDialog::Rejected) << r.Message;
            EXPECT_EQ(prompt.Log.size(), 1u) << r.Message;
            // The count above does not stop the test, so this keeps a missing message from
            // indexing an empty log.
            if (!prompt.Log.empty()) {
                EXPECT_EQ(prompt.Log[0].Kind, "error");
                EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
                EXPECT_EQ(prompt.Log[0].Text, r.Message);
            }
        }
        // The one caption is the project's root.
        EXPECT_EQ(Captions().size(), 1u) << "nothing added while refused";
        prompt.Log.clear();
        description->setText("Red");
        // A typed code wins over the description, so "Red" passes here although it is too short to
        // give a code by itself.
        code->setText("abxx");
        return Click(dialog, "btnOk");
    });
    RunPopup(&window->Session().CurrentProject()->Root(), window->popuparbol_NewGroup);
    EXPECT_TRUE(prompt.Log.empty());
    // With no code typed, the first four characters are taken in lower case: "Tournament" gives
    // "tour". With the description empty too, the next skin becomes "NewSkin" with the code
    // "news".
    AddSkin("Tournament", "");
    AddSkin("", "");
    // Two spaces stand for one level. The skins are sorted by name and not by order of adding or
    // by code: "abxx" would come before "news", yet Red follows NewSkin.
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"tsolSkinsRed (tsol)", "  NewSkin (news)", "    Body",
                                        "    Head", "  Red (abxx)", "    Body", "    Head",
                                        "  Tournament (tour)", "    Body", "    Head"}));
    EXPECT_TRUE(window->Session().Modified());
    // The new skin is shown opened.
    EXPECT_TRUE(
        window->ArbolTexturas->isExpanded(window->TreeModel->IndexOf(Node({"Red (abxx)"}))));

    // Edit: the dialog shows the skin, the caption follows what is typed.
    dialogs.Steps.push_back([](QDialog& dialog) {
        auto* description = dialog.findChild<QLineEdit*>("groupdescription");
        auto* code = dialog.findChild<QLineEdit*>("groupcode");
        EXPECT_EQ(description->text(), "Red");
        EXPECT_EQ(code->text(), "abxx");
        description->setText("Crimson");
        code->setText("crim");
        return Click(dialog, "btnOk");
    });
    RunPopup(Node({"Red (abxx)"}), window->popuparbol_EditGroup);
    EXPECT_NE(Node({"Crimson (crim)", "Body"}), nullptr);
    // The title stays "New Skin" when an existing skin is edited.
    EXPECT_EQ(dialogs.Seen.back(), "New Skin");

    RunPopup(Node({"Crimson (crim)"}), window->popuparbol_DeleteGroup);
    EXPECT_EQ(Node({"Crimson (crim)"}), nullptr);
    // Ten captions less the skin and its two sections.
    EXPECT_EQ(Captions().size(), 7u);
}

TEST_F(ProjectWindowTest, AddAndEditTexturesThroughTheTextureDialog) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    ProjectNode* body = Node({"Red (reds)", "Body"});

    // The dialog for a section with teams and without faces.
    dialogs.Steps.push_back([&](QDialog& dialog) {
        // A cast to a reference throws if another kind of dialog opens, so the step cannot go on
        // with the wrong one.
        auto& texture = dynamic_cast<app::Tfrm_newtexture&>(dialog);
        EXPECT_EQ(texture.windowTitle(), "New Texture");
        EXPECT_TRUE(texture.bitmap->isEnabled());
        EXPECT_TRUE(texture.bitmap_select->isEnabled());
        EXPECT_TRUE(texture.insert_team->isEnabled());
        QStringList teams;
        for (int i = 0; i < texture.insert_team->count(); ++i) {
            teams << texture.insert_team->itemText(i);
        }
        EXPECT_EQ(teams, (QStringList{"< Default >", "<Blue Team>", "<Gold Team>", "<Green Team>",
                                      "<Red Team>"}));
        EXPECT_EQ(texture.insert_team->currentText(), "< Default >");
        EXPECT_FALSE(texture.insert_face->isEnabled());
        EXPECT_FALSE(texture.label_firstface->isVisible());
        // "..." opens the picture dialog.
        texture.bitmap_select->click();
        texture.insert_team->setCurrentText("<Red Team>");
        return Click(dialog, "btnOk");
    });
    // Queued before the popup runs, because the click on "..." inside the step above takes this
    // answer.
    files.Files.push_back(QString::fromStdString(Texture("red.bmp").string()));
    RunPopup(body, window->popuparbol_AddTexture);
    // The first entry was made while the project was set up, so the request of this dialog is the
    // second.
    ASSERT_EQ(files.Log.size(), 2u);
    EXPECT_EQ(files.Log[1].Kind, "open");
    EXPECT_NE(files.Log[1].Request.Filter.indexOf("*.bmp"), -1);
    // The team chosen in the dialog gives the caption both its name and its code: Red is t_0, Blue
    // t_1.
    ASSERT_NE(Node({"Red (reds)", "Body", "<Red Team> (t_0)"}), nullptr);
    AddTexture(*body, Texture("default.bmp"), "< Default >");

    // Selecting a texture shows its file and size.
    window->SelectNode(Node({"Red (reds)", "Body", "<Red Team> (t_0)"}));
    EXPECT_EQ(window->StatusBarText->text().toStdString(),
              (home / "art" / "red.bmp").string() + " (4x4)");
    window->SelectNode(body);
    EXPECT_EQ(window->StatusBarText->text(),
              "Section 1, Textures are 256x256, Allows Teams, Sets LODSet to Skin");
    // A skin has neither a file nor a section to describe, so the text left by the section must be
    // cleared.
    window->SelectNode(Node({"Red (reds)"}));
    EXPECT_EQ(window->StatusBarText->text(), "");

    // Editing: "..." chooses another file for the texture, and the team changes.
    const std::filesystem::path newer = Texture("newer.bmp", 2);
    dialogs.Steps.push_back([&](QDialog& dialog) {
        auto& texture = dynamic_cast<app::Tfrm_newtexture&>(dialog);
        EXPECT_EQ(texture.windowTitle(), "Edit Texture");
        EXPECT_TRUE(texture.bitmap->isEnabled());
        EXPECT_TRUE(texture.bitmap_select->isEnabled());
        EXPECT_EQ(texture.insert_team->currentText(), "<Red Team>");
        texture.bitmap_select->click();
        EXPECT_EQ(texture.bitmap->text().toStdString(), newer.string());
        // Choosing another file while editing must not overwrite the team the texture already has.
        EXPECT_EQ(texture.insert_team->currentText(), "<Red Team>") << "no proposal from the name";
        texture.insert_team->setCurrentText("<Blue Team>");
        return Click(dialog, "btnOk");
    });
    files.Files.push_back(QString::fromStdString(newer.string()));
    RunPopup(Node({"Red (reds)", "Body", "<Red Team> (t_0)"}),
             window->popuparbol_EditTextureDescription);
    ASSERT_NE(Node({"Red (reds)", "Body", "<Blue Team> (t_1)"}), nullptr);
    // The file is checked on the node, since the caption shows the team but not the path.
    EXPECT_EQ(Node({"Red (reds)", "Body", "<Blue Team> (t_1)"})->Texture().Filename, newer);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"tsolSkinsRed (tsol)", "  Red (reds)",
                                                    "    Body", "      < Default > ()",
                                                    "      <Blue Team> (t_1)", "    Head"}));

    RunPopup(Node({"Red (reds)", "Body", "<Blue Team> (t_1)"}), window->popuparbol_DeleteTexture);
    // Six captions less the deleted texture; its section stays.
    EXPECT_EQ(Captions().size(), 5u);
}

TEST_F(ProjectWindowTest, FaceBoxOffersTheFacesOfTheSkinAndTheRecommendedName) {
    // This model setting is the source of the name quoted in the hint below.
    WriteModel("RecommendedFirstFace=Visor\r\n");
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    AddSkin("Blue", "blue");
    ProjectNode* redHead = Node({"Red (reds)", "Head"});

    dialogs.Steps.push_back([](QDialog& dialog) {
        auto& texture = dynamic_cast<app::Tfrm_newtexture&>(dialog);
        EXPECT_TRUE(texture.insert_face->isEnabled());
        EXPECT_FALSE(texture.insert_team->isEnabled());
        EXPECT_FALSE(texture.label_firstface->isHidden());
        EXPECT_EQ(texture.label_firstface->text(),
                  "(If you are going to add a face I recommend using the name \"Visor\")");
        // Rejecting adds no texture, so the skin still has no face when the next one is added.
        return QDialog::Rejected;
    });
    RunPopup(redHead, window->popuparbol_AddTexture);
    AddTexture(*redHead, Texture("john.bmp"), "< Default >", "John");
    // A face in another skin, there to show that the list in the next dialog is kept per skin.
    AddTexture(*Node({"Blue (blue)", "Head"}), Texture("ann.bmp"), "< Default >", "Ann");

    dialogs.Steps.push_back([](QDialog& dialog) {
        auto& texture = dynamic_cast<app::Tfrm_newtexture&>(dialog);
        // John alone: Ann belongs to the blue skin.
        EXPECT_EQ(texture.insert_face->count(), 1);
        EXPECT_EQ(texture.insert_face->itemText(0), "John");
        // The hint is for the first face, so it goes away once the skin has one.
        EXPECT_TRUE(texture.label_firstface->isHidden());
        // "<", ">", "(" and ")" cannot be typed.
        QString typed = "Jo(h)n";
        // validate() takes text and position by reference, so both must be variables.
        int position = 0;
        EXPECT_NE(texture.insert_face->validator()->validate(typed, position),
                  QValidator::Acceptable);
        return QDialog::Rejected;
    });
    RunPopup(redHead, window->popuparbol_AddTexture);
    // The code in the caption is in lower case, while FaceName() keeps the capital as typed.
    EXPECT_EQ(Node({"Red (reds)", "Head", "< Default >John (john)"})->Texture().FaceName(), "John");
}

TEST_F(ProjectWindowTest, ImportTakesEveryChosenFileByItsName) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // The names split into a skin code, a section number and a rest: "abcd1t_1" is skin abcd,
    // section 1, Blue Team, and "abcd2john" is section 2 with the face john. The model has no
    // section 9, so "abcd9" leaves no node in the tree.
    const QStringList chosen = {
        QString::fromStdString(Texture("abcd1.bmp").string()),
        QString::fromStdString(Texture("abcd1t_1.bmp").string()),
        QString::fromStdString(Texture("abcd2john.bmp").string()),
        QString::fromStdString(Texture("abcd9.bmp").string()),
    };
    // One list answers one request for several files, unlike the single answers in files.Files.
    files.FileLists.push_back(chosen);
    window->mnu_Importtexture->trigger();
    ASSERT_EQ(files.Log.size(), 2u);
    EXPECT_EQ(files.Log[1].Kind, "open many");
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"tsolSkinsRed (tsol)", "  abcd (abcd)", "    Body",
                                        "      < Default > ()", "      <Blue Team> (t_1)",
                                        "    Head", "      < Default >john (john)"}));
    EXPECT_TRUE(window->Session().Modified());
    EXPECT_TRUE(window->ArbolTexturas->isExpanded(
        window->TreeModel->IndexOf(Node({"abcd (abcd)", "Head"}))));
    // The palettes were made for the new textures.
    EXPECT_TRUE(Node({"abcd (abcd)", "Body", "< Default > ()"})->Texture().Palette);
}

TEST_F(ProjectWindowTest, DroppedImageFilesAreImported) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // The events only point to this data, so it must outlive the drop and is deleted by hand
    // afterwards.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(Texture("wxyz1t_0.bmp").string())),
                   QUrl::fromLocalFile(QString::fromStdString(Texture("wxyz2.bmp").string()))});
    QWidget* viewport = window->ArbolTexturas->viewport();
    // Sent ahead of the drop, as Qt does in a real drag, to check that the tree takes file drops
    // at all.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    delete data;
    EXPECT_TRUE(drop.isAccepted());
    // The place in the tree comes from the file names and not from the drop point. "wxyz2" has no
    // rest after its number, so it becomes the default texture of Head.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"tsolSkinsRed (tsol)", "  wxyz (wxyz)",
                                                    "    Body", "      <Red Team> (t_0)",
                                                    "    Head", "      < Default > ()"}));
}

TEST_F(ProjectWindowTest, AnUnreadableImageIsReportedAndKeepsWhatWasImported) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // It starts with the two letters of a bitmap file but has no valid header after them, so
    // looking at the start alone would not reject it.
    const std::filesystem::path broken = home.Write("art/abcd2.bmp", "BM not really a bitmap");
    // Taken from the last to the first: abcd1 comes in before the broken one.
    files.FileLists.push_back({QString::fromStdString(broken.string()),
                               QString::fromStdString(Texture("abcd1.bmp").string())});
    window->mnu_Importtexture->trigger();
    // One broken file gives one message, and the texture imported before it stays.
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_NE(Node({"abcd (abcd)", "Body", "< Default > ()"}), nullptr);

    // The texture dialog with the broken file adds nothing either.
    prompt.Log.clear();
    // The same file through the dialog takes another path to the loader, which must fail without
    // leaving a half-made node.
    AddTexture(*Node({"abcd (abcd)", "Body"}), broken, "<Red Team>");
    EXPECT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(Node({"abcd (abcd)", "Body", "<Red Team> (t_0)"}), nullptr);
    // The window goes on working.
    AddSkin("Red", "reds");
    EXPECT_NE(Node({"Red (reds)"}), nullptr);
}

TEST_F(ProjectWindowTest, ADeletedTextureFileIsReportedOnce) {
    Start();
    NewProject("tsolSkinsRed.plk");
    const std::filesystem::path file = Texture("abcd1.bmp");
    files.FileLists.push_back({QString::fromStdString(file.string())});
    window->mnu_Importtexture->trigger();
    std::filesystem::remove(file);
    // Starts the count after the import, so that messages about the deletion alone are counted.
    prompt.Log.clear();
    // Two timer ticks and a refresh by hand find the same missing file; the warning must still
    // come just once, or it would pop up at every tick.
    window->TimerRefrescoTexturasTimer();
    window->TimerRefrescoTexturasTimer();
    window->mnu_RefreshTextures->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "WARNING");
    EXPECT_EQ(prompt.Log[0].Text, "The texture file \"" + file.string() + "\" has been deleted!");
    // The warning must not leave the timer stopped, or later changes to other files would go
    // unnoticed.
    EXPECT_TRUE(window->TimerRefrescoTexturas->isActive());
}

TEST_F(ProjectWindowTest, TreeChangesKeepWhatIsOpenAndSelected) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Blue", "blue");
    AddSkin("Red", "reds");
    app::ProjectTreeModel& model = *window->TreeModel;
    const ProjectNode* blue = Node({"Blue (blue)"});
    // A new skin is shown opened, so Blue is closed by hand to give the test something to keep.
    window->ArbolTexturas->collapse(model.IndexOf(blue));
    const ProjectNode* redHead = Node({"Red (reds)", "Head"});
    window->SelectNode(redHead);

    // The change is made in another section than the selected one, so selection, open rows and
    // status text have no reason to move.
    AddTexture(*Node({"Red (reds)", "Body"}), Texture("a.bmp"), "<Gold Team>");
    EXPECT_FALSE(window->ArbolTexturas->isExpanded(model.IndexOf(blue)));
    EXPECT_TRUE(window->ArbolTexturas->isExpanded(model.IndexOf(Node({"Red (reds)"}))));
    // Mapped back to a node and compared by address: the same node must be current, not just one
    // with an equal caption.
    EXPECT_EQ(model.NodeOf(window->ArbolTexturas->currentIndex()), redHead);
    EXPECT_EQ(window->StatusBarText->text().toStdString(), DescribePart(redHead->Part()));

    // A deleted selection leaves nothing selected and an empty status bar.
    window->SelectNode(Node({"Red (reds)", "Body", "<Gold Team> (t_3)"}));
    RunPopup(Node({"Red (reds)"}), window->popuparbol_DeleteGroup);
    EXPECT_EQ(model.NodeOf(window->ArbolTexturas->currentIndex()), nullptr);
    EXPECT_EQ(window->StatusBarText->text(), "");
    // The popup was opened on the deleted skin, so the session must let go of that node as well.
    EXPECT_EQ(window->Session().PopupNode(), nullptr);
}

TEST_F(ProjectWindowTest, TextureNodesAreDrawnWithTheTeamColourBox) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // One texture for each of two teams and one without a team, all in the same section.
    files.FileLists.push_back({QString::fromStdString(Texture("abcd1t_0.bmp").string()),
                               QString::fromStdString(Texture("abcd1t_1.bmp").string()),
                               QString::fromStdString(Texture("abcd1.bmp").string())});
    window->mnu_Importtexture->trigger();
    window->resize(900, 600);
    window->show();
    QCoreApplication::processEvents();
    struct Expected {
        const char* Caption;
        QColor Box;
    };
    // The default texture belongs to no team, so where the others have a box it should show the
    // tree's plain background.
    const QColor background = window->ArbolTexturas->palette().base().color();
    for (const Expected& test : {Expected{"<Red Team> (t_0)", QColor(255, 0, 0)},
                                 Expected{"<Blue Team> (t_1)", QColor(0, 0, 255)},
                                 Expected{"< Default > ()", background}}) {
        const QModelIndex index =
            window->TreeModel->IndexOf(Node({"abcd (abcd)", "Body", test.Caption}));
        const QRect cell = window->ArbolTexturas->visualRect(index);
        // A row inside a closed branch has no valid rectangle, so this stops the test before it
        // samples a wrong pixel.
        ASSERT_TRUE(cell.isValid()) << test.Caption;
        const QImage image = window->ArbolTexturas->viewport()->grab().toImage();
        // Four pixels in from the left edge of the cell, halfway down, lies inside the box.
        const QPoint inBox(cell.left() + 4, cell.center().y());
        // The rectangle is in logical pixels and the grabbed image in device pixels. With a ratio
        // of 2, the point (24, 30) is found at (48, 60).
        EXPECT_EQ(image.pixelColor(inBox * image.devicePixelRatio()).rgb(), test.Box.rgb())
            << test.Caption;
    }
    window->hide();
}

// The session the commands and tests read: the tree's selection, the
// popup's node, cleared when another project opens.
TEST_F(ProjectWindowTest, TheSessionFollowsTheTreeAndThePopup) {
    OpenRedSkinProject();
    ProjectNode* skin = Node({"Red (reds)"});
    ASSERT_NE(skin, nullptr);
    window->SelectNode(skin);
    EXPECT_EQ(window->Session().Selected(), skin);
    window->PreparePopup(skin);
    EXPECT_EQ(window->Session().PopupNode(), skin);
    EXPECT_TRUE(window->popuparbol_EditGroup->isEnabled());
    // This replaces the open project, so the skin pointer from above must not be followed after
    // this line.
    NewProject("tsolSkinsBlue.plk");
    EXPECT_EQ(window->Session().Selected(), nullptr);
    EXPECT_EQ(window->Session().PopupNode(), nullptr);
    EXPECT_EQ(window->Session().ProjectFile(), (home / "tsolSkinsBlue.plk").string());
}

// The model compiler remade the open project's model: the project follows
// the catalog's new entry, its tree and textures stay.
TEST_F(ProjectWindowTest, AReloadedCatalogGivesTheOpenProjectItsModelsNewEntry) {
    OpenRedSkinProject();
    const std::vector<std::string> before = Captions();
    // Overwrites the model's file with a new name but the same "tsol", so the open project can
    // find its model again.
    home.Write("CustomModels/TestSoldier.plke", TestModelText("Test Soldier Mk2", "tsol"));
    window->ReloadModelCatalog();
    const Project* project = window->Session().CurrentProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->Model().Name, "Test Soldier Mk2");
    // The remade model replaces its old entry; a count of two would mean that it was added beside
    // it.
    ASSERT_EQ(window->Session().Models().size(), 1u);
    // Compares addresses: the project has to refer to the catalog's present entry, not to a copy
    // or to the one that was replaced.
    EXPECT_EQ(project->Model().Source, window->Session().Models()[0].get());
    EXPECT_EQ(window->Session().CurrentModel().Name, "Test Soldier Mk2");
    EXPECT_EQ(Captions(), before);
}

} // namespace
} // namespace pellisca::test
