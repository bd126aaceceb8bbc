// make-model on the real game files of the shared test data: a player
// package through its .int (UTF-8 BOM, mesh in another package), the same
// meshes without the .int, and the model files of each format. A compiled
// model opens in a new project and shows in the preview's picture.
#include "cli/CliCapture.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/ImageLoader.h"
#include "render/OffscreenContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca {
namespace {

using test::CliResult;

// Runs the command line on the shared game data, with a home and a game folder of its own for each
// test. The path is the same in most tests: make-model compiles a model into the home folder,
// "new" makes a project on it by its prefix, and "render" draws that project into a PNG. The steps
// have to run in this order, since each one works on what the one before left in the home folder.
// A picture is judged by its pixels that differ from the grey 192,192,192 of the background.
class MakeModelRealDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = test::SharedTestData();
        if (!data.empty()) {
            // A relative target of a symbolic link is resolved from the folder of the link, not
            // from the current one, so the path has to be absolute before the link is made.
            data = std::filesystem::absolute(data);
        }
        // The skip returns from SetUp and keeps the test body from running, so the code below and
        // the tests may rely on a path that is not empty.
        if (data.empty()) {
            GTEST_SKIP() << test::MissingSharedData();
        }
        // The game's System folder: the player packages as they are, linked, or
        // copied where no link to a folder can be made (Wine).
        std::error_code linkError;
        // The overload with an error code does not throw, which lets a refused link fall through
        // to the copy. The copy has no error code, so its failure throws and fails the test.
        std::filesystem::create_directory_symlink(data / "playermesh", game / "System", linkError);
        if (linkError) {
            std::filesystem::copy(data / "playermesh", game / "System",
                                  std::filesystem::copy_options::recursive);
        }
    }

    CliResult Cli(std::vector<std::string> args) {
        // The global options go in front of the command. Make has by then put its own word first,
        // so a call ends up as --home H --game-dir G make-model FILE. The list is taken by value,
        // so the caller's list stays as it was.
        args.insert(args.begin(),
                    {"--home", home.Path().string(), "--game-dir", game.Path().string()});
        return test::CaptureCli(args);
    }
    CliResult Make(std::vector<std::string> args) {
        args.insert(args.begin(), "make-model");
        return Cli(args);
    }
    // A new project on the model opens.
    // The model pixels of a picture of the project (not the silver background).
    int RenderedPixels(const std::string& prefix, std::vector<std::string> options = {},
                       Bitmap* kept = nullptr) {
        // A second picture with the same prefix goes to the same file, so a caller that compares
        // two of them has to keep the first through the last parameter.
        const auto picture = home / (prefix + ".png");
        // The project is the one ExpectNewProject makes for this prefix, which therefore has to
        // run first.
        std::vector<std::string> args{"render", (home / (prefix + "SkinsCheck.plk")).string(),
                                      picture.string(), "--size", "160x160"};
        args.insert(args.end(), options.begin(), options.end());
        const CliResult render = Cli(args);
        // ASSERT_EQ returns without a value and cannot stand in a function that returns int. The
        // failure is recorded here and the count of 0 is returned by hand.
        EXPECT_EQ(render.Code, 0) << render.Err;
        if (render.Code != 0) {
            return 0;
        }
        // With 24 bits each pixel takes three bytes, so x * 3 finds it whatever format the PNG was
        // loaded in.
        const Bitmap rgb = LoadImageFile(picture).To24Bit();
        int model = 0;
        for (int y = 0; y < rgb.Height(); ++y) {
            for (int x = 0; x < rgb.Width(); ++x) {
                const std::uint8_t* p = rgb.Row(y) + x * 3;
                // One differing channel is enough to count: 192,192,191 is model. The three values
                // compared are equal, so the order of the colour channels does not matter.
                model += !(p[0] == 192 && p[1] == 192 && p[2] == 192);
            }
        }
        if (kept) {
            *kept = rgb;
        }
        return model;
    }

    // A failed ASSERT here leaves this helper alone; the calling test goes on with its next line.
    void ExpectNewProject(const std::string& prefix, const std::string& name) {
        const auto file = home / (prefix + "SkinsCheck.plk");
        const CliResult run = Cli({"new", file.string(), "--model", prefix});
        ASSERT_EQ(run.Code, 0) << run.Err;
        EXPECT_NE(run.Out.find("for " + name + " (" + prefix + ")"), std::string::npos) << run.Out;
    }

    std::filesystem::path data;
    test::TempDir home;
    test::TempDir game;
};

