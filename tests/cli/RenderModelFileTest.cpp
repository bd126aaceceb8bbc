// `render` of projects whose model was made from a model file: the mesh
// file the model carries is what is drawn, and one that cannot be read
// stops the command.
#include "cli/CliCapture.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/ReaderTestFiles.h"
#include "platform/AtomicFile.h"
#include "platform/ImageLoader.h"
#include "platform/ZipArchive.h"
#include "render/OffscreenContext.h"

#include <array>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

// A cube of half side h around (cx, 0, 0): 8 corners, 12 triangles.
constexpr std::array<std::array<std::uint16_t, 3>, 12> CubeFaces = {{{0, 2, 1},
                                                                     {0, 3, 2},
                                                                     {4, 5, 6},
                                                                     {4, 6, 7},
                                                                     {0, 1, 5},
                                                                     {0, 5, 4},
                                                                     {1, 2, 6},
                                                                     {1, 6, 5},
                                                                     {2, 3, 7},
                                                                     {2, 7, 6},
                                                                     {3, 0, 4},
                                                                     {3, 4, 7}}};

// Corners 0 to 3 go round the lower z side and 4 to 7 round the upper one in the same order.
// CubeFaces holds indices into this order, so the two must change together. With h = 60 and cx =
// 60, corner 6 lies at (120, 60, 60).
std::vector<TObjeto3DVertex> Cube(float h, float cx = 0.0f) {
    std::vector<TObjeto3DVertex> corners;
    for (int i = 0; i < 8; ++i) {
        const float x = (i == 1 || i == 2 || i == 5 || i == 6) ? h : -h;
        const float y = (i == 2 || i == 3 || i == 6 || i == 7) ? h : -h;
        const float z = i >= 4 ? h : -h;
        corners.push_back({x + cx, y, z});
    }
    return corners;
}

// A cube of half side 0.5 has coordinates of -0.5 or 0.5, so the shift gives exactly 0 or 1. Entry
// i belongs to corner i of Cube; z is dropped, so corners 0 and 4 share (0, 0).
std::vector<TObjeto3DTexCoord> CubeUv() {
    std::vector<TObjeto3DTexCoord> uv;
    for (const auto& v : Cube(0.5f)) {
        uv.push_back({v.x + 0.5f, v.y + 0.5f});
    }
    return uv;
}

// The cube in each model file kind; the Unreal 3D pair with a second frame
// where the cube has moved.
void WriteCubes(const test::TempDir& src) {
    std::vector<test::Unreal3DPolygon> polygons;
    for (const auto& f : CubeFaces) {
        // Only the corner indices differ between the polygons; the other values are the same for
        // all twelve.
        polygons.push_back({{f[0], f[1], f[2]}, 0, 1, {0, 0, 255, 0, 255, 255}});
    }
    std::vector<std::vector<std::uint32_t>> frames(2);
    for (int frame = 0; frame < 2; ++frame) {
        // Frame 0 spans x from -60 to 60 and frame 1 from 0 to 120, so the two must look different
        // when drawn.
        for (const auto& v : Cube(60.0f, frame == 0 ? 0.0f : 60.0f)) {
            frames[static_cast<std::size_t>(frame)].push_back(
                test::PackUnreal3DVertex(v.x, v.y, v.z));
        }
    }
    // The polygon file is given 8 vertices, which must agree with the eight corners stored for
    // each frame in the other file. MakeProject is passed only the name of this one, so both have
    // to lie in the same folder under the shared stem.
    src.Write("Mover_d.3d", test::Unreal3DData(polygons, 8));
    src.Write("Mover_a.3d", test::Unreal3DAnim(frames));

    test::ThreeDSObjectSpec box;
    box.Name = "box";
    box.Vertices = Cube(100.0f);
    box.TexCoords = CubeUv();
    // The numbers 0 to 11 of all the faces, gathered here once and used again for the MilkShape
    // group, so that in both files a single group covers the whole cube.
    std::vector<std::uint16_t> all;
    for (std::size_t i = 0; i < CubeFaces.size(); ++i) {
        box.Faces.push_back(CubeFaces[i]);
        all.push_back(static_cast<std::uint16_t>(i));
    }
    box.Groups = {{"SKIN1", all}};
    src.Write("Boxy.3ds", test::ThreeDSFileBytes(3, {box}));

    std::vector<test::MilkShapeTriangleSpec> triangles;
    const auto uv = CubeUv();
    for (const auto& f : CubeFaces) {
        test::MilkShapeTriangleSpec t;
        t.Vertex = f;
        for (int k = 0; k < 3; ++k) {
            // This format keeps texture coordinates per triangle corner, so they are fetched
            // through the vertex index: face {0, 2, 1} takes (0, 0), (1, 1) and (1, 0).
            t.S[static_cast<std::size_t>(k)] = uv[f[static_cast<std::size_t>(k)]].u;
            t.T[static_cast<std::size_t>(k)] = uv[f[static_cast<std::size_t>(k)]].v;
        }
        triangles.push_back(t);
    }
    src.Write("Milky.ms3d",
              test::MilkShapeFileBytes(Cube(100.0f), triangles, {{"body", all, 0}}, {"SKIN1"}));

    test::Painter3DMeshSpec mesh;
    mesh.Vertices = Cube(100.0f);
    mesh.TexCoords = CubeUv();
    for (const auto& f : CubeFaces) {
        // Indices count from 1 in this text format, while CubeFaces counts from 0. Vertex and
        // texture coordinate share one number because CubeUv follows the corner order: {0, 2, 1}
        // becomes the pairs 1 1, 3 3 and 2 2.
        mesh.Triangles.push_back(
            {{{f[0] + 1, f[0] + 1}, {f[1] + 1, f[1] + 1}, {f[2] + 1, f[2] + 1}}});
    }
    src.Write("Paint.p3d", test::Painter3DText({mesh}));
}

