// `render` on the bundled sample project: the preview's picture offscreen.
#include "cli/CliCapture.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/ImageLoader.h"
#include "render/OffscreenContext.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace pellisca {
namespace {

// Pixels whose red stands out above green and blue, and the same for blue.
struct Tint {
    // The three counts are independent: a red pixel also raises NotBackground, so they need not
    // add up to anything.
    int Red = 0;
    int Blue = 0;
    int NotBackground = 0;
};

// Works on a 24-bit copy, so pixel x of a row always starts at byte x * 3. Each test yields 0 or
// 1, which is added straight to its counter.
Tint Count(const Bitmap& picture) {
    Tint tint;
    const Bitmap rgb = picture.To24Bit();
    for (int y = 0; y < rgb.Height(); ++y) {
        for (int x = 0; x < rgb.Width(); ++x) {
            const std::uint8_t* p = rgb.Row(y) + x * 3;
            // The margins are added as int, so a green of 230 asks for more than 280 and cannot
            // wrap round. (200, 140, 100) counts as red, since 200 > 190 and 200 > 150; an even
            // grey counts as neither colour.
            tint.Red += p[0] > p[1] + 50 && p[0] > p[2] + 50;
            // Blue needs a lead of only 20 over green but 50 over red: (80, 120, 150) counts,
            // since 150 > 130 and 150 > 140.
            tint.Blue += p[2] > p[0] + 50 && p[2] > p[1] + 20;
            // Only the exact silver is background; a pixel one step off in one channel already
            // counts as drawn.
            tint.NotBackground += !(p[0] == 192 && p[1] == 192 && p[2] == 192);
        }
    }
    return tint;
}

// Every test works on its own copy of the sample project in a temporary home, so a test may edit
// the project or delete the package without spoiling the built files or another test.
class RenderCommandTest : public ::testing::Test {
protected:
    // Skips when the built sample files or an offscreen context are missing, since neither says
    // anything about the command. GTEST_SKIP leaves SetUp at once, and the test body is then not
    // run.
    void SetUp() override {
        const auto bin = test::BuiltHome();
        if (const std::string missing =
                test::MissingBuiltFiles({"samples/SampleSkinsDemo.plk", "PelliscaSample.u"});
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        std::string problem;
        if (!OffscreenContext::Create(problem)) {
            GTEST_SKIP() << test::NoOffscreenOpenGL(problem);
        }
        // The project and its models keep their places relative to the home folder, because Render
        // passes that folder as --home.
        for (const char* folder : {"samples", "CustomModels"}) {
            std::filesystem::copy(bin / folder, home.Path() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::copy_file(bin / "PelliscaSample.u", home.Path() / "PelliscaSample.u");
    }

    // Options for the whole program stand before the word render, those of the command after its
    // two paths. The fixture never creates the nogame folder, so no game files can come from
    // there. A test that compares pictures must give each its own name in out, or the second would
    // replace the first.
    test::CliResult Render(std::vector<std::string> options, const std::string& out = "out.png") {
        std::vector<std::string> args{"--home",
                                      home.Path().string(),
                                      "--game-dir",
                                      (home.Path() / "nogame").string(),
                                      "render",
                                      Project(),
                                      (home.Path() / out).string()};
        args.insert(args.end(), options.begin(), options.end());
        return test::CaptureCli(args);
    }

    std::string Project() const { return (home.Path() / "samples/SampleSkinsDemo.plk").string(); }

    // Reads the picture back from the disk, so the tests judge the file the command wrote.
    Bitmap Picture(const std::string& out = "out.png") const {
        return LoadImageFile(home.Path() / out);
    }

    test::TempDir home;
};

TEST_F(RenderCommandTest, DefaultPictureShowsTheModelAtTheDefaultSize) {
    // No size is given, so 640 x 480 must come from the command itself. The model has to cover
    // more than a twentieth of that, 15360 pixels.
    const auto run = Render({});
    // Stops here on failure, because the picture read next would not have been written.
    ASSERT_EQ(run.Code, 0) << run.Err;
    const Bitmap picture = Picture();
    EXPECT_EQ(picture.Width(), 640);
    EXPECT_EQ(picture.Height(), 480);
    // The model covers a good part of the view, and the corners stay silver.
    EXPECT_GT(Count(picture).NotBackground, 640 * 480 / 20);
    const Bitmap rgb = picture.To24Bit();
    // The bottom right pixel: the last row, 479, and byte 639 * 3 = 1917 within it.
    const std::uint8_t* corner = rgb.Row(479) + 639 * 3;
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}),
              (std::array<int, 3>{192, 192, 192}));
}

TEST_F(RenderCommandTest, TeamColourShowsTheTeamTexture) {
    // The two runs differ only in the team, so a shift in the colour counts comes from the team
    // texture.
    ASSERT_EQ(Render({"--team", "red", "--size", "320x400"}, "red.png").Code, 0);
    ASSERT_EQ(Render({"--team", "blue", "--size", "320x400"}, "blue.png").Code, 0);
    const Tint red = Count(Picture("red.png"));
    const Tint blue = Count(Picture("blue.png"));
    EXPECT_EQ(Picture("red.png").Width(), 320);
    // The factor makes the test relative and the 100 keeps it from passing on nothing: with no red
    // at all in the blue picture, the red one still needs more than 100 such pixels; with 300 it
    // needs more than 700.
    EXPECT_GT(red.Red, 2 * blue.Red + 100);
    EXPECT_GT(blue.Blue, 2 * red.Blue + 100);
}

TEST_F(RenderCommandTest, SameChoiceGivesTheSamePicture) {
    ASSERT_EQ(Render({"--anim", "Breath1", "--frame", "2"}, "a.png").Code, 0);
    // The animation name is in lower case here, so equal pictures also show that its case does not
    // matter.
    ASSERT_EQ(Render({"--anim", "breath1", "--frame", "2"}, "b.png").Code, 0);
    EXPECT_EQ(Picture("a.png"), Picture("b.png"));
}

// --hires: the DXT1 copies of a project that makes them; the same picture
// as the 256-colour one without it.
TEST_F(RenderCommandTest, HighResolutionDrawsTheCopies) {
    const std::filesystem::path file = Project();
    std::string text = test::ReadText(file);
    // The text goes in right after the nine characters of [General], ahead of that line's own
    // break, which is why it starts with a line break and has none at the end. The section must be
    // in the file for the position to be valid.
    text.insert(text.find("[General]") + 9, "\nHighResolution=DXT1");
    // Saved before both runs, so they draw the same project and differ only by --hires.
    WriteFileAtomic(file, text);
    ASSERT_EQ(Render({"--preset", "Face"}, "p8.png").Code, 0);
    const auto run = Render({"--preset", "Face", "--hires"}, "dxt1.png");
    ASSERT_EQ(run.Code, 0) << run.Err;
    const Bitmap p8 = Picture("p8.png").To24Bit();
    const Bitmap dxt1 = Picture("dxt1.png").To24Bit();
    // The loop below reads both pictures with one index, so unequal sizes must stop the test here.
    ASSERT_EQ(p8.Pixels().size(), dxt1.Pixels().size());
    // Without this, a --hires that was ignored would pass, as two equal pictures have a difference
    // of 0.
    EXPECT_NE(p8, dxt1);
    // The same skin: the colours differ by the two encodings' errors only.
    double sum = 0;
    for (std::size_t i = 0; i < p8.Pixels().size(); ++i) {
        // Converted to double before subtracting, so a darker byte gives a negative difference and
        // not a wrapped one.
        const double d = static_cast<double>(p8.Pixels()[i]) - dxt1.Pixels()[i];
        sum += d * d;
    }
    // Root mean square over all colour bytes. An error of 10 in every byte gives 10 and passes; an
    // error of 20 in half of them gives about 14.1 and fails, so large local errors weigh more
    // than small even ones.
    EXPECT_LT(std::sqrt(sum / static_cast<double>(p8.Pixels().size())), 12.0);
}

TEST_F(RenderCommandTest, SheetHoldsEverySkinInEveryTeam) {
    const auto run = Render({"--sheet"}, "sheet.png");
    ASSERT_EQ(run.Code, 0) << run.Err;
    const Bitmap sheet = Picture("sheet.png");
    // Two skins, each with the default and four team colours: 5 x 2 tiles of 256 x 320.
    EXPECT_EQ(sheet.Width(), 8 + 5 * (256 + 8));
    // With the tile sizes above, the sheet comes to 8 + 5 * 264 = 1328 by 34 + 2 * 350 + 8 = 742
    // pixels.
    EXPECT_EQ(sheet.Height(), 34 + 2 * (320 + 22 + 8) + 8);
}

TEST_F(RenderCommandTest, RefusalsNameWhatIsMissing) {
    struct Case {
        std::vector<std::string> Options;
        // In these cases 2 stands for an option value that is refused in itself, and 1 for a
        // request that this project or its model cannot meet.
        int Code;
        // Looked for anywhere in the error output, so the wording around it may change.
        const char* Message;
    };
    const Case cases[] = {
        {{"--team", "purple"}, 2, "red, blue, green or gold"},
        {{"--size", "10x10"}, 2, "WxH"},
        {{"--frame", "-1"}, 2, "--frame"},
        {{"--skin", "nosuch"}, 1, "The project has no skin nosuch"},
        {{"--anim", "Dance"}, 1, "The mesh has no animation Dance"},
        {{"--preset", "Top"}, 1, "The model has no camera preset Top"},
        {{"--face", "nobody"}, 1, "has no face nobody"},
        {{"--hires"}, 1, "The project makes no high-resolution copies"},
    };
    for (const Case& c : cases) {
        const auto run = Render(c.Options);
        // EXPECT lets the remaining cases run after a failure; the first option tells which case
        // it was.
        EXPECT_EQ(run.Code, c.Code) << c.Options[0];
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
    // Every case uses the default output name, so one look after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "out.png"));
}

TEST_F(RenderCommandTest, MissingMeshPackageStopsWithTheLoadMessage) {
    // Takes away only the copy in the temporary home; the project still names the package, so the
    // failure comes when the mesh is loaded.
    std::filesystem::remove(home.Path() / "PelliscaSample.u");
    const auto run = Render({});
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("Mesh package not found"), std::string::npos) << run.Err;
    // The mesh's own name is left open by the pattern, while the rest of the message, with its
    // dots escaped, must match.
    EXPECT_TRUE(std::regex_search(run.Err, std::regex("LoadObject: Mesh PelliscaSample\\.\\w+ is "
                                                      "invalid or does not exist, cannot preview "
                                                      "it\\.")))
        << run.Err;
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "out.png"));
}

// Without any EGL driver (none listed for the loader) the command names
// what is missing. A process of its own: the driver list is read once.
TEST_F(RenderCommandTest, NoOpenGLContextIsReportedByWhatIsMissing) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::EglDriverList);
#else
    const auto cli = test::BuiltHome() / "pellisca-cli";
    if (const std::string missing = test::MissingBuiltFiles({"pellisca-cli"}); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const auto err = home.Path() / "err.txt";
    // The variable is set for this one command only and names a driver file that does not exist.
    // The quotes keep paths with spaces whole, and the errors go to a file because std::system
    // hands back nothing but a status.
    const std::string command = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json '" +
                                cli.string() + "' --home '" + home.Path().string() + "' render '" +
                                Project() + "' '" + (home.Path() / "out.png").string() + "' 2>'" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    // The exit code can be taken from the status only if the process ended by itself; one killed
    // by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(test::ReadText(err).find("no OpenGL 3.3 context could be made: no EGL display"),
              std::string::npos)
        << test::ReadText(err);
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "out.png"));
#endif
}

} // namespace
} // namespace pellisca
