/*
 * Exports whole packages with --export-all and compares the folder tree, the messages and some
 * pixels with what the package was built from. WriteSkinPackage supplies a package whose names
 * clash or cannot be file names, and ExportAll and FilesBelow run the command and list what it
 * left on disk. Exit code 1 covers both a package or folder that cannot be used and a run in which
 * one texture failed; code 2 means wrong arguments. SafeFileNamePart, which makes one name fit for
 * a file system, is also tested directly with a table. Real texture packs are checked by count
 * where the shared test data has them.
 */
#include "cli/CliCapture.h"
#include "cli/PackageCommand.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "fixtures/TextureBodyBuilder.h"
#include "fixtures/TexturePackageParts.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/ExportFileNames.h"
#include "platform/ImageLoader.h"

#include <gtest/gtest.h>
#include <set>

namespace pellisca::cli {
namespace {

using test::CliResult;
using test::PackageBuilder;
using test::PropertyBodyBuilder;
using test::TempDir;
using test::TextureBodyBuilder;

CliResult ExportAll(const std::filesystem::path& package, const std::filesystem::path& folder) {
    return test::CaptureCommand(&RunPackageCommand,
                                {package.string(), "--export-all", folder.string()});
}

// Every file below the folder, relative, with '/' between parts.
std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
    // Folders themselves are not listed, so an empty one left behind would go unnoticed. The set
    // sorts the names, which makes the result independent of the order in which the file system
    // returns them.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    return files;
}

// Skins.utx: a 4x4 P8 texture "Face" with its palette and a DXT1 copy (all
// red), RGBA8 textures "Skin" in the groups Red and Blue and "skin" in the
// group "red", one named with a slash and a control character, one whose
// mips were stripped, and an actor.
std::filesystem::path WriteSkinPackage(const TempDir& dir) {
    PackageBuilder b(69);
    const test::TextureClasses classes = test::AddTextureClasses(b);
    const auto texture = classes.Texture;
    const auto packageClass = classes.Package;
    const auto actor = classes.Actor;
    const auto paletteRef = test::AddRampPalette(b, classes);
    const auto red = b.AddExport(packageClass, "Red");
    const auto blue = b.AddExport(packageClass, "Blue");
    const auto lowerRed = b.AddExport(packageClass, "red");

    // All six builders exist before the first pointer to one is taken. Growing this vector later
    // would move them and leave the pointers in placed dangling when BuildWithTextures reads them.
    std::vector<TextureBodyBuilder> bodies(6, TextureBodyBuilder(69));
    std::vector<std::pair<std::int32_t, const TextureBodyBuilder*>> placed;
    std::vector<std::uint8_t> indices(16);
    // Each pixel holds its own position as palette index, so a pixel read back tells where it came
    // from: row 2, column 1 is 2 * 4 + 1 = 9.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint8_t>(i);
    }
    // The first chain is the P8 image and the second the DXT1 copy that bHasComp announces. The
    // last two numbers of a mip are the base-2 logarithms of its sides, 2 for 4 pixels. The DXT1
    // block starts with two little-endian 5:6:5 colours, 0xF800 (red) and 0x001F (blue); the four
    // zero bytes after them select colour 0 for all 16 pixels.
    bodies[0]
        .Properties(
            PropertyBodyBuilder(b).Object("Palette", paletteRef).Bool("bHasComp", true).Finish())
        .Chain({{4, 4, indices, 2, 2}})
        .Chain({{4, 4, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}, 2, 2}});
    placed.push_back({b.AddExport(texture, "Face", 0, bodies[0].Body()), &bodies[0]});
    // The first byte of each pixel differs, so the test can tell which texture ended up in which
    // file after renaming.
    const std::pair<std::int32_t, std::uint8_t> skins[] = {{red, 1}, {blue, 9}, {lowerRed, 5}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [group, value] = skins[i];
        TextureBodyBuilder& body = bodies[1 + i];
        body.Properties(PropertyBodyBuilder(b).Byte("Format", 5).Finish())
            .Chain({{1, 1, {value, 2, 3, 255}, 0, 0}});
        placed.push_back(
            {b.AddExport(texture, i == 2 ? "skin" : "Skin", group, body.Body()), &body});
    }
    bodies[4]
        .Properties(PropertyBodyBuilder(b).Byte("Format", 5).Finish())
        .Chain({{1, 1, {0, 0, 0, 255}, 0, 0}});
    placed.push_back({b.AddExport(texture, "Bad/Name\x01", 0, bodies[4].Body()), &bodies[4]});
    // An empty chain gives a texture without mips, the one failure the export has to report and
    // step over.
    bodies[5].Properties(PropertyBodyBuilder(b).Finish()).Chain({});
    placed.push_back({b.AddExport(texture, "Stripped", 0, bodies[5].Body()), &bodies[5]});
    // Not a texture: it must show up neither among the files nor in the counts of the summary.
    b.AddExport(actor, "Fine", 0, PropertyBodyBuilder(b).Int("Health", 9).Finish());

    dir.Write("Skins.utx", test::BuildWithTextures(b, placed));
    return dir / "Skins.utx";
}