// The cubes cover some hundreds of the picture's pixels from the default
// camera; an empty view covers none.
constexpr int ModelPixelsAtLeast = 150;

// Counts every pixel that is not exactly the silver background. At the 240 x 240 used by Render
// the view has 57600 pixels, so ModelPixelsAtLeast asks for about a quarter of a percent.
int ModelPixels(const Bitmap& picture) {
    int count = 0;
    const Bitmap rgb = picture.To24Bit();
    for (int y = 0; y < rgb.Height(); ++y) {
        for (int x = 0; x < rgb.Width(); ++x) {
            const std::uint8_t* p = rgb.Row(y) + x * 3;
            count += !(p[0] == 192 && p[1] == 192 && p[2] == 192);
        }
    }
    return count;
}

// Builds its models through the command line itself, from files written by WriteCubes, so it needs
// no bundled sample. src holds the model files and home what the program makes of them; keeping
// them apart means a mesh can only be drawn from what make-model stored.
class RenderModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        if (!OffscreenContext::Create(problem)) {
            GTEST_SKIP() << test::NoOffscreenOpenGL(problem);
        }
        WriteCubes(src);
    }

    // Puts the options for the whole program in front of the command word. The list is taken by
    // value, so the caller's own is left as it was.
    test::CliResult Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home.Path().string(), "--game-dir",
                                   (home.Path() / "nogame").string()});
        return test::CaptureCli(args);
    }
    // make-model, then a new project of the model; the project file.
    std::string MakeProject(const std::string& file, const std::string& prefix,
                            std::vector<std::string> options = {}) {
        std::vector<std::string> args{"make-model", (src / file).string(), "--yes"};
        args.insert(args.end(), options.begin(), options.end());
        const auto made = Cli(args);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a string. After a failure the path is still returned, and the test
        // goes on to fail at the render.
        EXPECT_EQ(made.Code, 0) << made.Err;
        // The project's name begins with the model's prefix, as in BoxySkinsTest.plk.
        const std::string project = (home.Path() / (prefix + "SkinsTest.plk")).string();
        const auto created = Cli({"new", project, "--model", prefix, "--yes"});
        EXPECT_EQ(created.Code, 0) << created.Err;
        return project;
    }
    test::CliResult Render(const std::string& project, const std::string& out,
                           std::vector<std::string> options = {}) {
        // The size is fixed here because ModelPixelsAtLeast is a plain pixel count and holds only
        // for pictures of about this size.
        std::vector<std::string> args{"render", project, (home.Path() / out).string(), "--size",
                                      "240x240"};
        args.insert(args.end(), options.begin(), options.end());
        return Cli(args);
    }
    Bitmap Picture(const std::string& out) const { return LoadImageFile(home.Path() / out); }
    // The folder where the tests find the models that make-model has written.
    std::filesystem::path Models() const { return home.Path() / "CustomModels"; }

    test::TempDir home;
    test::TempDir src;
};

