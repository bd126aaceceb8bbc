/*
 * Drives the commands behind the project tree and checks what they leave in the tree, the Modified
 * flag, the refresh counts and the prompt log. SetUp gives a test an empty project on the shared
 * catalog; tests that need a special model build a second Project on the stack instead. Skins come
 * from NewSkin or an import, and textures come either from the commands, which load an image, or
 * from AddBareTexture, which skips the image and the commands' rules. Refresh counts and Modified
 * pile up over a test, so they are reset just before the call under test.
 */
#include "ProjectFixture.h"
#include "TreeHelpers.h"
#include "platform/Error.h"
#include "project/CompilePackage.h"
#include "project/SkinCommands.h"
#include "project/TextureClash.h"
#include "project/TextureCommands.h"
#include "project/TreeView.h"

#include <fstream>

namespace pellisca {
namespace {

using test::AddBareTexture;
using test::WriteTextureBmp;

class TreeCommandsTest : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = NewProject(home / "abcSkinsT.plk", "abc", catalog, prompt, &refresh);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference project without checking it again.
        ASSERT_TRUE(project);
    }

    // The texture node captions of a section, in order.
    static std::vector<std::string> Captions(const ProjectNode& section) {
        std::vector<std::string> out;
        for (const auto& child : section.Children()) {
            out.push_back(child->Caption());
        }
        return out;
    }

    // Starts from the state OpenTextureDialog fills in and overwrites just the three fields a user
    // would set, so the lists and enabled flags stay as the command made them.
    TextureDialogState Dialog(const ProjectNode& node, const std::string& file,
                              const std::string& team, const std::string& face) {
        TextureDialogState dialog = OpenTextureDialog(*project, node);
        dialog.BitmapFile = file;
        dialog.Team = team;
        dialog.Face = face;
        return dialog;
    }

    // Destroyed before the members of the base fixture, so the refresh object whose address
    // NewProject was given is still alive while the project goes away.
    std::unique_ptr<Project> project;
};

// Covers how the four-letter code comes about: a typed code is taken as it is, and an empty one is
// formed from the description.
TEST_F(TreeCommandsTest, NewSkinFormsItsCode) {
    // With no code typed, the first four letters of the description are lower-cased: "Tournament"
    // gives "tour". With no description either, the name falls back to "NewSkin" and the code to
    // "news".
    const struct {
        const char* Description;
        const char* Code;
        const char* Caption;
    } cases[] = {
        {"Red", "abxx", "Red (abxx)"},
        {"Tournament", "", "Tournament (tour)"},
        {"", "", "NewSkin (news)"},
    };
    for (const auto& c : cases) {
        // Cleared in each round, so the check below proves that this very call set the flag and
        // not an earlier one.
        project->Modified = false;
        ProjectNode& skin = NewSkin(*project, {c.Description, c.Code});
        EXPECT_EQ(skin.Caption(), c.Caption);
        EXPECT_TRUE(project->Modified);
        std::vector<std::string> sections;
        for (const auto& child : skin.Children()) {
            sections.push_back(child->Caption());
        }
        // A new skin gets its sections at once. FindSection counts them from 1 in this order, so 1
        // is Body, 2 Legs, 3 Head and 4 Belt in the tests below.
        EXPECT_EQ(sections, (std::vector<std::string>{"Body", "Legs", "Head", "Belt"}));
    }
    // Captions are reported in the order of creation, while the tree itself is sorted, so the two
    // sequences differ.
    EXPECT_EQ(refresh.SkinsAdded,
              (std::vector<std::string>{"Red (abxx)", "Tournament (tour)", "NewSkin (news)"}));
    EXPECT_EQ(refresh.Lists, 3);
    // Kept in caption order, by character code.
    EXPECT_EQ(project->Root().Children()[0]->Caption(), "NewSkin (news)");
    EXPECT_EQ(project->Root().Children()[2]->Caption(), "Tournament (tour)");

    // A code the skin cannot take is refused, not padded; nothing is added.
    project->Modified = false;
    // "AB" is too short, "Red" alone yields just three letters, and the first four characters of
    // "My Skin" include a space.
    for (const SkinDialogFields& typed :
         {SkinDialogFields{"Red", "AB"}, SkinDialogFields{"Red", ""},
          SkinDialogFields{"My Skin", ""}}) {
        EXPECT_THROW(NewSkin(*project, typed), PelliscaError)
            << typed.Description << "/" << typed.Code;
    }
    // The three skins are those of the loop above. The list count also stays at 3, so a refused
    // skin does not trigger a redraw.
    EXPECT_EQ(project->Root().Children().size(), 3u);
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(refresh.Lists, 3);
}

