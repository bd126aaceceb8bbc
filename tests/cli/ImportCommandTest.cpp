/*
 * Tests the import command on a project that SetUp creates with the new command. Each test writes
 * small bitmaps whose file names carry the skin, the section and the team, imports them through
 * Run, and then compares the messages and the project file's bytes. The file's content matters as
 * much as the exit code, since a refused or empty import must leave it alone.
 */
#include "cli/CliCapture.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/TempDir.h"
#include "platform/Windows1252.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca::test {
namespace {

// A home folder with the model "abc": 1 "Body" (8x8, teams), 2 "Head".
class ImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
        // The second format is the one for teams: skin abcd, section 1 and team 1 give abcd1T_1.
        // The tests import abcd1t_1.bmp, so the letter case of the T does not matter, and it lands
        // on Body as the Blue Team texture.
        model.Part(1, "Body", "8x8")
            .Key("Team", "Yes")
            .Key("FormatNoTeamNoFace", "%SKIN%%SECTION%")
            .Key("FormatTeamNoFace", "%SKIN%%SECTION%T_%TEAM%");
        model.Part(2, "Head", "8x8").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
        model.WritePlain(home / "CustomModels/abc.plke");
        // A fatal failure in SetUp keeps the test body from running, so no test works on a project
        // that was never made.
        ASSERT_EQ(Run({"new", file, "--model", "abc"}).Code, 0);
    }

    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home.Path().string()});
        return CaptureCli(args);
    }

    // The name may include a folder, which lets two images share a file name and still be
    // different files. The default of 8 fits both sections exactly; a larger size causes the
    // resize notice.
    std::string Image(const std::string& name, int size = 8) {
        WriteTextureBmp(home / name, size, size);
        return (home / name).string();
    }

    // Must stay above the project path, which is built from it: members are initialized in the
    // order of their declaration.
    TempDir home;
    std::string file = (home / "abcSkinsTest.plk").string();
};

TEST_F(ImportCommandTest, ASecondTextureWithOneNameRefusesTheImportAndKeepsTheFile) {
    ASSERT_EQ(Run({"import", file, Image("a/abcd1t_1.bmp")}).Code, 0);
    const std::string before = ReadText(file);
    // Makes sure the first import really stored the team texture; otherwise the comparisons with
    // this text would prove nothing.
    ASSERT_NE(before.find("t_1"), std::string::npos);

    // In the first case abcd2.bmp has no conflict of its own, yet it must not be stored either:
    // one clash refuses the whole import.
    const std::vector<std::vector<std::string>> cases = {
        // the project already holds abcd's "<Blue Team>" body
        {Image("b/abcd1t_1.bmp"), Image("b/abcd2.bmp")},
        // two of one import
        {Image("c/wxyz1.bmp"), Image("d/wxyz1.bmp")},
    };
    for (const auto& images : cases) {
        std::vector<std::string> args = {"import", file};
        args.insert(args.end(), images.begin(), images.end());
        const CliResult result = Run(args);
        EXPECT_EQ(result.Code, 1) << images[0];
        EXPECT_NE(result.Err.find(" already has "), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find(": import --replace replaces its image"), std::string::npos)
            << result.Err;
        EXPECT_NE(result.Err.find("is unchanged"), std::string::npos) << result.Err;
        EXPECT_EQ(ReadText(file), before) << images[0];
    }
}

// --replace gives a texture that exists the image of the file; an import
// that changes nothing leaves the project file as it was, unwritten.
TEST_F(ImportCommandTest, ReplaceGivesAnExistingTextureTheNewImage) {
    ASSERT_EQ(Run({"import", file, Image("a/abcd1t_1.bmp")}).Code, 0);
    // The same file name in another folder and at another size, so that the stored path shows
    // which image the project uses.
    const std::string newer = Image("b/abcd1t_1.bmp", 16);
    const CliResult refused = Run({"import", file, newer});
    EXPECT_EQ(refused.Code, 1);
    EXPECT_NE(refused.Err.find("skipped abcd1t_1.bmp: abcd (abcd).Body already has <Blue Team> "
                               "(t_1): import --replace replaces its image"),
              std::string::npos)
        << refused.Err;

    const CliResult replaced = Run({"import", file, "--replace", newer});
    ASSERT_EQ(replaced.Code, 0) << replaced.Err;
    EXPECT_NE(
        replaced.Out.find("abcd (abcd).Body.<Blue Team> (t_1) <- " + newer + " (image replaced)"),
        std::string::npos)
        << replaced.Out;
    EXPECT_NE(replaced.Out.find("Imported 1 of 1 file into"), std::string::npos) << replaced.Out;
    const std::string after = ReadText(file);
    // The stored path may use either separator, so both are accepted. The folder is what tells the
    // old image from the new one.
    const auto holds = [&](const char* folder) {
        return after.find(std::string(folder) + "/abcd1t_1.bmp") != std::string::npos ||
               after.find(std::string(folder) + "\\abcd1t_1.bmp") != std::string::npos;
    };
    EXPECT_TRUE(holds("b")) << after;
    EXPECT_FALSE(holds("a")) << after;

    // Nothing to import: the file is not written again.
    // The time as the file system keeps it (Windows in steps of 100 ns).
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(24));
    // The file was just dated a day back, so any rewrite would show as a changed time, however
    // coarse the file system's clock is.
    const auto old = std::filesystem::last_write_time(file);
    // The model has sections 1 and 2 only, so number 7 has nowhere to go.
    const CliResult nothing = Run({"import", file, Image("abcd7.bmp")});
    EXPECT_EQ(nothing.Code, 0) << nothing.Err;
    EXPECT_NE(nothing.Out.find("Imported 0 of 1 file: " + file + " is unchanged"),
              std::string::npos)
        << nothing.Out;
    EXPECT_EQ(std::filesystem::last_write_time(file), old);
    EXPECT_EQ(ReadText(file), after);
}