TEST_F(RenderModelFileTest, EveryKindShowsItsMesh) {
    struct Case {
        const char* File;
        const char* Prefix;
    };
    for (const Case& c : {Case{"Mover_d.3d", "Mover"}, Case{"Boxy.3ds", "Boxy"},
                          Case{"Milky.ms3d", "Milky"}, Case{"Paint.p3d", "Paint"}}) {
        // The prefix is not passed to make-model, so creating the project also checks the name it
        // chose: Mover_d.3d has to give a model called Mover.
        const std::string project = MakeProject(c.File, c.Prefix);
        const auto run = Render(project, std::string(c.Prefix) + ".png");
        // A failed render ends the whole test, since there would be no picture to count; a picture
        // with too few pixels lets the other kinds run.
        ASSERT_EQ(run.Code, 0) << c.File << ": " << run.Err;
        EXPECT_GT(ModelPixels(Picture(std::string(c.Prefix) + ".png")), ModelPixelsAtLeast)
            << c.File;
    }
}

TEST_F(RenderModelFileTest, UnrealPairMovesThroughItsFrames) {
    const std::string project = MakeProject("Mover_d.3d", "Mover");
    ASSERT_EQ(Render(project, "f0.png", {"--anim", "All", "--frame", "0"}).Code, 0);
    ASSERT_EQ(Render(project, "f1.png", {"--anim", "All", "--frame", "1"}).Code, 0);
    // The pair has two frames, 0 and 1, so frame 2 comes round to frame 0.
    ASSERT_EQ(Render(project, "again.png", {"--anim", "All", "--frame", "2"}).Code, 0);
    // Makes sure frame 1 shows the cube, as an empty picture would also differ from frame 0.
    EXPECT_GT(ModelPixels(Picture("f1.png")), ModelPixelsAtLeast);
    EXPECT_NE(Picture("f0.png"), Picture("f1.png"));
    EXPECT_EQ(Picture("f0.png"), Picture("again.png")); // the sequence loops
}

// A mesh file that is missing or damaged is a failure with its reason,
// never an empty picture.
TEST_F(RenderModelFileTest, MeshThatCannotBeReadStopsWithItsReason) {
    struct Case {
        const char* What;
        // True keeps the model as the archive Boxy.plkez; false adds --no-compression, which
        // leaves Boxy.plke with Boxy.plkm beside it.
        bool Packed;
        // Gets the models folder and runs after the project is made and before it is rendered, so
        // only the render meets the damage.
        std::function<void(const std::filesystem::path& models)> Damage;
        const char* Reason;
    };
    const Case cases[] = {
        {"left out of the archive", true,
         [](const std::filesystem::path& models) {
             // All entries but the mesh are read into memory first, because the write below
             // replaces the very archive they come from.
             std::vector<ZipEntry> entries;
             for (const auto& name : ZipArchive::List(models / "Boxy.plkez")) {
                 if (name != "Boxy.plkm") {
                     entries.push_back({name, *ZipArchive::ReadEntry(models / "Boxy.plkez", name)});
                 }
             }
             ZipArchive::Write(models / "Boxy.plkez", entries);
         },
         "Mesh file Boxy.plkm not found in Boxy.plkez nor beside it"},
        {"removed beside the plain model", false,
         [](const std::filesystem::path& models) { std::filesystem::remove(models / "Boxy.plkm"); },
         "Mesh file Boxy.plkm not found beside Boxy.plke"},
        {"damaged", false,
         [](const std::filesystem::path& models) {
             // The file is there but holds 64 equal bytes, so the search succeeds and the reading
             // fails. The expected text stops after the colon, leaving the reader's own reason
             // open.
             WriteFileAtomic(models / "Boxy.plkm", std::vector<std::uint8_t>(64, 7));
         },
         "Boxy.plkm: "},
    };
    for (const Case& c : cases) {
        // Every case makes the same Boxy model. A Boxy.plkm left over from a plain case would be
        // found beside the archive and hide that its entry is gone.
        std::filesystem::remove_all(Models());
        const std::string project = MakeProject(
            "Boxy.3ds", "Boxy",
            c.Packed ? std::vector<std::string>{} : std::vector<std::string>{"--no-compression"});
        c.Damage(Models());
        const auto run = Render(project, "out.png");
        EXPECT_EQ(run.Code, 1) << c.What;
        // The error has to carry both the cause for this case and the general message checked
        // next.
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << c.What << ": " << run.Err;
        EXPECT_NE(run.Err.find("is invalid or does not exist, cannot preview it."),
                  std::string::npos)
            << run.Err;
        // No case may write the shared out.png, so a file found here shows that a failed load
        // still produced a picture.
        EXPECT_FALSE(std::filesystem::exists(home.Path() / "out.png")) << c.What;
    }
}

} // namespace
} // namespace pellisca