TEST_F(TreeCommandsTest, JustOneSkinDisablesNewSkin) {
    // Declared before the project built on it, so the model is destroyed after that project.
    auto single = test::MakeTestModel();
    single->JustOneSkin = true;
    Project one(*single, home / "abcSkinsOne.plk");
    EXPECT_TRUE(PopupItemsFor(one, &one.Root()).NewGroupEnabled);
    NewSkin(one, {"Red", "redx"});
    TreePopupItems items = PopupItemsFor(one, &one.Root());
    // The item stays in the menu but is greyed out once the one permitted skin exists; NewGroup
    // says whether it is shown and NewGroupEnabled whether it can be chosen.
    EXPECT_TRUE(items.NewGroup);
    EXPECT_FALSE(items.NewGroupEnabled);
    EXPECT_FALSE(CanAddSkin(one));

    ProjectNode& skin = *one.Root().Children()[0];
    EXPECT_TRUE(PopupItemsFor(one, &skin).EditGroup);
    EXPECT_TRUE(PopupItemsFor(one, skin.FindSection(1)).AddTexture);
    EXPECT_FALSE(PopupItemsFor(one, skin.FindSection(1)).NewGroup);
    // A null node stands for a click beside the tree's nodes and must give an empty menu instead
    // of a crash.
    TreePopupItems none = PopupItemsFor(one, nullptr);
    EXPECT_FALSE(none.NewGroup || none.EditGroup || none.DeleteGroup || none.AddTexture ||
                 none.EditTextureDescription || none.DeleteTexture);
}

// Follows one skin through reading its fields, a refused edit, an accepted edit and its removal.
TEST_F(TreeCommandsTest, EditAndDeleteSkin) {
    // The description itself contains "(cool)", so the caption is "My (cool) skin (cool)". Reading
    // the fields back must split at the last bracket, not at the first.
    ProjectNode& skin = NewSkin(*project, {"My (cool) skin", "cool"});
    AddBareTexture(*skin.FindSection(1), "t_0", "<Red Team>");
    SkinDialogFields fields = SkinFields(skin);
    EXPECT_EQ(fields.Description, "My (cool) skin");
    EXPECT_EQ(fields.Code, "cool");

    EXPECT_THROW(EditSkin(*project, skin, {"Hot", "HT"}), PelliscaError);
    EXPECT_EQ(skin.Caption(), "My (cool) skin (cool)") << "a refused code changes nothing";
    EditSkin(*project, skin, {"Hot", "htxx"});
    EXPECT_EQ(skin.Caption(), "Hot (htxx)");
    // Changing the code renames the skin in place; its sections and their textures stay where they
    // are.
    EXPECT_EQ(skin.FindSection(1)->Children()[0]->Texture().Identifier, "t_0");
    const std::string text = ProjectFileText(*project);
    // The file text must carry the new code in both places that use it: the code=description line,
    // ended by CR LF, and the texture's header, built from skin code, section number and texture
    // caption joined by "#".
    EXPECT_NE(text.find("htxx=Hot\r\n"), std::string::npos);
    EXPECT_NE(text.find("[htxx#1#<Red Team> (t_0)]"), std::string::npos);

    refresh = {};
    project->Modified = false;
    DeleteSkin(*project, skin);
    EXPECT_FALSE(project->Root().HasChildren());
    EXPECT_TRUE(project->Modified);
    // One refresh of each kind is enough, even though the skin takes a texture with it.
    EXPECT_EQ(refresh.Textures, 1);
    EXPECT_EQ(refresh.Lists, 1);
}