TEST_F(MakeModelRealDataTest, MultiMeshThroughItsIntAndEpicCustomModelsWithout) {
    const std::string ints = (data / "playermesh/multimesh.int").string();
    const CliResult list = Make({ints, "--list", "--json"});
    ASSERT_EQ(list.Code, 0) << list.Err;
    const auto j = test::ParseOutput<nlohmann::json>(list);
    // The size is asserted, not just expected, because the lines below read entry 2, and an index
    // past the end of a const JSON array is undefined.
    ASSERT_EQ(j["Entries"].size(), 3u) << list.Out;
    std::vector<std::string> captions;
    for (const auto& entry : j["Entries"]) {
        captions.push_back(entry["Caption"]);
    }
    // The .int's Descriptions (the cow's MenuName default is "Nali Cow").
    EXPECT_EQ(captions, (std::vector<std::string>{"Nali", "Nali WarCow", "Skaarj Hybrid"}));
    EXPECT_EQ(j["Entries"][2]["ClassName"], "TSkaarj");
    EXPECT_EQ(j["Entries"][2]["Mesh"], "LodMesh'EpicCustomModels.TSkM'");
    EXPECT_EQ(j["Entries"][2]["TeamFormat"], "T_skaarj_");

    // The package is given directly this time, without naming the .int, and the listing still has
    // three entries.
    const CliResult meshes =
        Make({(data / "playermesh/epiccustommodels.u").string(), "--list", "--json"});
    ASSERT_EQ(meshes.Code, 0) << meshes.Err;
    const auto m = test::ParseOutput<nlohmann::json>(meshes);
    EXPECT_EQ(m["Entries"].size(), 3u) << meshes.Out;

    const CliResult compile = Make({ints, "--class", "TSkaarj"});
    ASSERT_EQ(compile.Code, 0) << compile.Err;
    EXPECT_NE(compile.Out.find("Unreal LodMesh model\n"), std::string::npos) << compile.Out;
    // The file is named after the mesh TSkM, not after the class TSkaarj. The line break in the
    // searched text pins the end of the name.
    EXPECT_NE(compile.Out.find("TSkM.plkez\n"), std::string::npos) << compile.Out;
    EXPECT_NE(compile.Out.find("Model: Skaarj Hybrid (prefix TSkM)\n"), std::string::npos)
        << compile.Out;
    ExpectNewProject("TSkM", "Skaarj Hybrid");
    // Class, caption and prefix all differ here: TCow is listed as Nali WarCow and gets the prefix
    // TCowMesh.
    const CliResult cow = Make({ints, "--class", "TCow"});
    ASSERT_EQ(cow.Code, 0) << cow.Err;
    EXPECT_NE(cow.Out.find("Model: Nali WarCow (prefix TCowMesh)\n"), std::string::npos) << cow.Out;

    std::string problem;
    // The check for OpenGL comes this late so that listing and compiling are tested on machines
    // without it too.
    if (!OffscreenContext::Create(problem)) {
        GTEST_SKIP() << test::NoOffscreenOpenGL(problem);
    }
    const auto picture = home / "tskm.png";
    const CliResult render = Cli(
        {"render", (home / "TSkMSkinsCheck.plk").string(), picture.string(), "--size", "160x160"});
    ASSERT_EQ(render.Code, 0) << render.Err;
    const Bitmap rgb = LoadImageFile(picture).To24Bit();
    int model = 0;
    for (int y = 0; y < rgb.Height(); ++y) {
        for (int x = 0; x < rgb.Width(); ++x) {
            const std::uint8_t* p = rgb.Row(y) + x * 3;
            model += !(p[0] == 192 && p[1] == 192 && p[2] == 192);
        }
    }
    // A low bar out of 160 x 160 = 25600 pixels: it tells a drawn model from an empty picture and
    // says nothing about its shape.
    EXPECT_GT(model, 20);
}

