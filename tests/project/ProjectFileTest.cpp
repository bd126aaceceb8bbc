/*
 * Drives the project file through its whole life: created under a checked name, filled, saved,
 * loaded again, saved elsewhere and watched for changed images. Most tests work in the fixture's
 * home folder, write a project file there, load it, and then compare the tree's outline, the saved
 * text and the messages the prompt recorded. The thread through them is that nothing is lost:
 * entries that cannot be shown in the tree come back in the saved text, and a failed save leaves
 * both the previous file and the modified mark. Modified flags decide what is asked and written,
 * so the tests set them by hand.
 */
#include "ProjectFixture.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"
#include "platform/Settings.h"
#include "project/Completeness.h"

#include <fstream>

namespace pellisca {
namespace {

using test::ProjectBuilder;
using test::ReadText;
using test::WriteTextureBmp;

class ProjectFileTest : public test::ProjectFixture {};

// The name is compared without regard to case, and something must follow the prefix. For the model
// abc, ABCSKINSred passes, abcSkins alone lacks the rest, and abcSkin fails as a wrong prefix
// because its last letter is absent.
TEST_F(ProjectFileTest, NewProjectFileNameMustCarryThePrefix) {
    const struct {
        const char* Name;
        const char* Refusal; // empty: accepted
    } cases[] = {
        {"abcSkins.plk", "Filename needs something more after the prefix. Will not create."},
        {"ABCSKINSred.plk", ""},
        {"abcSkins1.plk", ""},
        {"xyzSkins1.plk",
         "Filename prefix is incorrect: the name must begin with \"abcSkins\". Will not create."},
        {"abcSkin.plk",
         "Filename prefix is incorrect: the name must begin with \"abcSkins\". Will not create."},
    };
    for (const auto& c : cases) {
        // A prompt for each case, so that the count of messages belongs to this name alone.
        test::RecordingPrompt shown;
        auto project = NewProject(home / c.Name, "abc", catalog, shown, &refresh);
        // An empty string begins with its terminating zero, which marks a name that must be
        // accepted.
        if (*c.Refusal == 0) {
            ASSERT_TRUE(project) << c.Name;
            EXPECT_TRUE(shown.Log.empty());
        } else {
            EXPECT_FALSE(project) << c.Name;
            ASSERT_EQ(shown.Log.size(), 1u);
            EXPECT_EQ(shown.Log[0].Kind, "error");
            EXPECT_EQ(shown.Log[0].Caption, "Creating");
            EXPECT_EQ(shown.Log[0].Text, c.Refusal);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(home / "ABCSKINSred.plk")) << "nothing written yet";
}

TEST_F(ProjectFileTest, NewProjectStartsEmptyWithDefaults) {
    // The model is asked for as ABC and found as abc: the lookup ignores case, and the caption
    // shows the catalogue's spelling.
    auto project = NewProject(home / "abcSkinsRed.plk", "ABC", catalog, prompt, &refresh);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->Root().Caption(), "abcSkinsRed (abc)");
    EXPECT_FALSE(project->Root().HasChildren());
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(project->Options.Brightness, 50);
    EXPECT_TRUE(project->Options.ServerSupport);
    EXPECT_EQ(project->WindowCaption(), "Pellisca v2.5 beta 6 - (Test Model) abcSkinsRed.plk");
    // Creating a project reports one change of model to the refresh object.
    EXPECT_EQ(refresh.Models, 1);

    // An unknown model gives no project but a message, not an exception. The file name fits the
    // prefix qqq, so the name check cannot be what refuses it.
    EXPECT_FALSE(NewProject(home / "qqqSkinsA.plk", "qqq", catalog, prompt));
    EXPECT_EQ(prompt.Log.back().Text, "The model data of the project is not installed!");
}

TEST_F(ProjectFileTest, SaveWritesGeneralGroupsAndOneSectionPerTexture) {
    const auto red = WriteTextureBmp(home / "Skins" / "red1.bmp");
    const auto blue = WriteTextureBmp(home / "Skins" / "blue3.bmp", 4, 4, 2);
    auto project = NewProject(home / "abcSkinsRed.plk", "abc", catalog, prompt);
    ASSERT_TRUE(project);
    // The skin gets its sections from the model at once, so FindSection can be used straight away.
    // A texture is created with the part of the section it goes into, which is why the section is
    // looked up twice.
    ProjectNode& skin = project->AddSkin("redx", "Red");
    project->AddSkin("bare", "Bare");
    skin.FindSection(1)->AddTexture(
        CreateTexture("t_0", "<Red Team>", red, skin.FindSection(1)->Part()));
    // The identifier joins both parts, t_1 for the blue team and john for the face, and the
    // description follows it as <Blue Team>John.
    skin.FindSection(3)->AddTexture(
        CreateTexture("t_1john", "<Blue Team>John", blue, skin.FindSection(3)->Part()));
    project->Options.Brightness = 60;
    project->Options.UMODURL = "http://example.org";
    // The red skin was added first, but the expected text lists bare before redx, which is the
    // sorted order.
    project->Sort();
    project->Modified = true;

    ASSERT_TRUE(SaveProject(*project, prompt, false));
    EXPECT_FALSE(project->Modified);
    // The exact text is the contract of the format: CRLF line ends, the options in a fixed order,
    // and one section for each texture, headed by skin code, section number and caption. The skin
    // bare has no textures and appears under Groups only, which is what keeps it. Image paths are
    // relative to the project's folder.
    const std::string expected = "[General]\r\n"
                                 "Model=abc\r\n"
                                 "OnlyFirstMipMap=0\r\n"
                                 "ReducePalettes=0\r\n"
                                 "ClientOptional=0\r\n"
                                 "ReducedINT=0\r\n"
                                 "Brightness=60\r\n"
                                 "Saturation=50\r\n"
                                 "UMODProductName=\r\n"
                                 "UMODURL=http://example.org\r\n"
                                 "UMODDeveloper=\r\n"
                                 "UMODVersion=\r\n"
                                 "UMODBitmap=\r\n"
                                 "UMODReadMe=\r\n"
                                 "ServerSupport=1\r\n"
                                 "[Groups]\r\n"
                                 "bare=Bare\r\n"
                                 "redx=Red\r\n"
                                 "[redx#1#<Red Team> (t_0)]\r\n"
                                 "Identifier=t_0\r\n"
                                 "Description=<Red Team>\r\n"
                                 "Filename=Skins/red1.bmp\r\n"
                                 "[redx#3#<Blue Team>John (t_1john)]\r\n"
                                 "Identifier=t_1john\r\n"
                                 "Description=<Blue Team>John\r\n"
                                 "Filename=Skins/blue3.bmp\r\n";
    EXPECT_EQ(ReadText(home / "abcSkinsRed.plk"), expected);

    // Loading it gives the same tree, and saving that the same file.
    auto loaded = LoadProject(home / "abcSkinsRed.plk", catalog, prompt, &refresh);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Outline(*loaded), Outline(*project));
    EXPECT_EQ(loaded->Options.Brightness, 60);
    EXPECT_EQ(loaded->Options.UMODURL, "http://example.org");
    // The first child is the skin bare. Its four sections come from the model, as the file says
    // nothing about them.
    EXPECT_EQ(loaded->Root().Children()[0]->Children().size(), 4u) << "bare skin has its sections";
    EXPECT_EQ(ProjectFileText(*loaded), expected);
    EXPECT_TRUE(prompt.Log.empty());
}

TEST_F(ProjectFileTest, WindowsWrittenFileLoads) {
    WriteTextureBmp(home / "Skins" / "Red1.bmp");
    WriteTextureBmp(home / "Skins" / "Face3.bmp", 8, 4);
    ProjectBuilder file;
    // The file's spelling of the model differs in case from the catalogue's, and the outline below
    // shows abc.
    file.Model = "ABC";
    // ReducePalettes is set to 2 on purpose: the load must turn it into 0, because this model has
    // masked sections. The other two options are taken as they stand.
    file.General = {{"Brightness", "70"}, {"ReducePalettes", "2"}, {"OnlyFirstMipMap", "1"}};
    // These entries leave the loader work to do. The first path differs in case from
    // Skins/Red1.bmp on disk and must still find it. The descriptions lack their team part, which
    // is completed from the identifier: john gives < Default >John, t_1john gives <Blue Team>John,
    // and an empty one gives < Default >.
    file.Group("redx", "Red Skin")
        .Add("redx", 1, "t_0", "<Red Team>", "skins\\RED1.BMP")
        .Add("redx", 3, "john", "John", "Skins\\Face3.bmp")
        .Add("redx", 3, "t_1john", "John", "Skins\\Face3.bmp")
        .Add("redx", 2, "", "", "C:\\UnrealTournament\\Skins\\gone.bmp");
    file.WriteTo(home / "abcSkinsWin.plk");

    auto project = LoadProject(home / "abcSkinsWin.plk", catalog, prompt, &refresh);
    ASSERT_TRUE(project);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    EXPECT_EQ(prompt.WaitTexts, std::vector<std::string>{"Loading project abcSkinsWin.plk..."});
    const std::vector<std::string> outline = {
        "abcSkinsWin (abc)",
        "  Red Skin (redx)",
        "    Body",
        "      <Red Team> (t_0)",
        "    Legs",
        "      < Default > ()",
        "    Head",
        "      < Default >John (john)",
        "      <Blue Team>John (t_1john)",
        "    Belt",
    };
    EXPECT_EQ(Outline(*project), outline);
    EXPECT_EQ(project->Options.Brightness, 70);
    EXPECT_TRUE(project->Options.OnlyFirstMipMap);
    EXPECT_EQ(project->Options.ReducePalettes, 0) << "a model with masked sections";
    // Follows the outline above: the skin, its third section Head, and the first texture there,
    // john. The width of 8 tells Face3.bmp from the other image.
    const TObjetoTextura& face =
        project->Root().Children()[0]->Children()[2]->Children()[0]->Texture();
    EXPECT_EQ(face.Bitmap.Width(), 8);
    EXPECT_EQ(face.Bitmap.BitsPerPixel(), 24);
    EXPECT_NE(face.FileTime, NoFileTime);
    // One load reports one change of textures and one of model, however many textures it reads.
    EXPECT_EQ(refresh.Textures, 1);
    EXPECT_EQ(refresh.Models, 1);
    EXPECT_FALSE(project->Modified);

    // The drive-letter entry's file is missing here: the texture is in the
    // tree, marked, and the save keeps its path as it was.
    EXPECT_TRUE(project->Root().Children()[0]->Children()[1]->Children()[0]->Texture().Missing);
    // The description is saved in its completed form, the path untouched. An empty identifier gets
    // no Identifier line at all.
    const std::string text = ProjectFileText(*project);
    EXPECT_NE(text.find("[redx#2#< Default > ()]\r\nDescription=< Default >\r\n"
                        "Filename=C:\\UnrealTournament\\Skins\\gone.bmp\r\n"),
              std::string::npos)
        << text;
    // The path is saved as it is spelled on disk, not as RED1.BMP from the file that was loaded.
    EXPECT_NE(text.find("Filename=Skins/Red1.bmp"), std::string::npos) << text;

    // The check names the missing file rather than the section's lack.
    const std::vector<std::string> lines = IncompleteProjectLines(project->Root());
    std::vector<std::string> legs;
    // The lines of the Legs section are picked out because the other sections may have lines of
    // their own, which do not matter here. Finding a text at position 0 means the line begins with
    // it.
    for (const std::string& line : lines) {
        if (line.rfind("Red Skin (redx).Legs", 0) == 0) {
            legs.push_back(line);
        }
    }
    ASSERT_EQ(legs.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(legs[0].rfind("Red Skin (redx).Legs.< Default > () : the image file ", 0), 0u)
        << legs[0];
    EXPECT_NE(legs[0].find("gone.bmp is missing\r\n"), std::string::npos) << legs[0];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Legs does not have enough textures"), std::string::npos) << line;
    }
}

TEST_F(ProjectFileTest, UnreadableImageIsReportedAndKept) {
    WriteTextureBmp(home / "good.bmp");
    test::TempDir unused;
    // The file begins with the two letters of a bitmap, so it is the decoding that fails and not
    // the search for the file.
    std::ofstream(home / "broken.bmp", std::ios::binary) << "BM this is no bitmap";
    ProjectBuilder file;
    file.Group("redx", "Red")
        .Add("redx", 1, "", "< Default >", "broken.bmp")
        .Add("redx", 2, "", "< Default >", "good.bmp");
    file.WriteTo(home / "abcSkinsBad.plk");

    auto project = LoadProject(home / "abcSkinsBad.plk", catalog, prompt, &refresh);
    ASSERT_TRUE(project);
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    // Only the start of the message is compared; what follows the colon is the reason the image
    // could not be read.
    EXPECT_EQ(prompt.Log[0].Text.rfind("The texture file \"" + (home / "broken.bmp").string() +
                                           "\" cannot be read: ",
                                       0),
              0u)
        << prompt.Log[0].Text;
    ProjectNode& skin = *project->Root().Children()[0];
    // An unreadable image leaves no node in the tree, whereas an image file that is absent leaves
    // a marked one. The good texture beside it must load all the same.
    EXPECT_FALSE(skin.FindSection(1)->HasChildren());
    EXPECT_EQ(skin.FindSection(2)->Children().size(), 1u);

    // Although the tree has no node for it, the entry has to return in the saved text. Without
    // that, one save would drop a texture whose file might still be repaired.
    ASSERT_TRUE(SaveProject(*project, prompt, false));
    const std::string text = ReadText(home / "abcSkinsBad.plk");
    EXPECT_NE(text.find("[redx#1#< Default > ()]\r\nDescription=< Default >\r\n"
                        "Filename=broken.bmp\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[redx#2#< Default > ()]"), std::string::npos);
}

TEST_F(ProjectFileTest, BrokenSectionsAreSkippedAndKept) {
    WriteTextureBmp(home / "a.bmp");
    ProjectBuilder file;
    file.Group("redx", "Red")
        .Add("redx", 9, "", "< Default >", "a.bmp")  // the model has no section 9
        .Add("nogr", 1, "", "< Default >", "a.bmp")  // no such skin in Groups
        .Add("redx", 1, "", "< Default >", "a.bmp"); // fine
    // Raw lines put after the well-formed entries: a section number that is no digit, headers with
    // too few parts, an unclosed bracket and a line with nothing around its equals sign. None of
    // them may stop the load or raise a message.
    file.Extra = "[redx#x#odd]\r\nFilename=a.bmp\r\n[#]\r\n[redx]\r\nFilename=a.bmp\r\n"
                 "garbage line\r\n[General\r\n=\r\n";
    file.WriteTo(home / "abcSkinsOdd.plk");

    auto project = LoadProject(home / "abcSkinsOdd.plk", catalog, prompt, &refresh);
    ASSERT_TRUE(project);
    EXPECT_TRUE(prompt.Log.empty());
    const std::vector<std::string> outline = {
        "abcSkinsOdd (abc)", "  Red (redx)", "    Body", "      < Default > ()",
        "    Legs",          "    Head",     "    Belt",
    };
    // Only the one good entry becomes a texture. The refused ones must not create a skin or a
    // section to hold them either.
    EXPECT_EQ(Outline(*project), outline);
    const std::string text = ProjectFileText(*project);
    // One entry of each kind that names a place the tree does not have: an unknown section, an
    // unknown skin, and a section that is no number.
    for (const char* kept :
         {"[redx#9#< Default > ()]", "[nogr#1#< Default > ()]", "[redx#x#odd]"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    }
}

TEST_F(ProjectFileTest, MissingModelLeavesTheCallerWithItsProject) {
    ProjectBuilder file;
    file.Model = "qqq";
    file.WriteTo(home / "qqqSkinsA.plk");
    // The load returns null and calls no refresh method, so a caller can go on showing the project
    // it had.
    EXPECT_FALSE(LoadProject(home / "qqqSkinsA.plk", catalog, prompt, &refresh));
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    EXPECT_EQ(prompt.Log[0].Text, "The model data of the project is not installed!");
    EXPECT_EQ(refresh.Textures + refresh.Models, 0);
}

// Without a Model key the file is no project: refused, naming the file.
TEST_F(ProjectFileTest, ModelKeyAbsentIsRefused) {
    std::ofstream(home / "xyzSkinsA.plk", std::ios::binary) << "[Groups]\nabcd=Any\n";
    // A try block is used because the text of the error is checked, too. Reaching ADD_FAILURE
    // means that the load returned without throwing.
    try {
        LoadProject(home / "xyzSkinsA.plk", catalog, prompt);
        ADD_FAILURE() << "loaded";
    } catch (const PelliscaError& error) {
        EXPECT_NE(std::string(error.what()).find((home / "xyzSkinsA.plk").string()),
                  std::string::npos);
    }
    // The refused file must be left byte for byte as it was, with its plain LF line ends.
    EXPECT_EQ(ReadText(home / "xyzSkinsA.plk"), "[Groups]\nabcd=Any\n");
}

// A file cut off loads what it holds and warns; a whole one says nothing.
TEST_F(ProjectFileTest, AFileThatBreaksOffLoadsWhatItHoldsWithAWarning) {
    WriteTextureBmp(home / "a.bmp");
    ProjectBuilder file;
    file.Group("redx", "Red").Add("redx", 1, "", "< Default >", "a.bmp");
    const std::string whole = ReadText(file.WriteTo(home / "abcSkinsCut.plk"));
    // A header with no keys after it. It begins with a line break of its own, so the case that
    // joins it directly first takes the last two characters off the whole text.
    const std::string entry = "\r\n[redx#2#< Default > ()]\r\n";
    // The text, whether it is cut, the outline's length (the body texture counts).
    const std::tuple<std::string, bool, std::size_t> cases[] = {
        {whole, false, 7},
        {whole.substr(0, whole.size() - 3), true, 7},         // inside the last line: a.bm, missing
        {whole + "[redx#2#< Def", true, 7},                   // inside a header
        {whole.substr(0, whole.size() - 2) + entry, true, 7}, // an entry without Filename
        {whole + entry + "Identifier=\r\n", true, 7},
    };
    for (const auto& [text, cut, nodes] : cases) {
        std::ofstream(home / "abcSkinsCut.plk", std::ios::binary | std::ios::trunc) << text;
        // The prompt is shared by all the cases, so the log is emptied to count this one's
        // messages alone.
        prompt.Log.clear();
        auto project = LoadProject(home / "abcSkinsCut.plk", catalog, prompt);
        ASSERT_TRUE(project) << text;
        EXPECT_EQ(Outline(*project).size(), nodes) << text;
        if (!cut) {
            EXPECT_TRUE(prompt.Log.empty()) << text;
            continue;
        }
        // Exactly one warning, even where the cut also leaves an image that cannot be found.
        ASSERT_EQ(prompt.Log.size(), 1u) << text;
        EXPECT_EQ(prompt.Log[0].Kind, "warning");
        EXPECT_EQ(prompt.Log[0].Text, "The project file \"" + (home / "abcSkinsCut.plk").string() +
                                          "\" breaks off in the middle: it is incomplete. What it "
                                          "holds was loaded.");
    }
}

// "Save the project?" has three answers; Cancel is the only one that stops.
TEST_F(ProjectFileTest, SaveIfModifiedHasYesNoAndCancel) {
    // Each case holds the answer, whether the caller may go on, and whether the file gets written.
    // No and Cancel both write nothing; they differ only in the returned value.
    const std::tuple<PromptAnswer, bool, bool> cases[] = {
        {PromptAnswer::Yes, true, true},
        {PromptAnswer::No, true, false},
        {PromptAnswer::Cancel, false, false},
    };
    for (const auto& [answer, goOn, written] : cases) {
        // Removes the file that the Yes case leaves behind, which would otherwise make the later
        // cases look as if they had written it.
        std::filesystem::remove(home / "abcSkinsQ3.plk");
        auto project = NewProject(home / "abcSkinsQ3.plk", "abc", catalog, prompt);
        ASSERT_TRUE(project);
        project->AddSkin("redx", "Red");
        project->Modified = true;
        prompt.Log.clear();
        prompt.ThreeWayAnswers = {answer};
        EXPECT_EQ(SaveIfModified(*project, prompt), goOn);
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Text, "Save the project?");
        EXPECT_EQ(std::filesystem::exists(home / "abcSkinsQ3.plk"), written);
        // Only a real save clears the mark. After No the project still counts as modified.
        EXPECT_EQ(project->Modified, !written);
    }
}

// Uses the same rule for names as a new project, but answers with a question instead of a refusal,
// and with no value when the name is fine. The paths need not exist, since only the name is looked
// at.
TEST(SaveAsNameWarning, WarnsOfNamesAgainstThePrefixRule) {
    EXPECT_FALSE(SaveAsNameWarning("/p/abcSkinsRed.plk", "abc"));
    EXPECT_FALSE(SaveAsNameWarning("/p/ABCSKINSred.plk", "abc"));
    // One name for each way to break the rule: no prefix at all, nothing after the prefix, and a
    // prefix that lacks a letter.
    for (const char* name : {"/p/Red.plk", "/p/abcSkins.plk", "/p/abSkinsRed.plk"}) {
        const auto warning = SaveAsNameWarning(name, "abc");
        ASSERT_TRUE(warning) << name;
        EXPECT_NE(warning->find("\"abcSkins\""), std::string::npos);
        EXPECT_TRUE(warning->ends_with("Save under this name anyway?"));
    }
}

TEST_F(ProjectFileTest, HostileFilesGiveClearErrorsOrEmptyProjects) {
    EXPECT_THROW(LoadProject(home / "abcSkinsNone.plk", catalog, prompt), PelliscaError);
    // A folder that bears a project's name exists but cannot be read as a file, so it takes
    // another path than the absent file before it.
    std::filesystem::create_directory(home / "abcSkinsDir.plk");
    EXPECT_THROW(LoadProject(home / "abcSkinsDir.plk", catalog, prompt), PelliscaError);

    std::string junk(4096, '\0');
    // As 131 is odd, the products run through all 256 byte values before they repeat: 0, 131, 6
    // and so on. The 4096 bytes thus hold each value 16 times, including zeros, line ends and
    // brackets.
    for (std::size_t i = 0; i < junk.size(); ++i) {
        junk[i] = static_cast<char>((i * 131) % 256);
    }
    // The valid start with its Model key gets the load past the model check, so that the junk
    // itself reaches the parser.
    std::ofstream(home / "abcSkinsJunk.plk", std::ios::binary) << "[General]\nModel=abc\n" << junk;
    auto project = LoadProject(home / "abcSkinsJunk.plk", catalog, prompt);
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->Root().HasChildren());
}