// Checks which choices the dialog offers, depending on what the section supports and which faces
// the skin already has.
TEST_F(TreeCommandsTest, TextureDialogOffersTeamsAndFacesOfTheSkin) {
    ProjectNode& skin = NewSkin(*project, {"Red", "redx"});
    ProjectNode& other = NewSkin(*project, {"Blue", "blux"});
    // A face in a different skin, placed here to show that it does not leak into the face list
    // checked further down.
    AddBareTexture(*other.FindSection(3), "zed", "< Default >Zed");
    auto model = test::MakeTestModel();

    // Legs: Team but no Face.
    TextureDialogState legs = OpenTextureDialog(*project, *skin.FindSection(2));
    EXPECT_EQ(legs.Caption, "New Texture");
    EXPECT_TRUE(legs.BitmapEnabled);
    EXPECT_EQ(legs.Teams, (std::vector<std::string>{"< Default >", "<Blue Team>", "<Gold Team>",
                                                    "<Green Team>", "<Red Team>"}));
    EXPECT_TRUE(legs.TeamsEnabled);
    EXPECT_FALSE(legs.FaceEnabled);
    EXPECT_EQ(legs.Team, "< Default >");

    // Belt: neither.
    TextureDialogState belt = OpenTextureDialog(*project, *skin.FindSection(4));
    // A section without teams still lists the default entry, so the disabled box has something to
    // show.
    EXPECT_EQ(belt.Teams, std::vector<std::string>{"< Default >"});
    EXPECT_FALSE(belt.TeamsEnabled);

    // Head: faces of this skin only, each once, in tree order.
    AddBareTexture(*skin.FindSection(1), "t_0ann", "<Red Team>Ann");
    AddBareTexture(*skin.FindSection(3), "bob", "< Default >Bob");
    AddBareTexture(*skin.FindSection(3), "t_1ann", "<Blue Team>Ann");
    // The description ends after the team tag, so this texture has no face and must not add an
    // empty entry to the list.
    ProjectNode& red = AddBareTexture(*skin.FindSection(3), "t_0", "<Red Team>");
    TextureDialogState head = OpenTextureDialog(*project, *skin.FindSection(3));
    EXPECT_TRUE(head.FaceEnabled);
    // Ann occurs in Body and in Head under two teams but is listed once. She comes before Bob
    // because Body precedes Head in the tree.
    EXPECT_EQ(head.Faces, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_FALSE(head.FirstFaceHint);

    // Opening the dialog on a texture node instead of a section fills it from that texture: "<Red
    // Team>" is split into the team and an empty face.
    TextureDialogState edit = OpenTextureDialog(*project, red);
    EXPECT_EQ(edit.Caption, "Edit Texture");
    EXPECT_TRUE(edit.BitmapEnabled) << "another file can be chosen";
    EXPECT_EQ(edit.BitmapFile, "/nowhere/t_0.bmp");
    EXPECT_EQ(edit.Team, "<Red Team>");
    EXPECT_EQ(edit.Face, "");
}

TEST_F(TreeCommandsTest, FirstFaceHintWhileTheSkinHasNoFace) {
    auto model = test::MakeTestModel();
    model->RecommendedFirstFace = "Matrix";
    Project hinted(*model, home / "abcSkinsH.plk");
    ProjectNode& skin = NewSkin(hinted, {"Red", "redx"});
    TextureDialogState dialog = OpenTextureDialog(hinted, *skin.FindSection(3));
    EXPECT_EQ(dialog.FirstFaceHint,
              "(If you are going to add a face I recommend using the name \"Matrix\")");
    // Stands for text the user has already entered; refilling the list below must not wipe it.
    dialog.Face = "typed";
    // The face goes into Body while the dialog is open for Head, so the hint has to look at the
    // whole skin and not just at the current section.
    AddBareTexture(*skin.FindSection(1), "t_0ann", "<Red Team>Ann");
    FillFaceList(hinted, *skin.FindSection(3), dialog);
    EXPECT_FALSE(dialog.FirstFaceHint);
    EXPECT_EQ(dialog.Face, "typed");
}

// Runs the rules on their own first, then through AddTexture and EditTexture, which have to obey
// them.
TEST_F(TreeCommandsTest, FaceRulesStopTheDialog) {
    auto model = test::MakeTestModel();
    model->FirstFourCheck = true;
    Project checked(*model, home / "abcSkinsF.plk");
    ProjectNode& skin = NewSkin(checked, {"Red", "redx"});
    ProjectNode& head = *skin.FindSection(3);
    AddBareTexture(head, "johnny", "< Default >johnny");
    const auto image = WriteTextureBmp(home / "a.bmp").string();

    // The existing face is "johnny", so "johnson" and "john" collide on "john". "Johnson" passes
    // because its first four letters, "John", differ in case.
    const struct {
        const char* File;
        const char* Face;
        const char* Message; // empty: accepted
    } cases[] = {
        {"", "Bob", "Please select a texture file."},
        {"x", "T_bob", "Faces cannot start with \"T_\"."},
        {"x", "t_", "Faces cannot start with \"T_\"."},
        {"x", "johnson", "There can't be two faces starting with the same first four letters"},
        {"x", "john", "There can't be two faces starting with the same first four letters"},
        {"x", "Johnson", ""}, // compared exactly: "John" is not "john"
        {"x", "Johnny", ""},  // the same face in another section
        {"x", "", ""},
    };
    for (const auto& c : cases) {
        // A fresh prompt for each case, so a log size of one proves that a refused input produces
        // exactly one message.
        test::RecordingPrompt shown;
        // The "x" in the table just marks that a file is given; the path of the real image is put
        // in its place.
        const TextureDialogInput input{*c.File ? image : "", c.Face};
        EXPECT_EQ(ApplyFaceRules(checked.Model(), skin, nullptr, input, shown), *c.Message == 0)
            << c.Face;
        if (*c.Message) {
            ASSERT_EQ(shown.Log.size(), 1u);
            EXPECT_EQ(shown.Log[0].Caption, "ERROR");
            EXPECT_EQ(shown.Log[0].Kind, "error");
            EXPECT_EQ(shown.Log[0].Text, c.Message);
        }
    }

    // A failing rule adds nothing.
    TextureDialogState dialog = OpenTextureDialog(checked, head);
    dialog.BitmapFile = image;
    dialog.Face = "johnson";
    // A broken rule is reported through the prompt and answered with a null node, whereas an
    // unreadable image throws. Callers have to handle both.
    EXPECT_EQ(AddTexture(checked, head, dialog, prompt), nullptr);
    EXPECT_EQ(head.Children().size(), 1u);

    // Editing a face texture keeps its own face without conflict.
    ProjectNode& johnny = *head.Children()[0];
    TextureDialogState edit = OpenTextureDialog(checked, johnny);
    edit.Team = "<Red Team>";
    EXPECT_EQ(edit.Face, "johnny");
    EXPECT_TRUE(EditTexture(checked, johnny, edit, prompt));
    // The new team changes the identifier as well: "t_0" for the red team followed by the face
    // gives "t_0johnny".
    EXPECT_EQ(johnny.Caption(), "<Red Team>johnny (t_0johnny)");
}

TEST_F(TreeCommandsTest, AddTextureLoadsTheImage) {
    ProjectNode& skin = NewSkin(*project, {"Red", "redx"});
    ProjectNode& head = *skin.FindSection(3);
    // Width and height differ on purpose, so a mix-up of the two would show in the "(8x2)" of the
    // status text.
    const auto image = WriteTextureBmp(home / "face.bmp", 8, 2);
    refresh = {};
    ProjectNode* node =
        AddTexture(*project, head, Dialog(head, image.string(), "<Blue Team>", "Big John"), prompt);
    ASSERT_NE(node, nullptr);
    // The identifier is the team prefix, "t_1" for blue, followed by the face in lower case
    // without its space: "Big John" becomes "bigjohn".
    EXPECT_EQ(node->Caption(), "<Blue Team>Big John (t_1bigjohn)");
    EXPECT_EQ(node->Texture().Bitmap.Width(), 8);
    // The texture takes its wire from the part of the section it is added to.
    EXPECT_EQ(node->Texture().Wire, head.Part().Wire);
    EXPECT_EQ(StatusTextOfNode(*node), image.string() + " (8x2)");
    EXPECT_EQ(refresh.Textures, 1);
    EXPECT_EQ(refresh.Lists, 1);

    // A masked section keeps a paletted file's palette.
    ProjectNode& belt = *skin.FindSection(4);
    const auto paletted = WriteTextureBmp(home / "belt.bmp", 4, 4, 1, 8);
    ProjectNode* masked =
        AddTexture(*project, belt, Dialog(belt, paletted.string(), "< Default >", ""), prompt);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->Texture().Bitmap.BitsPerPixel(), 8);
    EXPECT_EQ(masked->Texture().Bitmap.Colors()[0], (PaletteEntry{255, 0, 255, 0}));

    // An unreadable image stops the command; nothing is added.
    std::ofstream(home / "bad.bmp") << "not an image";
    EXPECT_THROW(AddTexture(*project, head,
                            Dialog(head, (home / "bad.bmp").string(), "< Default >", ""), prompt),
                 PelliscaError);
    EXPECT_EQ(head.Children().size(), 1u);
}