// Each player model of the bonus pack, compiled and opened in a new project,
// stands in the picture: taller than wide, about 80 % of its height, the
// narrow end (the head) on top, and in the middle.
TEST_F(MakeModelRealDataTest, NewPlayerModelsStandUprightAndFramed) {
    std::string problem;
    if (!OffscreenContext::Create(problem)) {
        GTEST_SKIP() << test::NoOffscreenOpenGL(problem);
    }
    const std::string ints = (data / "playermesh/multimesh.int").string();
    // The first element fixes the type, a pair of two const char pointers, and the braced ones
    // after it convert to that. This is why the prefix is turned into a std::string before text is
    // added to it.
    for (const auto& [className, prefix] :
         {std::pair{"TSkaarj", "TSkM"}, {"TNali", "tnalimesh"}, {"TCow", "TCowMesh"}}) {
        SCOPED_TRACE(className);
        const CliResult compile = Make({ints, "--class", className, "--yes"});
        ASSERT_EQ(compile.Code, 0) << compile.Err;
        const auto project = home / (std::string(prefix) + "SkinsCheck.plk");
        ASSERT_EQ(Cli({"new", project.string(), "--model", prefix}).Code, 0);
        const auto picture = home / (std::string(prefix) + ".png");
        const CliResult render =
            Cli({"render", project.string(), picture.string(), "--size", "320x240"});
        ASSERT_EQ(render.Code, 0) << render.Err;
        const Bitmap rgb = LoadImageFile(picture).To24Bit();
        // Each row's leftmost and rightmost model pixel.
        std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(rgb.Height()), {-1, -1});
        // Start values that no pixel can have: -1 for top, bottom and right, and the width, one
        // past the last column, for left.
        int top = -1, bottom = -1, left = rgb.Width(), right = -1;
        for (int y = 0; y < rgb.Height(); ++y) {
            for (int x = 0; x < rgb.Width(); ++x) {
                const std::uint8_t* p = rgb.Row(y) + x * 3;
                if (p[0] == 192 && p[1] == 192 && p[2] == 192) {
                    continue;
                }
                auto& row = rows[static_cast<std::size_t>(y)];
                // The scan goes from left to right, so the first hit sets both ends and later ones
                // move the right end: model pixels at 5 and 9 give {5, 5}, then {5, 9}.
                row = {row.first < 0 ? x : row.first, x};
                top = top < 0 ? y : top;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // Without a model pixel the sizes below would be worked out from the start values, so the
        // test ends here.
        ASSERT_GE(top, 0) << "nothing drawn";
        // Both ends belong to the model, hence the 1: rows 24 to 215 are 192 rows, 80 % of a
        // picture 240 high.
        const int height = bottom - top + 1;
        EXPECT_GT(height, right - left + 1) << "taller than wide";
        // At 240 rows the two limits let heights from 173 to 220 pass.
        EXPECT_GE(height, 0.72 * rgb.Height());
        EXPECT_LE(height, 0.92 * rgb.Height());
        // The middle may be off by 14.4 rows around 120 here, and by 19.2 columns around 160 in
        // the next check.
        EXPECT_NEAR((top + bottom) / 2.0, rgb.Height() / 2.0, 0.06 * rgb.Height());
        EXPECT_NEAR((left + right) / 2.0, rgb.Width() / 2.0, 0.06 * rgb.Width());
        // The widest row of the top and of the bottom eighth.
        auto widest = [&](int from, int to) {
            int width = 0;
            for (int y = from; y < to; ++y) {
                const auto& row = rows[static_cast<std::size_t>(y)];
                // An empty row is {-1, -1} and would come out 1 wide by the formula, so it is
                // counted as 0. Gaps inside a row belong to its width, such as the space between
                // two legs.
                width = std::max(width, row.first < 0 ? 0 : row.second - row.first + 1);
            }
            return width;
        };
        const int band = height / 8;
        // The ranges leave out their end. For rows 24 to 215 the band is 24, so rows 24 to 47 are
        // compared with rows 192 to 215.
        EXPECT_LT(widest(top, top + band), widest(bottom + 1 - band, bottom + 1))
            << "the head on top";
    }
}

TEST_F(MakeModelRealDataTest, ModelFilesOfEveryFormatListAndCompile) {
    struct Case {
        std::string File;
        std::string Information;
        std::string Prefix;
        // These go to the compile call alone; the listing runs without them.
        std::vector<std::string> Options;
    };
    const std::vector<Case> cases = {
        {"Commando_d.3d",
         "Unreal3D model\nTriangles = 643\nFrames    = 700\n",
         "Commando",
         {"--frame", "10"}},
        {"test1.3ds", "3DStudio model\nTriangles = 12\nMeshes    = 9\n", "test1", {"--frame", "8"}},
        {"jeep1.ms3d", "MilkShape3D model\nTriangles = 2032\n", "jeep1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const std::string file = (data / "meshsrc" / c.File).string();
        const CliResult list = Make({file, "--list"});
        ASSERT_EQ(list.Code, 0) << list.Err;
        // Comparing the start of the output also pins that nothing is printed before the
        // information.
        EXPECT_EQ(list.Out.substr(0, c.Information.size()), c.Information) << list.Out;
        EXPECT_NE(list.Out.find("Materials list:\n  Section 1: "), std::string::npos) << list.Out;

        std::vector<std::string> args{file};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const CliResult compile = Make(args);
        ASSERT_EQ(compile.Code, 0) << compile.Err;
        EXPECT_NE(compile.Out.find(c.Prefix + ".plkez\n"), std::string::npos) << compile.Out;
        // These models carry no caption of their own, so the name expected in the output is the
        // prefix again, which is the file name without its extension.
        ExpectNewProject(c.Prefix, c.Prefix);
        // The model carries its mesh: the picture shows it (the small units
        // of test1 and jeep1 give a few pixels from the default camera).
        std::string problem;
        // No skip inside the loop: without OpenGL the formats that follow still have to be listed
        // and compiled.
        if (OffscreenContext::Create(problem)) {
            EXPECT_GT(RenderedPixels(c.Prefix), 0);
        }
    }
    // Commando's 700 frames play: two frames of its animation differ.
    std::string problem;
    if (!OffscreenContext::Create(problem)) {
        GTEST_SKIP() << test::NoOffscreenOpenGL(problem);
    }
    Bitmap first;
    Bitmap later;
    // Both calls write Commando.png, so the pictures are compared as the bitmaps kept in memory.
    EXPECT_GT(RenderedPixels("Commando", {"--anim", "All", "--frame", "0"}, &first), 20);
    EXPECT_GT(RenderedPixels("Commando", {"--anim", "All", "--frame", "300"}, &later), 20);
    EXPECT_NE(first, later);
}

TEST_F(MakeModelRealDataTest, CommandoKeepsTheBodySectionBesideItsWeaponTriangle) {
    // Without compression the model is written as .plke, which can be searched as text, in place
    // of the .plkez of the other tests.
    const CliResult compile = Make({(data / "meshsrc/Commando_d.3d").string(), "--no-compression"});
    ASSERT_EQ(compile.Code, 0) << compile.Err;
    std::string text = test::ReadText(home / "CustomModels/Commando.plke");
    // With the carriage returns gone, the searches below match either kind of line end. The line
    // break in them keeps SKIN1 from matching a longer name such as SKIN10.
    std::erase(text, '\r');
    for (const char* section : {"Name=SKIN0\n", "Name=SKIN1\n", "Name=SKIN2\n", "Name=SKIN3\n"}) {
        EXPECT_NE(text.find(section), std::string::npos) << section << "\n" << text;
    }
}

} // namespace
} // namespace pellisca