// A skin code listed twice must not give two nodes, as textures find their skin by its code.
TEST_F(ProjectFileTest, DuplicateGroupLinesGiveOneSkin) {
    ProjectBuilder file;
    file.Group("redx", "Red").Group("redx", "Red").Group("blux", "Blue");
    file.WriteTo(home / "abcSkinsDup.plk");
    auto project = LoadProject(home / "abcSkinsDup.plk", catalog, prompt);
    ASSERT_TRUE(project);
    ASSERT_EQ(project->Root().Children().size(), 2u);
    // Blue comes first although the file lists it last: the load sorts the skins.
    EXPECT_EQ(project->Root().Children()[0]->Caption(), "Blue (blux)");
}

TEST_F(ProjectFileTest, SaveQuestionsAndRecentList) {
    const auto image = WriteTextureBmp(home / "red1.bmp");
    auto project = NewProject(home / "abcSkinsQ.plk", "abc", catalog, prompt);
    ASSERT_TRUE(project);
    ProjectNode& skin = project->AddSkin("redx", "Red");
    ProjectNode& node = skin.FindSection(1)->AddTexture(
        CreateTexture("t_0", "<Red Team>", image, skin.FindSection(1)->Part()));
    project->Modified = true;

    // With its last argument true, SaveProject asks first. On No it returns false, writes nothing
    // and leaves the project modified.
    prompt.Answers = {false};
    EXPECT_FALSE(SaveProject(*project, prompt, true));
    EXPECT_EQ(prompt.Log.at(0).Kind, "ask");
    EXPECT_EQ(prompt.Log.at(0).Caption, "Save Project");
    EXPECT_EQ(prompt.Log.at(0).Text, "Save the project?");
    EXPECT_FALSE(std::filesystem::exists(home / "abcSkinsQ.plk"));
    EXPECT_TRUE(project->Modified);

    // A painted texture is offered for saving; Yes writes the bitmap.
    node.Texture().Bitmap.Row(0)[0] = 0x12;
    node.Texture().Modified = true;
    Settings settings(home / "pellisca.ini");
    // The project is added before another file, so it is not at the end of the list. The save has
    // to move it there for the check on back() to hold.
    settings.Recent().Add((home / "abcSkinsQ.plk").string());
    settings.Recent().Add((home / "other.plk").string());
    prompt.Log.clear();
    prompt.Answers = {true, true};
    SaveIfModified(*project, prompt, &settings);
    ASSERT_EQ(prompt.Log.size(), 2u);
    EXPECT_EQ(prompt.Log[1].Caption, "Saving...");
    // The question names the texture by its place in the tree: skin, section and caption.
    EXPECT_EQ(prompt.Log[1].Text, "Save modified texture Red/Body/<Red Team> (t_0) ?");
    EXPECT_FALSE(node.Texture().Modified);
    EXPECT_EQ(LoadImageFile(image).Row(0)[0], 0x12);
    // Writing the image changes the file's time on disk. The save must record the new time, or the
    // watch would take this write for somebody else's and read the image again.
    EXPECT_FALSE(CheckTextureFiles(*project, prompt)) << "our own write is no outside change";
    EXPECT_EQ(settings.Recent().Items().back(), (home / "abcSkinsQ.plk").string());
    // A second Settings object reads the ini file afresh, so this shows that the list was stored
    // and not merely changed in memory.
    EXPECT_EQ(Settings(home / "pellisca.ini").Recent().Items().back(),
              (home / "abcSkinsQ.plk").string());

    prompt.Log.clear();
    // The save cleared both marks, the project's and the texture's, so a second call has nothing
    // to ask.
    SaveIfModified(*project, prompt, &settings);
    EXPECT_TRUE(prompt.Log.empty()) << "nothing to save";
}