// Two textures whose package names would be equal cannot coexist; the refusal must come both when
// adding and when compiling.
TEST_F(TreeCommandsTest, ASecondTextureWithTheSameTeamAndFaceIsRefused) {
    ProjectNode& skin = NewSkin(*project, {"Red", "redx"});
    ProjectNode& legs = *skin.FindSection(2);
    ProjectNode& head = *skin.FindSection(3);
    const auto image = WriteTextureBmp(home / "legs.bmp");
    ASSERT_TRUE(
        AddTexture(*project, legs, Dialog(legs, image.string(), "<Blue Team>", ""), prompt));
    ASSERT_TRUE(
        AddTexture(*project, head, Dialog(head, image.string(), "<Blue Team>", "John"), prompt));
    prompt.Log.clear();
    project->Modified = false;
    // "John" and "JOHN" are different descriptions but both give the identifier t_1john, so they
    // clash. The red team gives t_0 and Ann another face, so the last two cases are added.
    const struct {
        ProjectNode* Section;
        const char* Team;
        const char* Face;
        const char* Refusal; // empty: added
    } cases[] = {
        {&legs, "<Blue Team>", "",
         "The textures Red (redx).Legs.<Blue Team> (t_1) and Red (redx).Legs.<Blue Team> (t_1) "
         "both get the package name \"redx2T_1\""},
        {&head, "<Blue Team>", "JOHN",
         "The textures Red (redx).Head.<Blue Team>John (t_1john) and "
         "Red (redx).Head.<Blue Team>JOHN (t_1john) both get the package name \"redx2T_1john\""},
        {&legs, "<Red Team>", "", ""},
        {&head, "<Blue Team>", "Ann", ""},
    };
    for (const auto& c : cases) {
        // Taken anew for each case because the accepted ones make their section grow.
        const std::size_t before = c.Section->Children().size();
        prompt.Log.clear();
        ProjectNode* node = AddTexture(*project, *c.Section,
                                       Dialog(*c.Section, image.string(), c.Team, c.Face), prompt);
        if (*c.Refusal == 0) {
            EXPECT_NE(node, nullptr) << c.Team << c.Face;
            EXPECT_EQ(c.Section->Children().size(), before + 1);
            continue;
        }
        EXPECT_EQ(node, nullptr) << c.Refusal;
        EXPECT_EQ(c.Section->Children().size(), before) << c.Refusal;
        ASSERT_EQ(prompt.Log.size(), 1u) << c.Refusal;
        EXPECT_EQ(prompt.Log[0].Kind, "error");
        // rfind with start position 0 can match only at the beginning, which makes this a
        // starts-with test; the rest of the message is checked separately below.
        EXPECT_EQ(prompt.Log[0].Text.rfind(c.Refusal, 0), 0u) << prompt.Log[0].Text;
        EXPECT_NE(prompt.Log[0].Text.find("the game would find only one of them"),
                  std::string::npos);
    }
    // The compile refuses the same pair with the same words.
    ProjectNode& twin = AddBareTexture(legs, "t_1", "<Blue Team>");
    // A try block instead of EXPECT_THROW, because the message has to be compared as well. The
    // clashing pair could be built only with AddBareTexture, since AddTexture refuses it.
    try {
        CheckTextureNames(*project);
        ADD_FAILURE() << "the compile took two textures with one name";
    } catch (const PelliscaError& error) {
        EXPECT_EQ(std::string(error.what()), NewTextureClash(*project, legs, "t_1", "<Blue Team>"));
    }
    legs.RemoveChild(twin);
}

