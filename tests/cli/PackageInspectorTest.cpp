/*
 * Checks the modes of the package command that look inside objects: --object prints one object,
 * --check parses them all and counts the results per class, and --export-texture writes one image.
 * Two builders supply the input, one package with textures, a palette and a broken actor, the
 * other with a mesh that parses completely. Each test writes its own copy to a temporary folder,
 * runs the command through RunInspector, and compares exit code, output and error text with the
 * values put in. Code 1 means that the request failed, code 2 that the arguments were wrong. One
 * test reads a real package and is skipped without the shared data.
 */
#include "cli/CliCapture.h"
#include "cli/PackageCommand.h"
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "fixtures/TextureBodyBuilder.h"
#include "fixtures/TexturePackageParts.h"
#include "platform/BmpCodec.h"
#include "platform/ImageLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca::cli {
namespace {

using test::CliResult;
using test::PackageBuilder;
using test::PropertyBodyBuilder;
using test::TempDir;
using test::TextureBodyBuilder;

CliResult RunInspector(const std::vector<std::string>& args) {
    return test::CaptureCommand(&RunPackageCommand, args);
}

// Skins.utx: a palette, a 2x2 P8 texture "Face" using it, an RGBA8 texture
// named "Skin" in both groups Red and Blue, and an actor whose second
// property claims more bytes than its body holds.
std::filesystem::path WriteTexturePackage(const TempDir& dir) {
    PackageBuilder b(69);
    const test::TextureClasses classes = test::AddTextureClasses(b);
    const auto texture = classes.Texture;
    const auto packageClass = classes.Package;
    const auto actor = classes.Actor;
    const auto paletteRef = test::AddRampPalette(b, classes);
    const auto red = b.AddExport(packageClass, "Red");
    const auto blue = b.AddExport(packageClass, "Blue");

    // Holds pointers to the local builders below, so these must stay alive until BuildWithTextures
    // has run.
    std::vector<std::pair<std::int32_t, const TextureBodyBuilder*>> bodies;
    TextureBodyBuilder face(69);
    // Pixels 0 to 3 fill the 2x2 mip row by row, and the 1x1 mip holds 4, so a pixel tells its mip
    // and its place. The last two numbers of a mip are the base-2 logarithms of its sides.
    face.Properties(PropertyBodyBuilder(b)
                        .Object("Palette", paletteRef)
                        .Int("USize", 2)
                        .Int("VSize", 2)
                        .Finish())
        .Chain({{2, 2, {0, 1, 2, 3}, 1, 1}, {1, 1, {4}, 0, 0}});
    bodies.push_back({b.AddExport(texture, "Face", 0, face.Body()), &face});
    TextureBodyBuilder redSkin(69);
    redSkin.Properties(PropertyBodyBuilder(b).Byte("Format", 5).Finish())
        .Chain({{1, 1, {1, 2, 3, 255}, 0, 0}});
    bodies.push_back({b.AddExport(texture, "Skin", red, redSkin.Body()), &redSkin});
    // Same name as the skin in Red but other pixels and another group; only the path tells the two
    // apart.
    TextureBodyBuilder blueSkin(69);
    blueSkin.Properties(PropertyBodyBuilder(b).Byte("Format", 5).Finish())
        .Chain({{1, 1, {9, 8, 7, 255}, 0, 0}});
    bodies.push_back({b.AddExport(texture, "Skin", blue, blueSkin.Body()), &blueSkin});

    // Health is readable and Armor is not, which lets the tests see that the error names the
    // property that failed. Body is used instead of Finish so that the bad property can be
    // appended by hand.
    PropertyBodyBuilder broken(b);
    broken.Int("Health", 5);
    std::vector<std::uint8_t> brokenBody = broken.Body();
    test::AppendIndexBytes(brokenBody, b.Name("Armor"));
    // The property claims 40 bytes, but a single one follows.
    brokenBody.insert(brokenBody.end(), {0x52, 40, 1});
    b.AddExport(actor, "Broken", 0, brokenBody);
    // The two extra bytes come after the end of the property list; the reader has to report them
    // as unread without failing.
    b.AddExport(actor, "Fine", 0, PropertyBodyBuilder(b).Int("Health", 9).Finish({7, 7}));

    const auto file = dir / "Skins.utx";
    std::vector<std::uint8_t> bytes = test::BuildWithTextures(b, bodies);
    dir.Write("Skins.utx", bytes);
    return file;
}

std::filesystem::path WriteMeshPackage(const TempDir& dir) {
    test::MeshPackageBuilder b(69);
    test::MeshContent m;
    // Six vertices are 3 per frame times 2 frames, so this list has to change together with
    // FrameVerts and AnimFrames.
    m.PackedVerts = {0, 1, 2, 3, 4, 5};
    m.Tris = {{{0, 1, 2}, {1, 2, 3, 4, 5, 6}, 0x20, 1}};
    // Each sequence gives name, group, first frame and frame count. All covers frames 0 and 1,
    // Wave only frame 1, so both stay within the two frames.
    m.Seqs = {{"All", "None", 0, 2, {}, 30.0f}, {"Wave", "Gesture", 1, 1, {}, 15.0f}};
    m.FrameVerts = 3;
    m.AnimFrames = 2;
    const auto skin = b.Package().AddImport("Engine", "Texture", 0, "Skin0");
    // The first texture slot is empty and still counts: the mesh has 2 references, and Skin0 is
    // number 1.
    m.Textures = {0, skin};
    b.AddMesh("CowMesh", m);
    const auto file = dir / "Cow.u";
    dir.Write("Cow.u", b.Build());
    return file;
}

TEST(PackageInspector, ObjectTextListsClassFlagsAndProperties) {
    TempDir dir;
    const auto file = WriteTexturePackage(dir);
    // The export is called Fine, so the lookup ignores letter case, while the output shows the
    // name as stored.
    const CliResult run = RunInspector({file.string(), "--object", "fine"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The whole text is compared, so any change in layout fails here. The package path is empty
    // because the actor is in no group, which leaves a space at the end of that line.
    EXPECT_EQ(run.Out, "Object: Fine\n"
                       "ClassName: Actor\n"
                       "ObjectName: Fine\n"
                       "PackagePath: \n"
                       "ObjectFlags: 0x00070004\n"
                       "UnreadBytes: 2\n"
                       "Properties:\n"
                       "  Health (Int) = 9\n"
                       "  None\n");
}

TEST(PackageInspector, TextureJson) {
    TempDir dir;
    const auto file = WriteTexturePackage(dir);
    const CliResult run = RunInspector({file.string(), "--object", "Face", "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const auto j = nlohmann::ordered_json::parse(run.Out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) {
        keys.push_back(item.key());
    }
    // The order of the keys is part of the check; Texture comes last, after the parts that other
    // objects have as well.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ClassName", "ObjectName", "PackagePath", "ObjectFlags",
                                        "UnreadBytes", "Properties", "Texture"}));
    EXPECT_EQ(j["ClassName"], "Texture");
    EXPECT_EQ(j["UnreadBytes"], 0);
    // A reference is printed as class'path', the same form the error about repeated names uses.
    EXPECT_EQ(j["Properties"][0], "Palette (Object) = Palette'Pal0'");
    EXPECT_EQ(j["Texture"]["Format"], "P8");
    EXPECT_EQ(j["Texture"]["Mips"].size(), 2u);
    EXPECT_EQ(j["Texture"]["Mips"][0]["Width"], 2);
    EXPECT_EQ(j["Texture"]["Mips"][1]["Height"], 1);
    // The list is there but empty, as this texture has no compressed copy.
    EXPECT_TRUE(j["Texture"]["CompMips"].empty());
}

TEST(PackageInspector, RepeatedNamesNeedTheirPath) {
    TempDir dir;
    const auto file = WriteTexturePackage(dir);
    const CliResult ambiguous = RunInspector({file.string(), "--object", "Skin"});
    EXPECT_EQ(ambiguous.Code, 1);
    // The error lists each match with its group, so the user can pick one of these paths for the
    // next call.
    EXPECT_NE(ambiguous.Err.find("Texture'Red.Skin', Texture'Blue.Skin'"), std::string::npos)
        << ambiguous.Err;
    EXPECT_TRUE(ambiguous.Out.empty());
    // A path is matched without regard to letter case too.
    const CliResult byPath = RunInspector({file.string(), "--object", "blue.skin", "--json"});
    ASSERT_EQ(byPath.Code, 0) << byPath.Err;
    const auto j = nlohmann::ordered_json::parse(byPath.Out);
    EXPECT_EQ(j["PackagePath"], "Blue");
    EXPECT_EQ(j["Texture"]["Format"], "RGBA8");
    const CliResult missing = RunInspector({file.string(), "--object", "Nothing"});
    // Code 1 and not 2: the arguments were fine, the package just has no such object.
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("No object named Nothing"), std::string::npos);
}

