/*
 * Takes project options through ChangeOptions, SaveProject and LoadProject, then compares them as
 * values and as raw file text. Each test gets its own temporary home folder from ProjectFixture,
 * so the files of one test can't reach another. ProjectFileText gives a project's text as a
 * string, which lets the tests compare it with the bytes on disk and see the encoding as well as
 * the values.
 */
#include "ProjectFixture.h"
#include "platform/Windows1252.h"
#include "project/OptionCommands.h"
#include "project/ProjectOptionsLock.h"

#include <fstream>

namespace pellisca {
namespace {

using test::ReadText;
using test::WriteTextureBmp;

class ProjectOptionsStoreTest : public test::ProjectFixture {};

TEST_F(ProjectOptionsStoreTest, ServerSupportSurvivesSaveAndReopen) {
    const std::filesystem::path file = home / "abcSkinsSrv.plk";
    // The default is on, so starting with off shows that a value other than the default is stored.
    // Each later pass saves the opposite value over the same path.
    for (const bool server : {false, true, false}) {
        auto project = NewProject(file, "abc", catalog, prompt);
        ASSERT_TRUE(project);
        ProjectOptions options = project->Options;
        options.ServerSupport = server;
        ChangeOptions(*project, options);
        ASSERT_TRUE(SaveProject(*project, prompt, false));
        EXPECT_NE(ReadText(file).find(server ? "ServerSupport=1\r\n" : "ServerSupport=0\r\n"),
                  std::string::npos);
        auto reopened = LoadProject(file, catalog, prompt);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->Options.ServerSupport, server);
    }
    // Files written before the key existed keep the default: on.
    test::ProjectBuilder old;
    // The last pass left ServerSupport=0 in this file, so the true read below can only come from
    // the default.
    old.WriteTo(file);
    auto project = LoadProject(file, catalog, prompt);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->Options.ServerSupport);
}

TEST_F(ProjectOptionsStoreTest, AMaskedModelKeepsOnePalettePerTexture) {
    auto masked = NewProject(home / "abcSkinsMask.plk", "abc", catalog, prompt, &refresh);
    ASSERT_TRUE(masked);
    ASSERT_TRUE(masked->Model().HasMasked);
    EXPECT_NE(ForcedPalettesReason(masked->Model()).find("masked sections"), std::string::npos);
    refresh = {};
    ProjectOptions options = masked->Options;
    options.ReducePalettes = 2;
    // The masked model overrides the request: 2 goes in, 0 is kept. As the value was 0 before too,
    // no texture refresh may follow.
    ChangeOptions(*masked, options);
    EXPECT_EQ(masked->Options.ReducePalettes, 0);
    EXPECT_EQ(refresh.Textures, 0) << "nothing changed for the palettes";

    auto plain = test::MakeTestModel("pln");
    plain->HasMasked = false;
    EXPECT_EQ(ForcedPalettesReason(*plain), "");
}

// A project file written on Windows holds Windows-1252 text: it loads, its
// text reads as the characters meant, and an unchanged save gives the same
// bytes; an option change keeps the encoding.
TEST_F(ProjectOptionsStoreTest, WindowsTextProjectIsWrittenBackByteForByte) {
    // The literals are split because a hex escape takes in each hex digit that follows: without
    // the break, "\xB1" and "a1" would be read as one escape.
    const std::filesystem::path image = WriteTextureBmp(home / "Skins" /
                                                        "Pi\xC3\xB1"
                                                        "a1.bmp");
    std::string utf8;
    {
        auto project = NewProject(home / "abcSkinsWin.plk", "abc", catalog, prompt);
        ASSERT_TRUE(project);
        ProjectNode& skin = project->AddSkin("pina", "Pi\xC3\xB1"
                                                     "a \xE2\x80\x9C"
                                                     "dulce\xE2\x80\x9D");
        skin.FindSection(1)->AddTexture(
            CreateTexture("", "< Default >", image, skin.FindSection(1)->Part()));
        project->Options.UMODDeveloper = "Jos\xC3\xA9";
        utf8 = ProjectFileText(*project);
    }
    const std::optional<std::string> windows = Utf8ToWindows1252(utf8);
    ASSERT_TRUE(windows);
    // Guards the test's premise. In Windows-1252 the n with tilde is the single byte F1, which
    // can't stand before a plain "a" in UTF-8.
    ASSERT_FALSE(IsValidUtf8(*windows));
    const std::filesystem::path file = home / "abcSkinsWin.plk";
    // Binary mode keeps the \r\n pairs as they are, and the temporary stream closes at the end of
    // the statement, before the load.
    std::ofstream(file, std::ios::binary) << *windows;

    auto project = LoadProject(file, catalog, prompt);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->Options.UMODDeveloper, "Jos\xC3\xA9");
    ProjectNode& skin = *project->Root().Children()[0];
    EXPECT_EQ(skin.SkinDescription(), "Pi\xC3\xB1"
                                      "a \xE2\x80\x9C"
                                      "dulce\xE2\x80\x9D");
    ASSERT_TRUE(skin.FindSection(1)->HasChildren()) << "the image's name was read";
    EXPECT_EQ(ProjectFileText(*project), *windows);
    ASSERT_TRUE(SaveProject(*project, prompt, false));
    EXPECT_EQ(ReadText(file), *windows);

    ProjectOptions options = project->Options;
    options.FileEncoding = TextEncoding::Utf8; // what a page that knows nothing of it gives
    options.UMODVersion = "2";
    ChangeOptions(*project, options);
    // The accent is the one byte E9, not the UTF-8 pair C3 A9: ChangeOptions took the new version
    // but not the encoding that came with it.
    EXPECT_NE(ProjectFileText(*project).find("UMODDeveloper=Jos\xE9\r\n"), std::string::npos);
}

} // namespace
} // namespace pellisca