// An edited team spreads to textures of the same skin with the same old identifier. Here t_0 in
// Body and Legs becomes t_1, while t_0john and the other skin's t_0 stay.
TEST_F(TreeCommandsTest, TeamChangeCarriedToTheSkinsTexturesWithTheOldIdentifier) {
    ProjectNode& skin = NewSkin(*project, {"Red", "redx"});
    ProjectNode& other = NewSkin(*project, {"Blue", "blux"});
    ProjectNode& body = AddBareTexture(*skin.FindSection(1), "t_0", "<Red Team>");
    AddBareTexture(*skin.FindSection(2), "t_0", "<Red Team>");
    AddBareTexture(*skin.FindSection(3), "t_0john", "<Red Team>John");
    AddBareTexture(*other.FindSection(1), "t_0", "<Red Team>");
    AddBareTexture(*skin.FindSection(1), "", "< Default >");
    // The sections are compared in order below, and the texture with the empty identifier was
    // added last although it belongs first.
    project->Sort();
    project->Modified = false;

    TextureDialogState dialog = OpenTextureDialog(*project, body);
    dialog.Team = "<Blue Team>";
    ASSERT_TRUE(EditTexture(*project, body, dialog, prompt));
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(Captions(*skin.FindSection(1)),
              (std::vector<std::string>{"< Default > ()", "<Blue Team> (t_1)"}));
    EXPECT_EQ(Captions(*skin.FindSection(2)), std::vector<std::string>{"<Blue Team> (t_1)"});
    EXPECT_EQ(Captions(*skin.FindSection(3)), std::vector<std::string>{"<Red Team>John (t_0john)"});
    EXPECT_EQ(Captions(*other.FindSection(1)), std::vector<std::string>{"<Red Team> (t_0)"});
    EXPECT_EQ(body.Texture().Filename, "/nowhere/t_0.bmp") << "the same file stays";

    // The same identifier again changes nothing.
    project->Modified = false;
    // True means that the dialog was accepted, not that something changed; the flag checked next
    // tells the two apart.
    ASSERT_TRUE(EditTexture(*project, body, OpenTextureDialog(*project, body), prompt));
    EXPECT_FALSE(project->Modified);
}

// Edit Texture with another file: the texture takes its image and keeps its
// identifier and section; a file the loader refuses changes nothing.
TEST_F(TreeCommandsTest, EditTextureTakesAnotherFile) {
    // The file name alone places the texture: skin redx, section 1, identifier t_0. The import
    // creates the skin.
    const auto first = WriteTextureBmp(home / "a" / "redx1t_0.bmp", 4, 4, 1);
    ASSERT_EQ(ImportTextures(*project, {first}).Added.size(), 1u);
    ProjectNode& body = *project->Root().Children().back()->FindSection(1)->Children()[0];
    project->Modified = false;

    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the loader opens it.
    std::ofstream(home / "junk.bmp") << "junk";
    TextureDialogState dialog = OpenTextureDialog(*project, body);
    dialog.BitmapFile = (home / "junk.bmp").string();
    // The team is changed along with the bad file to show that the image is loaded before other
    // fields are written; otherwise the identifier would already be t_1 when the exception leaves.
    dialog.Team = "<Blue Team>";
    EXPECT_THROW(EditTexture(*project, body, dialog, prompt), PelliscaError);
    EXPECT_EQ(body.Texture().Filename, first);
    EXPECT_EQ(body.Texture().Identifier, "t_0") << "nothing changes";
    EXPECT_FALSE(project->Modified);

    // Opened again to drop the blue team chosen above, so the identifier is expected to stay t_0.
    dialog = OpenTextureDialog(*project, body);
    // This name holds no skin code or section number. Editing does not read the name, so the
    // texture keeps its place.
    dialog.BitmapFile = WriteTextureBmp(home / "b" / "other name.bmp", 8, 8, 2).string();
    ASSERT_TRUE(EditTexture(*project, body, dialog, prompt));
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(body.Texture().Filename, home / "b" / "other name.bmp");
    EXPECT_EQ(body.Texture().Identifier, "t_0");
    EXPECT_EQ(body.Texture().Bitmap.Width(), 8);
    EXPECT_EQ(body.Parent(), project->Root().Children().back()->FindSection(1));
}