// Each texture under its own name, a group as a subfolder, the DXT1 copy
// beside; clashing and unsafe names renamed and reported, a texture without
// pixels reported and the rest still written; a second run replaces the
// files and leaves nothing else behind.
TEST(PackageExportAll, WritesEveryTextureNamedAsInThePackage) {
    TempDir dir;
    const auto package = WriteSkinPackage(dir);
    // Neither out nor images exists yet, so the first run has to create both levels.
    const auto folder = dir / "out/images";
    // The group red shares the folder Red, as the two would be one folder where letter case does
    // not count. Its skin then clashes with Red/Skin.png and gets ~2, while the Skin in Blue keeps
    // its name.
    const std::set<std::string> expected{"Face.bmp",      "Face_dxt1.png",  "Red/Skin.png",
                                         "Blue/Skin.png", "Red/skin~2.png", "Bad_Name_.png"};
    for (int run = 0; run < 2; ++run) {
        const CliResult result = ExportAll(package, folder);
        // The stripped texture alone makes the run fail, although everything else is written.
        EXPECT_EQ(result.Code, 1) << result.Out << result.Err;
        EXPECT_EQ(FilesBelow(folder), expected) << "run " << run;
        // Face gives two images, the three skins and Bad/Name one each: 6 images of 5 textures.
        EXPECT_NE(result.Out.find("Wrote 6 images of 5 textures to " + folder.string() +
                                  "; 1 texture not written\n"),
                  std::string::npos)
            << result.Out;
        EXPECT_NE(result.Out.find("Texture red.skin written as Red/skin~2.png: another texture "
                                  "has the same name in other letter case"),
                  std::string::npos)
            << result.Out;
        EXPECT_NE(result.Out.find("Texture Bad/Name\x01 written as Bad_Name_.png: its name holds "
                                  "characters a file name cannot\n"),
                  std::string::npos)
            << result.Out;
        EXPECT_NE(result.Err.find("Texture Stripped not written: Stripped has no mip levels"),
                  std::string::npos)
            << result.Err;
        // A damaged file from before is replaced.
        WriteFileAtomic(folder / "Face.bmp", std::string_view("not a bitmap"));
    }
    // The loop ends by damaging Face.bmp once more, so another export is needed before the pixels
    // can be read.
    ExportAll(package, folder);

    const Bitmap face = LoadBmpFile(folder / "Face.bmp");
    ASSERT_EQ(face.BitsPerPixel(), 8);
    ASSERT_EQ(face.Width(), 4);
    EXPECT_EQ(face.Row(2)[1], 9);
    // Entry i of the ramp palette is (i, 10, 20), so index 9 gives red 9.
    EXPECT_EQ(face.Colors()[9].R, 9);
    EXPECT_EQ(face.Colors()[9].G, 10);
    EXPECT_EQ(face.Colors()[9].B, 20);
    const Bitmap dxt1 = LoadImageFile(folder / "Face_dxt1.png");
    ASSERT_EQ(dxt1.Width(), 4);
    // At least 24 bits means whole bytes per pixel, which the step along the row below relies on.
    ASSERT_GE(dxt1.BitsPerPixel(), 24);
    const std::uint8_t* corner = dxt1.Row(3) + (dxt1.BitsPerPixel() / 8) * 3;
    // The block's colour 0, pure red, everywhere.
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 0);
    EXPECT_EQ(corner[2], 0);
    for (const auto& [file, value] : {std::pair<const char*, std::uint8_t>{"Red/Skin.png", 1},
                                      {"Blue/Skin.png", 9},
                                      {"Red/skin~2.png", 5}}) {
        const Bitmap skin = LoadImageFile(folder / file);
        // Bitmap rows hold blue, green, red, so the red byte that WriteSkinPackage varied is at
        // offset 2.
        EXPECT_EQ(skin.Row(0)[2], value) << file;
    }
}