// A painted texture goes back in its file's own format; one that cannot be
// written is reported and stays modified, and the project file is still saved.
TEST_F(ProjectFileTest, ModifiedTexturesKeepTheirFormatAndAFailedOneCostsNothingElse) {
    const auto bmp = WriteTextureBmp(home / "red1.bmp");
    const auto png = home / "red2.png";
    std::filesystem::copy_file(bmp, home / "src.bmp");
    const Bitmap picture = LoadImageFile(bmp);
    auto project = NewProject(home / "abcSkinsF.plk", "abc", catalog, prompt);
    ASSERT_TRUE(project);
    ProjectNode& skin = project->AddSkin("redx", "Red");
    ProjectNode& pngNode = skin.FindSection(1)->AddTexture(
        CreateTexture("t_0", "<Red Team>", bmp, skin.FindSection(1)->Part()));
    // The texture was read from a bitmap and is now pointed at a PNG name that does not exist yet.
    // The format written can therefore come only from the file name.
    pngNode.Texture().Filename = png;
    ProjectNode& lostNode = skin.FindSection(1)->AddTexture(
        CreateTexture("t_1", "<Blue Team>", bmp, skin.FindSection(1)->Part()));
    // A folder in the place of the image file makes the write fail on any platform, without
    // relying on file permissions.
    std::filesystem::create_directory(home / "folder.bmp");
    lostNode.Texture().Filename = home / "folder.bmp";
    pngNode.Texture().Modified = lostNode.Texture().Modified = true;
    project->Modified = true;

    prompt.Answers = {true, true};
    // The return value speaks for the project file: it is true although one texture could not be
    // written.
    EXPECT_TRUE(SaveProject(*project, prompt, false));
    std::ifstream in(png, std::ios::binary);
    char signature[4] = {};
    in.read(signature, 4);
    // A PNG file begins with one byte outside ASCII and then the letters PNG, hence the three
    // characters from index 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The pixels are compared in 24-bit form, so that a difference in depth between the two files
    // does not count.
    EXPECT_EQ(LoadImageFile(png).Pixels(), picture.To24Bit().Pixels());
    EXPECT_FALSE(pngNode.Texture().Modified);
    // The flag stays set on the failed texture, so its changes are still known to be unsaved and
    // can be offered again.
    EXPECT_TRUE(lostNode.Texture().Modified);
    // Two questions, one for each modified texture, come before the error.
    ASSERT_EQ(prompt.Log.size(), 3u);
    EXPECT_EQ(prompt.Log[2].Kind, "error");
    EXPECT_EQ(prompt.Log[2].Caption, "ERROR");
    EXPECT_TRUE(std::filesystem::exists(home / "abcSkinsF.plk"));
}