TEST_F(TreeCommandsTest, DeleteTexture) {
    ProjectNode& skin = NewSkin(*project, {"Red", "redx"});
    ProjectNode& node = AddBareTexture(*skin.FindSection(1), "t_0", "<Red Team>");
    refresh = {};
    project->Modified = false;
    DeleteTexture(*project, node);
    // The section stays in the skin when its last texture goes.
    EXPECT_FALSE(skin.FindSection(1)->HasChildren());
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(refresh.Textures, 1);
    EXPECT_EQ(refresh.Lists, 1);
}

TEST_F(TreeCommandsTest, ImportByFileNames) {
    // The first four characters, lower-cased, are the skin code, the next digit is the section and
    // the rest the identifier. Without a digit, as in "abcdx", the section is 1 and the rest is
    // dropped. An unknown team such as t_9 falls back to the default team but keeps the face x.
    const struct {
        const char* File;
        const char* Code;
        int Section;
        const char* Identifier;
        const char* Description;
    } names[] = {
        {"abcd1.bmp", "abcd", 1, "", "< Default >"},
        {"ABCD2T_1.bmp", "abcd", 2, "t_1", "<Blue Team>"},
        {"abcd3john.bmp", "abcd", 3, "john", "< Default >john"},
        {"abcd3t_0john.bmp", "abcd", 3, "t_0john", "<Red Team>john"},
        {"abcd3t_9x.bmp", "abcd", 3, "t_9x", "< Default >x"},
        {"abcd.bmp", "abcd", 1, "", "< Default >"},
        {"abcdx.bmp", "abcd", 1, "", "< Default >"},
        {"ab.bmp", "ab", 1, "", "< Default >"},
    };
    for (const auto& c : names) {
        ImportedName name = ParseImportedName(c.File);
        EXPECT_EQ(name.SkinCode, c.Code) << c.File;
        EXPECT_EQ(name.SectionNumber, c.Section) << c.File;
        EXPECT_EQ(name.Identifier, c.Identifier) << c.File;
        EXPECT_EQ(name.Description, c.Description) << c.File;
    }

    // The skin with this code already exists, so the abcd files must join it and leave its
    // description alone, while wxyz gets a new skin named after its code.
    NewSkin(*project, {"Old", "abcd"});
    std::vector<std::filesystem::path> files;
    for (const char* name : {"abcd1.bmp", "abcd2t_1.bmp", "abcd3john.bmp", "abcd3t_0john.bmp",
                             "abcd9.bmp", "wxyz4.bmp", "wxyz4.bmp"}) {
        files.push_back(WriteTextureBmp(home / "in" / name));
    }
    refresh = {};
    project->Modified = false;
    // Files are taken from last to first: files[6] makes the Belt texture, files[5] then clashes
    // with it, files[4] has no section, and the remaining four are added. That gives five added
    // and the skips in the order 5, 4.
    const ImportSummary summary = ImportTextures(*project, files);
    const std::vector<ProjectNode*>& added = summary.Added;
    EXPECT_EQ(added.size(), 5u);
    // The second wxyz4.bmp is the texture the first one made: refused,
    // naming it once and how to replace it.
    ASSERT_EQ(summary.Skipped.size(), 2u);
    EXPECT_EQ(summary.Skipped[0].File, files[5]);
    EXPECT_TRUE(summary.Skipped[0].NameClash);
    EXPECT_TRUE(summary.Skipped[0].Exists);
    EXPECT_EQ(summary.Skipped[0].Reason,
              "wxyz (wxyz).Belt already has < Default > (): import --replace replaces its image");
    EXPECT_EQ(summary.Skipped[1].File, files[4]);
    EXPECT_FALSE(summary.Skipped[1].NameClash);
    EXPECT_EQ(summary.Skipped[1].Reason, "the model has no section 9");
    EXPECT_EQ(added.front()->Texture().Filename, files.back()) << "last file first";
    EXPECT_TRUE(project->Modified);
    // The whole import causes one texture refresh, not one per file.
    EXPECT_EQ(refresh.Textures, 1);
    const std::vector<std::string> outline = {
        "abcSkinsT (abc)",
        "  Old (abcd)",
        "    Body",
        "      < Default > ()",
        "    Legs",
        "      <Blue Team> (t_1)",
        "    Head",
        "      < Default >john (john)",
        "      <Red Team>john (t_0john)",
        "    Belt",
        "  wxyz (wxyz)",
        "    Body",
        "    Legs",
        "    Head",
        "    Belt",
        "      < Default > ()",
    };
    EXPECT_EQ(Outline(*project), outline);

    // An unreadable file stops the import; what came before it stays.
    std::ofstream(home / "in" / "qqqq1.bmp") << "junk";
    // Listed last and therefore imported first, so it is already in the tree when the junk file
    // throws.
    const auto good = WriteTextureBmp(home / "in" / "zzzz1.bmp");
    EXPECT_THROW(ImportTextures(*project, {home / "in" / "qqqq1.bmp", good}), PelliscaError);
    EXPECT_EQ(project->Root().Children().back()->Caption(), "zzzz (zzzz)");
    EXPECT_TRUE(project->Root().Children().back()->FindSection(1)->HasChildren());
}