TEST(PackageInspector, UnreadableObjectFailsWithTheReadersMessage) {
    TempDir dir;
    const auto file = WriteTexturePackage(dir);
    const CliResult run = RunInspector({file.string(), "--object", "Broken"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "Exception reading property Armor\n");
    // Health was read before the error, yet nothing is printed: the object is shown whole or not
    // at all.
    EXPECT_TRUE(run.Out.empty());
}

TEST(PackageInspector, CheckCountsPerClassAndFails) {
    TempDir dir;
    const auto file = WriteTexturePackage(dir);
    const CliResult run = RunInspector({file.string(), "--check"});
    EXPECT_EQ(run.Code, 1);
    // The actors are Fine, parsed with its 2 unread bytes, and Broken, which failed. Bytes left
    // over in a failed object are not counted as unread.
    EXPECT_NE(run.Out.find("Actor: 2 objects, 1 parsed, 1 failed, 1 with unread bytes (2 bytes)\n"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(
        run.Out.find("Texture: 3 objects, 3 parsed, 0 failed, 0 with unread bytes (0 bytes)\n"),
        std::string::npos)
        << run.Out;
    // The groups Red and Blue have no body, so they count as empty and neither as parsed nor as
    // failed.
    EXPECT_NE(run.Out.find("Package: 2 objects, 0 parsed, 0 failed, 0 with unread bytes (0 "
                           "bytes), 2 empty\n"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("Failed: Broken (Actor): Exception reading property Armor\n"),
              std::string::npos)
        << run.Out;

    const CliResult json = RunInspector({file.string(), "--check", "--json"});
    EXPECT_EQ(json.Code, 1);
    const auto j = nlohmann::ordered_json::parse(json.Out);
    ASSERT_EQ(j["Failures"].size(), 1u);
    EXPECT_EQ(j["Failures"][0]["Object"], "Broken");
    // Without this flag the test would pass if the palette were missing from the list, as the
    // checks in the loop would then not run.
    bool sawPalette = false;
    for (const auto& entry : j["Classes"]) {
        if (entry["ClassName"] == "Palette") {
            sawPalette = true;
            EXPECT_EQ(entry["Parsed"], 1);
            EXPECT_EQ(entry["UnreadBytes"], 0);
        }
    }
    EXPECT_TRUE(sawPalette);
}

TEST(PackageInspector, CheckOfACleanPackageSucceeds) {
    TempDir dir;
    const auto file = WriteMeshPackage(dir);
    const CliResult run = RunInspector({file.string(), "--check"});
    // No object fails to parse here, unlike in the texture package, so the code is 0.
    EXPECT_EQ(run.Code, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("Mesh: 1 objects, 1 parsed, 0 failed, 0 with unread bytes"),
              std::string::npos)
        << run.Out;
}

TEST(PackageInspector, MeshSummary) {
    TempDir dir;
    const auto file = WriteMeshPackage(dir);
    const CliResult json = RunInspector({file.string(), "--object", "CowMesh", "--json"});
    ASSERT_EQ(json.Code, 0) << json.Err;
    const auto j = nlohmann::ordered_json::parse(json.Out);
    const auto& mesh = j["Mesh"];
    EXPECT_EQ(mesh["FrameVerts"], 3);
    EXPECT_EQ(mesh["AnimFrames"], 2);
    // Vertices of all frames together, 3 * 2, not those of one frame.
    EXPECT_EQ(mesh["VertCount"], 6);
    EXPECT_EQ(mesh["TriCount"], 1);
    EXPECT_EQ(mesh["TextureRefCount"], 2);
    ASSERT_EQ(mesh["AnimSeqs"].size(), 2u);
    EXPECT_EQ(mesh["AnimSeqs"][1]["Name"], "Wave");
    EXPECT_EQ(mesh["AnimSeqs"][1]["Group"], "Gesture");
    EXPECT_EQ(mesh["AnimSeqs"][1]["StartFrame"], 1);
    EXPECT_EQ(mesh["AnimSeqs"][1]["NumFrames"], 1);
    EXPECT_EQ(mesh["AnimSeqs"][1]["Rate"], 15.0);

    const CliResult text = RunInspector({file.string(), "--object", "CowMesh"});
    ASSERT_EQ(text.Code, 0) << text.Err;
    EXPECT_NE(text.Out.find("  TriCount: 1\n"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("    [1] Skin0\n"), std::string::npos) << text.Out;
    // First frame plus frame count, so 1+1 is one frame starting at frame 1.
    EXPECT_NE(text.Out.find("    Wave (group Gesture): frames 1+1, rate 15\n"), std::string::npos)
        << text.Out;
}

TEST(PackageInspector, ExportTextureAsBmpAndPng) {
    TempDir dir;
    const auto file = WriteTexturePackage(dir);
    const auto bmp = dir / "face.bmp";
    const CliResult run = RunInspector({file.string(), "--export-texture", "Face", bmp.string()});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const Bitmap face = LoadBmpFile(bmp);
    // A P8 texture keeps its palette in the BMP, so the pixels read below are indices and not
    // colours.
    ASSERT_EQ(face.BitsPerPixel(), 8);
    EXPECT_EQ(face.Width(), 2);
    EXPECT_EQ(face.Height(), 2);
    // Row 1, column 1 of the larger mip is 1 * 2 + 1 = 3, and palette entry 3 is (3, 10, 20).
    EXPECT_EQ(face.Row(1)[1], 3);
    EXPECT_EQ(face.Colors()[3].R, 3);
    EXPECT_EQ(face.Colors()[3].G, 10);
    EXPECT_EQ(face.Colors()[3].B, 20);

    const auto png = dir / "skin.png";
    const CliResult second =
        RunInspector({file.string(), "--export-texture", "Red.Skin", png.string()});
    ASSERT_EQ(second.Code, 0) << second.Err;
    const Bitmap skin = LoadImageFile(png);
    ASSERT_EQ(skin.Width(), 1);
    const std::uint8_t* pixel = skin.Row(0);
    // Stored blue, green, red, alpha.
    EXPECT_EQ(pixel[0], 3);
    EXPECT_EQ(pixel[1], 2);
    EXPECT_EQ(pixel[2], 1);

    const CliResult wrongType =
        RunInspector({file.string(), "--export-texture", "Face", (dir / "face.jpg").string()});
    EXPECT_EQ(wrongType.Code, 1);
    // A refused export must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir / "face.jpg"));
    // Fine is an actor, so this fails because of the object and not the file type.
    const CliResult notTexture =
        RunInspector({file.string(), "--export-texture", "Fine", (dir / "fine.bmp").string()});
    EXPECT_EQ(notTexture.Code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "fine.bmp"));
}

TEST(PackageInspector, BadUsage) {
    // In turn: an option without its value, an export without a target file, two modes at once, no
    // package, an unknown option. The test writes no x.u, so code 2 also shows that the arguments
    // are judged before the file is opened.
    const std::vector<std::vector<std::string>> cases = {
        {"x.u", "--object"}, {"x.u", "--export-texture", "T"}, {"x.u", "--check", "--object", "A"},
        {"--check"},         {"x.u", "--frobnicate"},
    };
    for (const auto& args : cases) {
        const CliResult run = RunInspector(args);
        EXPECT_EQ(run.Code, 2) << args.back();
        EXPECT_NE(run.Err.find("usage: pellisca-cli package FILE"), std::string::npos);
    }
}

TEST(PackageInspector, RealPlayerClassDefaults) {
    const auto root = test::SharedTestData();
    const auto file = root / "playermesh/MultiMesh.u";
    // The root is tested first: with an empty root the path would be relative and could match
    // something in the working directory.
    if (root.empty() || !std::filesystem::exists(file)) {
        GTEST_SKIP() << test::MissingSharedData({"playermesh/MultiMesh.u"});
    }
    const CliResult run = RunInspector({file.string(), "--object", "TCow", "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const auto j = nlohmann::ordered_json::parse(run.Out);
    EXPECT_EQ(j["ClassName"], "Class");
    EXPECT_EQ(j["UnreadBytes"], 0);
    const auto& lines = j["Properties"];
    // Looks for a whole line anywhere in the list, so the order of the properties is left open.
    auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Mesh (Object) = LodMesh'EpicCustomModels.TCowMesh'"));
    EXPECT_TRUE(has("MenuName (Str) = \"Nali Cow\""));
    EXPECT_TRUE(has("TeamSkin (Str) = \"T_cow_\""));
    // The end marker of the property list is printed as its last line.
    EXPECT_EQ(lines.back(), "None");
}

} // namespace
} // namespace pellisca::cli