TEST_F(ImportCommandTest, SummaryNamesWhatWentWhereWhatWasSkippedAndWhatTheCompileResizes) {
    // One image to resize, one that fits, one for an unknown section and one with a blank in its
    // name: two are taken and two skipped. Unlike a name clash, skipped files do not refuse the
    // rest, so the exit code stays 0.
    const CliResult result = Run({"import", file, Image("abcd1.bmp", 32), Image("abcd2.bmp"),
                                  Image("abcd7.bmp"), Image("my skin1.bmp")});
    ASSERT_EQ(result.Code, 0) << result.Err;
    EXPECT_NE(result.Out.find("abcd (abcd).Body.< Default > () <- "), std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("abcd1.bmp (32x32) is larger than the section Body (8x8): it will "
                              "be resized at compile."),
              std::string::npos)
        << result.Out;
    EXPECT_EQ(result.Out.find("abcd2.bmp (8x8)"), std::string::npos) << "fits its section";
    EXPECT_NE(result.Err.find("skipped abcd7.bmp: the model has no section 7"), std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("skipped my skin1.bmp: the name holds a blank, and the game ends a "
                              "texture name at the first blank, tab or comma: rename \"my "
                              "skin1.bmp\" without them"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Out.find("Imported 2 of 4 files"), std::string::npos) << result.Out;
}

// A project written on Windows holds 8-bit Windows text.
TEST_F(ImportCommandTest, WindowsTextProjectShowsAsJsonAndKeepsItsBytes) {
    ProjectBuilder builder;
    builder.General = {{"UMODDeveloper", "Jos\xC3\xA9"}};
    // The literal is split after \xB1 because a hex escape takes every hex digit that follows, and
    // the "a" would become part of it. The other split strings below have the same reason.
    builder
        .Group("redx", "Ca\xC3\xB1"
                       "a roja")
        .Add("redx", 1, "", "< Default >", "redx1.bmp");
    builder.WriteTo(file);
    Image("redx1.bmp");
    const std::optional<std::string> windows = Utf8ToWindows1252(ReadText(file));
    ASSERT_TRUE(windows);
    // Binary mode keeps the line ends as they are. The temporary stream closes at the end of this
    // statement, so the command reads a complete file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *windows;

    const CliResult shown = Run({"project", file, "--json"});
    ASSERT_EQ(shown.Code, 0) << shown.Err;
    const auto json = ParseOutput<nlohmann::ordered_json>(shown);
    EXPECT_EQ(json["General"]["UMODDeveloper"], "Jos\xC3\xA9");
    EXPECT_EQ(json["Skins"][0]["Description"], "Ca\xC3\xB1"
                                               "a roja");

    // A valid new texture forces the project to be written again, which is where its encoding
    // could be lost.
    const CliResult imported = Run({"import", file, Image("wxyz2.bmp")});
    ASSERT_EQ(imported.Code, 0) << imported.Err;
    const std::string after = ReadText(file);
    // In Windows text é is the single byte E9 where UTF-8 uses C3 A9. Followed by a line end, that
    // byte cannot be valid UTF-8, so this fails if the file was converted.
    EXPECT_FALSE(IsValidUtf8(after));
    EXPECT_NE(after.find("UMODDeveloper=Jos\xE9\r\n"), std::string::npos);
    EXPECT_NE(after.find("redx=Ca\xF1"
                         "a roja\r\n"),
              std::string::npos);
}

} // namespace
} // namespace pellisca::test