// A file whose name gives a texture that exists replaces its image only when
// asked; an import that changed nothing leaves the project unmodified; an
// unreadable replacement changes nothing.
TEST_F(TreeCommandsTest, ImportReplacesTheImageOfATextureThatExistsWhenAsked) {
    const auto first = WriteTextureBmp(home / "a" / "abcd3john.bmp", 4, 4, 1);
    ASSERT_EQ(ImportTextures(*project, {first}).Added.size(), 1u);
    ProjectNode& head = *project->Root().Children().back()->FindSection(3);
    ASSERT_EQ(head.Children().size(), 1u);
    ProjectNode& john = *head.Children()[0];
    john.Texture().Modified = true; // strokes the new image throws away
    // Another folder and other capitals, yet the same texture, because the name is lower-cased
    // before it is matched.
    const auto second = WriteTextureBmp(home / "b" / "ABCD3John.bmp", 8, 8, 2);
    // Lists just those names that meet an existing texture; there is no section 9, so abcd9 is
    // left out. The question is answered from the name, as that file is written only further down.
    EXPECT_EQ(TexturesToReplace(*project, {second, home / "b" / "abcd9.bmp"}),
              std::vector<std::string>{"abcd (abcd).Head.< Default >john (john)"});

    project->Modified = false;
    // Kept to tell an untouched image from one that was reloaded, which the file name alone would
    // not show.
    const auto revision = john.Texture().BitmapRevision();
    ImportSummary refused = ImportTextures(*project, {second});
    ASSERT_EQ(refused.Skipped.size(), 1u);
    EXPECT_TRUE(refused.Skipped[0].Exists);
    EXPECT_EQ(refused.Skipped[0].Reason, "abcd (abcd).Head already has < Default >john (john): "
                                         "import --replace replaces its image");
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(john.Texture().Filename, first);
    EXPECT_EQ(john.Texture().BitmapRevision(), revision);

    ImportTextures(*project, {WriteTextureBmp(home / "b" / "abcd9.bmp")});
    EXPECT_FALSE(project->Modified) << "a refused name changes nothing";

    // The extension plays no part in the match, so this file does aim at john. It fails while
    // loading, before the old image is given up.
    std::ofstream(home / "b" / "abcd3john.png") << "junk";
    EXPECT_THROW(ImportTextures(*project, {home / "b" / "abcd3john.png"}, nullptr, true),
                 PelliscaError);
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(john.Texture().Filename, first);
    EXPECT_EQ(john.Texture().BitmapRevision(), revision);

    const ImportSummary replaced = ImportTextures(*project, {second}, nullptr, true);
    EXPECT_TRUE(replaced.Added.empty());
    // The replacement happens in the existing node, so the reference john stays valid and the
    // child count does not change.
    ASSERT_EQ(replaced.Replaced, std::vector<ProjectNode*>{&john});
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(head.Children().size(), 1u);
    EXPECT_EQ(john.Texture().Filename, second);
    EXPECT_EQ(john.Texture().Identifier, "john");
    EXPECT_EQ(john.Texture().Bitmap.Width(), 8);
    // The flag belonged to the strokes on the old image, which are gone now.
    EXPECT_FALSE(john.Texture().Modified);
    EXPECT_NE(replaced.Text().find("Imported 1 of 1 file.\nABCD3John.bmp -> abcd (abcd).Head."
                                   "< Default >john (john) (image replaced)"),
              std::string::npos)
        << replaced.Text();
}