TEST(PackageExportAll, RefusesWhatIsNoPackageAndAFolderThatCannotBeMade) {
    TempDir dir;
    const auto package = WriteSkinPackage(dir);
    dir.Write("Noise.utx", std::string(600, '\x5A'));
    // A plain file where the folder should go. It blocks the folder itself and also any folder
    // below it, which the last two cases try.
    dir.Write("taken", std::string_view("a file the user had"));
    struct Case {
        std::filesystem::path Package;
        std::filesystem::path Folder;
        std::string Message;
    };
    const Case cases[] = {
        {dir / "Noise.utx", dir / "out", "This isn't an Unreal package"},
        {dir / "Missing.utx", dir / "out", "Missing.utx"},
        {package, dir / "taken", "Cannot create the folder " + (dir / "taken").string()},
        {package, dir / "taken/sub", "Cannot create the folder " + (dir / "taken/sub").string()},
    };
    for (const Case& c : cases) {
        const CliResult result = ExportAll(c.Package, c.Folder);
        EXPECT_EQ(result.Code, 1) << c.Folder;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "") << c.Folder;
    }
    // The first two cases named this folder, so its absence shows that the package is read before
    // the folder is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    EXPECT_EQ(test::ReadText(dir / "taken"), "a file the user had");

    // The package is valid, so code 2 comes from the arguments alone: a missing folder, an empty
    // one, and --export-all combined with another mode.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{package.string(), "--export-all"},
          {package.string(), "--export-all", ""},
          {package.string(), "--export-all", "x", "--check"},
          {package.string(), "--export-all", "x", "--export-texture", "Face", "f.bmp"}}) {
        const CliResult result = test::CaptureCommand(&RunPackageCommand, args);
        EXPECT_EQ(result.Code, 2) << args.back();
        EXPECT_NE(result.Err.find("--export-all FOLDER"), std::string::npos) << result.Err;
    }
}

TEST(PackageExportAll, SafeFileNames) {
    // Path separators, characters Windows forbids, control bytes and 7F each become an underscore,
    // as do dots and spaces at the end. Windows device names get a leading underscore, in any
    // letter case and also before an extension, but COM without a digit and Console are ordinary
    // names. The limit is 200 bytes without splitting a UTF-8 character: 199 x's plus a two-byte
    // letter make 201, and a cut at 200 would halve the letter, so it is dropped whole.
    const std::pair<std::string, std::string> cases[] = {
        {"cmdo1", "cmdo1"},
        {"a/b\\c", "a_b_c"},
        {"tab\there\x7F", "tab_here_"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"end. ", "end__"},
        {"..", "__"},
        {"", "_"},
        {"CON", "_CON"},
        {"nul.old", "_nul.old"},
        {"COM1", "_COM1"},
        {"COM", "COM"},
        {"Console", "Console"},
        {"cara\xC3\xA9", "cara\xC3\xA9"},
        {std::string(300, 'x'), std::string(200, 'x')},
        {std::string(199, 'x') + "\xC3\xA9", std::string(199, 'x')},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(SafeFileNamePart(name), safe) << name;
    }
}

// The stock packs of the game: every texture written, the DXT1 copies
// beside their textures, the groups as subfolders.
TEST(PackageExportAll, RealPackages) {
    const auto root = test::SharedTestData();
    struct Case {
        const char* File;
        std::size_t Bitmaps;
        std::size_t Copies;
        std::size_t Folders;
    };
    const Case cases[] = {{"utx/FractalFX_dxt1.utx", 13, 12, 0}, {"utx/Palettes.utx", 80, 0, 8}};
    for (const Case& c : cases) {
        if (root.empty() || !std::filesystem::exists(root / c.File)) {
            // GTEST_SKIP returns from the whole test, so one missing pack also leaves out the
            // packs after it.
            GTEST_SKIP() << test::MissingSharedData({c.File});
        }
        TempDir dir;
        const CliResult result = ExportAll(root / c.File, dir.Path());
        ASSERT_EQ(result.Code, 0) << result.Out << result.Err;
        std::size_t bitmaps = 0;
        std::size_t copies = 0;
        std::set<std::string> folders;
        for (const std::string& file : FilesBelow(dir.Path())) {
            const std::filesystem::path path = dir / file;
            if (file.ends_with("_dxt1.png")) {
                ++copies;
                // The suffix _dxt1.png has 9 characters; cutting it off gives the name of the
                // texture the copy must lie beside.
                const std::string texture = file.substr(0, file.size() - 9) + ".bmp";
                ASSERT_TRUE(std::filesystem::exists(dir / texture)) << file;
                EXPECT_EQ(LoadImageFile(path).Width(), LoadBmpFile(dir / texture).Width()) << file;
            } else {
                ASSERT_TRUE(file.ends_with(".bmp")) << file;
                ++bitmaps;
                EXPECT_EQ(LoadBmpFile(path).BitsPerPixel(), 8) << file;
            }
            // Only the folder directly holding a file is counted, and the set counts it once
            // however many files it holds.
            if (path.parent_path() != dir.Path()) {
                folders.insert(path.parent_path().string());
            }
        }
        EXPECT_EQ(bitmaps, c.Bitmaps) << c.File;
        EXPECT_EQ(copies, c.Copies) << c.File;
        EXPECT_EQ(folders.size(), c.Folders) << c.File;
        EXPECT_NE(result.Out.find("Wrote " + std::to_string(c.Bitmaps + c.Copies) + " images of " +
                                  std::to_string(c.Bitmaps) + " textures to "),
                  std::string::npos)
            << result.Out;
    }
}

} // namespace
} // namespace pellisca::cli