TEST_F(ProjectFileTest, SaveAsShowsOnlyTheFileName) {
    auto project = NewProject(home / "abcSkinsA.plk", "abc", catalog, prompt);
    ASSERT_TRUE(project);
    project->Modified = true;
    // A folder that does not exist: nothing changes.
    EXPECT_THROW(SaveProjectAs(*project, home / "sub" / "other.plk", prompt), PelliscaError);
    EXPECT_EQ(project->Root().Caption(), "abcSkinsA (abc)");
    EXPECT_EQ(project->File(), home / "abcSkinsA.plk");
    EXPECT_TRUE(project->Modified);

    SaveProjectAs(*project, home / "other.plk", prompt);
    EXPECT_TRUE(prompt.Log.empty());
    // The caption is now the file name without its extension, with no model prefix in brackets
    // after it as before.
    EXPECT_EQ(project->Root().Caption(), "other");
    EXPECT_EQ(project->File(), home / "other.plk");
    EXPECT_TRUE(std::filesystem::exists(home / "other.plk"));
    EXPECT_FALSE(project->Modified);
}

TEST_F(ProjectFileTest, FailedSaveKeepsThePreviousFile) {
    auto project = NewProject(home / "abcSkinsA.plk", "abc", catalog, prompt);
    ASSERT_TRUE(project);
    ASSERT_TRUE(SaveProject(*project, prompt, false));
    const std::string before = ReadText(home / "abcSkinsA.plk");
    // The file holds one entry on each line, so a skin name with a line break in it cannot be
    // written. This makes the save fail without touching the disk's state.
    project->AddSkin("redx", "Line\nbreak");
    project->Modified = true;
    EXPECT_THROW(SaveProject(*project, prompt, false), PelliscaError);
    // The old content must survive whole, which rules out a save that empties the file before it
    // knows the new text can be written.
    EXPECT_EQ(ReadText(home / "abcSkinsA.plk"), before);
    EXPECT_TRUE(project->Modified);
}