TEST_F(TreeCommandsTest, ImportShowsItsProgressFileByFile) {
    std::vector<std::filesystem::path> files;
    for (const char* name : {"abcd1.bmp", "abcd2.bmp", "abcd3.bmp", "abcd4.bmp"}) {
        files.push_back(WriteTextureBmp(home / "in" / name));
    }
    test::RecordingPrompt shown;
    EXPECT_EQ(ImportTextures(*project, files, &shown).Added.size(), 4u);
    EXPECT_EQ(shown.WaitTexts, std::vector<std::string>{"Importing textures..."});
    // The share already done is shown before each file: with four files, 0/4 to 3/4 give 0, 25, 50
    // and 75. The value 100 does not appear, as the window closes after the last file.
    EXPECT_EQ(shown.ProgressValues, (std::vector<int>{0, 25, 50, 75}));
    EXPECT_GE(shown.EventsProcessed, 4);
    EXPECT_EQ(shown.WaitsOpen, 0);
    EXPECT_TRUE(shown.Log.empty());

    // A failing import closes the wait window too.
    std::ofstream(home / "in" / "qqqq1.bmp") << "junk";
    test::RecordingPrompt failed;
    EXPECT_THROW(ImportTextures(*project, {home / "in" / "qqqq1.bmp"}, &failed), PelliscaError);
    EXPECT_EQ(failed.WaitTexts.size(), 1u);
    EXPECT_EQ(failed.WaitsOpen, 0);
}

TEST_F(TreeCommandsTest, SortOrder) {
    ProjectNode& skin = NewSkin(*project, {"abc", "abcx"});
    NewSkin(*project, {"Zed", "zzzz"});
    NewSkin(*project, {"Blue", "blue"});
    ProjectNode& head = *skin.FindSection(3);
    // The descriptions are all equal, so the resulting order can come only from the identifiers.
    for (const char* id : {"t_1", "john", "", "t_0john", "T_0", "ann", "zoe"}) {
        AddBareTexture(head, id, "x");
    }
    project->Sort();
    std::vector<std::string> ids;
    for (const auto& child : head.Children()) {
        ids.push_back(child->Texture().Identifier);
    }
    // Identifiers without a team prefix come first, then those with one, and case is ignored
    // within the groups: T_0 stands before t_0john but after zoe, although its capital would put
    // it first by character code.
    EXPECT_EQ(ids, (std::vector<std::string>{"", "ann", "john", "zoe", "T_0", "t_0john", "t_1"}));
    std::vector<std::string> skins;
    for (const auto& child : project->Root().Children()) {
        skins.push_back(child->Caption());
    }
    // Skins, unlike textures, sort by plain character code, so the capitals B and Z come before
    // the small a.
    EXPECT_EQ(skins, (std::vector<std::string>{"Blue (blue)", "Zed (zzzz)", "abc (abcx)"}));
}

TEST_F(TreeCommandsTest, TextureNodeLookAndStatus) {
    ProjectNode& skin = NewSkin(*project, {"Red", "redx"});
    ProjectNode& body = *skin.FindSection(1);
    // The team tag gives the label colour and the trimmed remainder the text. An empty remainder
    // shows "(default)"; a default tag or no tag gives no colour.
    const struct {
        const char* Description;
        std::optional<Rgb> Color;
        const char* Text;
    } cases[] = {
        {"<Red Team>", Rgb{255, 0, 0}, "(default)"},
        {"<Blue Team> John ", Rgb{0, 0, 255}, "John"},
        {"<Green Team>", Rgb{0, 128, 0}, "(default)"},
        {"<Gold Team>x", Rgb{255, 255, 0}, "x"},
        {"< Default >Ann", std::nullopt, "Ann"},
        {"John", std::nullopt, "John"},
    };
    for (const auto& c : cases) {
        TextureNodeLook look = LookOfTextureNode(AddBareTexture(body, "x", c.Description));
        EXPECT_EQ(look.LabelColor, c.Color) << c.Description;
        EXPECT_EQ(look.Text, c.Text) << c.Description;
    }
    // With left 10, top 20 and bottom 38 the box is inset by 2 on those sides, giving 12, 22 and
    // 36. It is 12 wide, and the text starts 3 after its right edge, at 27.
    TextureCellLayout cell = LayoutTextureCell(10, 20, 38);
    EXPECT_EQ(cell.BoxLeft, 12);
    EXPECT_EQ(cell.BoxTop, 22);
    EXPECT_EQ(cell.BoxRight, 24);
    EXPECT_EQ(cell.BoxBottom, 36);
    EXPECT_EQ(cell.TextLeft, 27);

    // A section describes its part, while skins and the root have no status text; the text for a
    // texture is checked where an image is loaded.
    EXPECT_EQ(StatusTextOfNode(body), DescribePart(body.Part()));
    EXPECT_EQ(StatusTextOfNode(skin), "");
    EXPECT_EQ(StatusTextOfNode(project->Root()), "");
}

} // namespace
} // namespace pellisca
