// make-model on model files written in code: the listing, the materials
// order and the compile.
#include "cli/CliCapture.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/PlayerPackageFixture.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::CliResult;

// Appends the low 16 bits of v, low byte first: 32 becomes the bytes 20 00 in hexadecimal.
// Anything above 16 bits is dropped.
void Word(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Crate_D.3D / Crate_a.3d: four vertices, polygons on SKIN1, SKIN1.TWOS and
// a weapon on SKIN2; two frames padded to twice the vertices' bytes, the
// second moved by x = 8.
void WriteCrate(const test::TempDir& dir) {
    std::string data;
    Word(data, 3);
    Word(data, 4);
    data.append(44, '\0');
    const struct {
        int A, B, C, Type, Texture;
    } polys[] = {{0, 1, 2, 0, 1}, {1, 3, 2, 1, 1}, {0, 1, 3, 8, 2}};
    for (const auto& p : polys) {
        Word(data, p.A);
        Word(data, p.B);
        Word(data, p.C);
        data += static_cast<char>(p.Type);
        data += '\0';
        // The length 6 is spelled out because the literal starts with a zero byte: without it the
        // string would be built empty, and each polygon would take 10 bytes instead of 16, so the
        // ones after the first would be read from the wrong place.
        data += std::string("\x00\x00\xFF\x00\x00\xFF", 6);
        data += static_cast<char>(p.Texture);
        data += '\0';
    }
    dir.Write("Crate_D.3D", data);
    std::string anim;
    Word(anim, 2);
    // The size of one frame in bytes, padding included: four vertices of 4 bytes make 16, and the
    // padding brings it to 32. It must change along with the vertex count or the padding below.
    Word(anim, 32);
    for (int f = 0; f < 2; ++f) {
        for (int v = 0; v < 4; ++v) {
            // b (bits 11-21) in eighths gives -x.
            const std::uint32_t b = static_cast<std::uint32_t>((v + (f == 1 ? 8 : 0)) * 8) & 0x7FF;
            // In frame 1, vertex 1 has b = (1 + 8) * 8 = 72 and the low bits 8, which packs to 72
            // * 2048 + 8 = 147464. The bits above 21 stay zero.
            const std::uint32_t packed = (b << 11) | static_cast<std::uint32_t>(v * 8);
            for (int k = 0; k < 4; ++k) {
                anim += static_cast<char>((packed >> (8 * k)) & 0xFF);
            }
        }
        // The filler is not zero, so a reader that stepped by the vertices' 16 bytes would take it
        // for frame 1; the real frame 1 starts at byte 4 + 32 = 36.
        anim.append(16, '\x7F'); // the frame's padding
    }
    dir.Write("Crate_a.3d", anim);
}

// Each test gets its own two folders: the crate is written into src, and what the program makes
// goes below home. Because they are apart, a test can show that a run wrote nothing by checking
// that Models() does not exist.
class MakeModelExternalTest : public ::testing::Test {
protected:
    void SetUp() override { WriteCrate(src); }

    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home.Path().string(), "make-model"});
        return test::CaptureCli(args);
    }
    std::string Crate() const { return (src / "Crate_D.3D").string(); }
    std::filesystem::path Models() const { return home.Path() / "CustomModels"; }

    test::TempDir home;
    test::TempDir src;
};