TEST_F(ProjectFileTest, TextureFilesWatched) {
    const auto image = WriteTextureBmp(home / "red1.bmp");
    auto project = NewProject(home / "abcSkinsW.plk", "abc", catalog, prompt, &refresh);
    ASSERT_TRUE(project);
    ProjectNode& skin = project->AddSkin("redx", "Red");
    ProjectNode& node = skin.FindSection(1)->AddTexture(
        CreateTexture("", "< Default >", image, skin.FindSection(1)->Part()));
    // The texture was created from this file a moment ago, so the recorded time still matches and
    // nothing is read again.
    EXPECT_FALSE(RefreshTextures(*project, prompt));

    WriteTextureBmp(image, 6, 2);
    // Moves the file's time 5 seconds ahead. Both writes may fall into one tick of the file
    // system's clock, and the change would then go unseen.
    std::filesystem::last_write_time(image, std::filesystem::file_time_type::clock::now() +
                                                std::chrono::seconds(5));
    EXPECT_TRUE(RefreshTextures(*project, prompt));
    EXPECT_EQ(node.Texture().Bitmap.Width(), 6);
    // Counts one refresh over two calls: the first found no change and must not report any.
    EXPECT_EQ(refresh.Textures, 1);

    std::filesystem::remove(image);
    // A deletion counts as a change and returns true once. The texture then remembers it, so the
    // next check returns false and does not repeat the warning.
    EXPECT_TRUE(CheckTextureFiles(*project, prompt));
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "warning");
    EXPECT_EQ(prompt.Log[0].Caption, "WARNING");
    EXPECT_EQ(prompt.Log[0].Text, "The texture file \"" + image.string() + "\" has been deleted!");
    EXPECT_FALSE(CheckTextureFiles(*project, prompt)) << "reported once";
    EXPECT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(node.Texture().Bitmap.Width(), 6) << "the image stays";
}

TEST_F(ProjectFileTest, CatalogReloadRebindsTheSections) {
    const auto image = WriteTextureBmp(home / "a.bmp");
    auto project = NewProject(home / "abcSkinsU.plk", "abc", catalog, prompt);
    ASSERT_TRUE(project);
    ProjectNode& skin = project->AddSkin("redx", "Red");
    ProjectNode& body = skin.FindSection(1)->AddTexture(
        CreateTexture("", "< Default >", image, skin.FindSection(1)->Part()));
    // This texture sits in the section that the reloaded model no longer has, and is the one that
    // must turn up in the saved text although the tree cannot show it.
    skin.FindSection(4)->AddTexture(
        CreateTexture("t_0", "<Red Team>", image, skin.FindSection(4)->Part()));

    // The reloaded model: no section 4, a new section 5, wires for section 1.
    auto reloaded = test::MakeTestModel();
    // The last part of the test model is Belt, section 4. With it gone and Cape added, the count
    // of parts is 4 as before, so the outline is what shows the exchange.
    reloaded->Parts.pop_back();
    reloaded->AddPart("Cape", 5, 0, 0, "%SKIN%%SECTION%", "", "", "");
    reloaded->Parts[0].Part.Wire = std::make_shared<Bitmap>(2, 2, 24);
    project->UpdateModel(reloaded.get());
    // The old catalogue and the reloaded model are both destroyed before the checks. The project
    // must by now hold its own copy of the parts; anything still pointing into either of them
    // would read freed memory.
    catalog.clear();
    reloaded.reset();

    const std::vector<std::string> outline = {
        "abcSkinsU (abc)", "  Red (redx)", "    Body", "      < Default > ()",
        "    Legs",        "    Head",     "    Cape"};
    EXPECT_EQ(Outline(*project), outline);
    EXPECT_EQ(project->Model().Parts.size(), 4u);
    // The reference was taken before the reload and is still used: the texture's node survives,
    // and only its wire image is exchanged for the new 2 x 2 one.
    EXPECT_EQ(body.Texture().Wire->Width(), 2);
    EXPECT_EQ(skin.FindSection(5)->Part().SectionNumber(), 5);
    const std::string text = ProjectFileText(*project);
    EXPECT_NE(text.find("[redx#4#<Red Team> (t_0)]\r\nIdentifier=t_0\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[redx#1#< Default > ()]"), std::string::npos);

    // A null model is accepted and leaves the project without a source, as when the reloaded
    // catalogue no longer has its model.
    project->UpdateModel(nullptr);
    EXPECT_EQ(project->Model().Source, nullptr);
}

} // namespace
} // namespace pellisca