// The polygons use the texture numbers 1 and 2, yet three materials are listed, because number 0
// is shown as unused. Frames count from 0, so two frames give a maximum of 1. With --order the
// named materials come first, whatever their letter case, and the rest follow.
TEST_F(MakeModelExternalTest, ListShowsTheInformationAndTheMaterialsInTheGivenOrder) {
    struct Case {
        std::vector<std::string> Options;
        std::string Listing;
    };
    const std::vector<Case> cases = {
        {{}, "Unreal3D model\nTriangles = 3\nFrames    = 2\nSelected: 0 (max. 1)"},
        {{},
         "Materials list:\n  Section 1: Unused material #0\n  Section 2: SKIN1\n"
         "  Section 3: SKIN2\n"},
        {{"--frame", "1"}, "Selected: 1 (max. 1)"},
        {{"--order", "skin2, SKIN1"},
         "Materials list:\n  Section 1: SKIN2\n  Section 2: SKIN1\n"
         "  Section 3: Unused material #0\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{Crate(), "--list"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const CliResult run = Run(args);
        ASSERT_EQ(run.Code, 0) << run.Err;
        EXPECT_NE(run.Out.find(c.Listing), std::string::npos) << run.Out;
    }
    EXPECT_FALSE(std::filesystem::exists(Models()));
}

// --order names SKIN1 alone, so it takes section 1 and the other two move behind it. One of its
// two polygons is two-sided, and that is enough for TwoSided=Yes on the whole section. The prefix
// comes from Crate_D.3D without its _D, while --name sets just the shown name.
TEST_F(MakeModelExternalTest, CompileWritesTheSectionsInTheGivenOrder) {
    const CliResult run =
        Run({Crate(), "--no-compression", "--name", "Wooden Crate", "--order", "SKIN1"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const auto file = Models() / "Crate.plke";
    EXPECT_NE(run.Out.find("Wrote " + (Models() / "CrateWire1.bmp").string()), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("Wrote " + file.string()), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Model: Wooden Crate (prefix Crate)"), std::string::npos) << run.Out;
    const std::string text = test::ReadText(file);
    // The line ends are evened out in a copy, so that text stays as read and can be compared with
    // the file after the refused runs.
    std::string lines = text;
    std::erase(lines, '\r');
    EXPECT_NE(lines.find("Name=Wooden Crate\n"), std::string::npos) << text;
    EXPECT_NE(lines.find("[Section1]\nName=SKIN1\nFace=Yes\nTeam=Yes\nTwoSided=Yes\n"),
              std::string::npos)
        << text;
    // Unused material #0 and the weapon-only SKIN2 get none.
    EXPECT_EQ(lines.find("[Section2]"), std::string::npos) << text;
    EXPECT_EQ(lines.find("[Section3]"), std::string::npos) << text;
    EXPECT_NE(lines.find("[Section5]\nName=Talk Texture\n"), std::string::npos) << text;

    // Without --yes nothing is written over the model, its wire bitmaps included.
    const std::string wire = "the wire bitmap as the person left it";
    // The bitmap is replaced by a known text because one made anew from the same model could equal
    // the old one, and the overwrite would go unseen.
    home.Write("CustomModels/CrateWire1.bmp", wire);
    // The second run would make the packed Crate.plkez, a different file name, and is refused all
    // the same: the plain model already there blocks it too.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{Crate(), "--no-compression"},
          std::vector<std::string>{Crate(), "--frame", "1"}}) {
        const CliResult kept = Run(args);
        EXPECT_EQ(kept.Code, 1) << args.back();
        EXPECT_NE(kept.Err.find("pellisca-cli: the model file " + file.string() +
                                " already exists and was kept; nothing was written (--yes "
                                "replaces it)\n"),
                  std::string::npos)
            << kept.Err;
        EXPECT_EQ(test::ReadText(file), text);
        EXPECT_EQ(test::ReadText(Models() / "CrateWire1.bmp"), wire);
        EXPECT_FALSE(std::filesystem::exists(Models() / "Crate.plkez"));
    }
    const CliResult packed = Run({Crate(), "--frame", "1", "--yes"});
    ASSERT_EQ(packed.Code, 0) << packed.Err;
    EXPECT_TRUE(std::filesystem::exists(Models() / "Crate.plkez"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// An animation file that declares more frames than it holds (real ones
// exist whose last frame is cut short) is read up to its last complete
// frame with a warning; only a frame that is not there fails.
TEST_F(MakeModelExternalTest, CutShortAnimationIsReadUpToItsLastCompleteFrame) {
    std::string anim = test::ReadText(src / "Crate_a.3d");
    // Sets the low byte of the frame count. Three frames of 32 bytes would need 4 + 96 = 100
    // bytes, but with the 10 added below the file has 68 + 10 = 78, enough for two.
    anim[0] = 3;                        // declares three frames
    anim.append(std::string(10, '\1')); // a third frame cut short
    src.Write("Crate_a.3d", anim);
    const std::string warning =
        "WARNING: Crate_a.3d declares 3 frames and holds 2 complete ones: 2 frames are read.\n";

    const CliResult list = Run({Crate(), "--list", "--frame", "1"});
    ASSERT_EQ(list.Code, 0) << list.Err;
    EXPECT_NE(list.Err.find(warning), std::string::npos) << list.Err;
    EXPECT_NE(list.Out.find("Frames    = 2\nSelected: 1 (max. 1)"), std::string::npos) << list.Out;

    const CliResult missing = Run({Crate(), "--frame", "2"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find(warning), std::string::npos) << missing.Err;
    EXPECT_NE(missing.Err.find("No object or frame 2 in "), std::string::npos) << missing.Err;

    const CliResult made = Run({Crate()});
    ASSERT_EQ(made.Code, 0) << made.Err;
    EXPECT_TRUE(std::filesystem::exists(Models() / "Crate.plkez"));
}

TEST_F(MakeModelExternalTest, FailuresNameTheFileAndWriteNothing) {
    // A header for three polygons and four vertices with no data behind it. The length is given
    // because the string would otherwise end at the first zero byte.
    src.Write("Short_d.3d", std::string("\x03\x00\x04\x00", 4));
    src.Write("Short_a.3d", std::string("\x01\x00\x10\x00", 4));
    src.Write("Lonely_d.3d", std::string(46, '\0'));
    struct Case {
        std::vector<std::string> Args;
        std::string Error;
    };
    // The crate has frames 0 and 1, so frame 2 is the first one too high. SKIN1 and skin1 count as
    // the same material, since case is ignored.
    const std::vector<Case> cases = {
        {{Crate(), "--frame", "2"}, "No object or frame 2 in "},
        {{Crate(), "--order", "SKIN9"}, "SKIN9"},
        {{Crate(), "--order", "SKIN1,skin1"}, "named twice"},
        {{(src / "Short_d.3d").string()}, "Short_d.3d"},
        {{(src / "Lonely_d.3d").string(), "--list"}, "Lonely"},
        {{(src / "Missing.ms3d").string(), "--list"}, "Missing.ms3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        const CliResult run = Run(c.Args);
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Err.find(c.Error), std::string::npos) << run.Err;
        EXPECT_TRUE(run.Out.empty()) << run.Out;
    }
    EXPECT_FALSE(std::filesystem::exists(Models()));
}

// A model file made for a player class: the sections follow the class's
// slots, the model records the class, its prefix is the class's mesh.
TEST_F(MakeModelExternalTest, CompileForAPlayerClassFollowsItsSlots) {
    // Returns the file from the PlayerClass line to the end, without carriage returns. If the line
    // is missing, find gives npos and substr throws, which fails the test.
    auto sections = [&](const std::filesystem::path& file) {
        std::string text = test::ReadText(file);
        std::erase(text, '\r');
        return text.substr(text.find("PlayerClass="));
    };
    const CliResult hybrid = Run({Crate(), "--class", "tskaarj", "--no-compression"});
    ASSERT_EQ(hybrid.Code, 0) << hybrid.Err;
    // Slots count from 0 and sections from 1, so FaceSkin=1 puts Face=Yes in Section2, and the
    // team slots 2 and 3 put Team=Yes in Section3 and Section4. The crate's SKIN2 is on the weapon
    // polygon alone and is therefore marked as not drawn.
    EXPECT_EQ(sections(Models() / "TSkM.plke"),
              "PlayerClass=TSkaarj\nClassMesh=TSkM\nMultiSkinned=yes\nFixedSkin=0\nFaceSkin=1\n"
              "TeamSkin1=2\nTeamSkin2=3\nDefaultSkin=TSkMSkins.Warr\nDefaultFace=Dominator\n\n"
              "[Section1]\nName=SKIN0 (not drawn on this mesh; the game loads it)\n\n"
              "[Section2]\nName=SKIN1\nFace=Yes\nTwoSided=Yes\n\n"
              "[Section3]\nName=SKIN2 (not drawn on this mesh; the game loads it)\nTeam=Yes\n\n"
              "[Section4]\nName=SKIN3 (not drawn on this mesh; the game loads it)\nTeam=Yes\n\n"
              "[Section5]\nName=Talk Texture\nFace=Yes\nOneMipMap=Yes\nLODSetWorld=Yes\n"
              "TextureSize=64x64\nTalkTexture=Yes\n");
    EXPECT_TRUE(std::filesystem::exists(Models() / "TSkMWire2.bmp"));
    EXPECT_FALSE(std::filesystem::exists(Models() / "TSkMWire1.bmp"));

    // A class of a package, found through its .int: face slot 2, teams 0 and 1.
    test::MeshPackageBuilder b;
    test::PackageBuilder& p = b.Package();
    // The mesh goes in before the class, since the class's Mesh property needs the reference that
    // AddLodMesh returns.
    const auto mesh = b.AddLodMesh("Robo", test::TwoFrameMesh(), test::ThreeFaceLod());
    test::AddPlayerClass(p, "TRobo",
                         test::PropertyBodyBuilder(p)
                             .Object("Mesh", mesh)
                             .Int("FaceSkin", 2)
                             .Int("TeamSkin1", 0)
                             .Int("TeamSkin2", 1)
                             .Finish());
    src.Write("Robots.u", b.Build());
    src.Write("Robots.int", "Object=(Name=Robots.TRobo,Class=Class,"
                            "MetaClass=Botpack.TournamentPlayer)\r\n");
    const std::string robots = (src / "Robots.int").string();
    const CliResult robo =
        Run({Crate(), "--class", "TRobo", "--class-package", robots, "--no-compression"});
    ASSERT_EQ(robo.Code, 0) << robo.Err;
    const std::string text = sections(Models() / "Robo.plke");
    // Section5 follows Section3 directly, because slot 3 is neither drawn by the crate nor given a
    // face or team role by this class.
    EXPECT_NE(text.find("[Section1]\nName=SKIN0 (not drawn on this mesh; the game loads "
                        "it)\nTeam=Yes\n\n[Section2]\nName=SKIN1\nTeam=Yes\nTwoSided=Yes\n\n"
                        "[Section3]\nName=SKIN2 (not drawn on this mesh; the game loads "
                        "it)\nFace=Yes\n\n[Section5]"),
              std::string::npos)
        << text;

    struct Case {
        std::vector<std::string> Args;
        std::string Error;
    };
    const std::vector<Case> failures = {
        {{Crate(), "--class", "TFoo"}, "The game has no player class TFoo (its classes: TMale1"},
        {{Crate(), "--class", "TFoo", "--class-package", robots},
         "Robots.int has no player class TFoo (its player classes: TRobo)."},
        {{Crate(), "--class-package", robots}, "--class-package goes with --class NAME"},
    };
    for (const Case& c : failures) {
        const CliResult run = Run(c.Args);
        EXPECT_NE(run.Code, 0);
        EXPECT_NE(run.Err.find(c.Error), std::string::npos) << run.Err;
    }
}

} // namespace
} // namespace pellisca
