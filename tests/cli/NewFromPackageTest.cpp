// new PROJECT.plk --from-package: a compiled skin package back as a project.
#include "cli/CliCapture.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/SkinPackageFiles.h"
#include "fixtures/TempDir.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "platform/ImageLoader.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca::test {
namespace {

// A home folder with the model "Robo": 1 "Body" (teams), 2 "Head" (faces).
class NewFromPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = ModelFileBuilder::SecondLayout("Robo", "Robot");
        // The formats decide how texture names are read. With skin abcd, section 1 gives abcd1
        // and, for team 2, abcd1T_2; section 2 gives abcd2 and, with the face Tin, abcd2Tin.
        model.Part(1, "Body")
            .Key("Team", "Yes")
            .Key("FormatNoTeamNoFace", "%SKIN%%SECTION%")
            .Key("FormatTeamNoFace", "%SKIN%%SECTION%T_%TEAM%");
        model.Part(2, "Head")
            .Key("Face", "Yes")
            .Key("FormatNoTeamNoFace", "%SKIN%%SECTION%")
            .Key("FormatNoTeamFace", "%SKIN%%SECTION%%FACE%");
        model.WritePlain(home / "CustomModels/Robo.plke");
    }

    CliResult Run(std::vector<std::string> args) {
        // As the global options, the two folders stand before the command, so the tests see just
        // the model written above and not one installed on the machine.
        args.insert(args.begin(),
                    {"--home", home.Path().string(), "--game-dir", game.Path().string()});
        return CaptureCli(args);
    }

    std::filesystem::path Package(const std::vector<SkinTexture>& textures,
                                  std::string_view intText = kInt) {
        // The package name begins with Robo, the prefix of the model, which lets the command find
        // the model without --model.
        return WriteSkinPackage(packages, "RoboSkinsMine", textures, intText);
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // The order of a directory listing is not specified. Sorting by character value puts
        // capitals first, so Gibs.bmp comes before abcd1.bmp in the expected lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The first entry names the skin through its texture abcd1, the second names the face Tin
    // through abcd2Tin.
    static constexpr std::string_view kInt =
        "[Public]\r\n"
        "Object=(Name=RoboSkinsMine.abcd1,Class=Texture,Description=\"Shiny Robot\")\r\n"
        "Object=(Name=RoboSkinsMine.abcd2Tin,Class=Texture,Description=\"Tin Man\")\r\n";

    TempDir home;
    TempDir game;
    TempDir packages;
    // Packages are written elsewhere, so what Files finds here was put here by a command or by the
    // test itself.
    TempDir work;
    // Members are initialised in the order of their declaration, so this has to stay below work.
    std::string project = (work / "RoboSkinsAgain.plk").string();
};

TEST_F(NewFromPackageTest, TexturesBecomeImagesAndTheTreeFollowsTheirNames) {
    const auto utx = Package(Textures("abcd1 abcd1T_2 abcd2 abcd2Tin Gibs"));
    const CliResult made = Run({"new", project, "--from-package", utx.string()});
    ASSERT_EQ(made.Code, 0) << made.Err << made.Out;
    // The model whose mesh name (here its prefix) begins the package's name.
    EXPECT_NE(made.Out.find("as a project of Robot (Robo): 4 placed"), std::string::npos)
        << made.Out;
    // Gibs fits none of the name formats. It is reported and left out of the four placed textures,
    // yet its image is still written, as the file list below shows.
    EXPECT_NE(made.Out.find("  Gibs (Gibs.bmp): the name does not begin with"), std::string::npos)
        << made.Out;
    EXPECT_EQ(Files(), (std::vector<std::string>{"Gibs.bmp", "RoboSkinsAgain.plk", "abcd1.bmp",
                                                 "abcd1T_2.bmp", "abcd2.bmp", "abcd2Tin.bmp"}));
    // The image keeps 8 bits per pixel, one palette index each, and is not widened to true colour.
    EXPECT_EQ(LoadImageFile(work / "abcd1.bmp").BitsPerPixel(), 8);

    const CliResult shown = Run({"project", project, "--json"});
    ASSERT_EQ(shown.Code, 0) << shown.Err;
    const auto json = ParseOutput<nlohmann::json>(shown);
    // The four placed names share the start abcd, so they make one skin and not four.
    ASSERT_EQ(json["Skins"].size(), 1u) << shown.Out;
    EXPECT_EQ(json["Skins"][0]["Description"], "Shiny Robot");
    std::vector<std::string> names;
    for (const auto& section : json["Skins"][0]["Sections"]) {
        for (const auto& texture : section["Textures"]) {
            names.push_back(texture["PackageName"].get<std::string>() + " " +
                            texture["Description"].get<std::string>());
        }
    }
    // The team number 2 shows as Green Team, and the face carries its description from the .int.
    // The package name is expected as abcd2tin in small letters, although the image file is
    // abcd2Tin.bmp.
    EXPECT_EQ(names,
              (std::vector<std::string>{"abcd1 < Default >", "abcd1T_2 <Green Team>",
                                        "abcd2 < Default >", "abcd2tin < Default >Tin Man"}));
    // One mip in the package: one in the project.
    EXPECT_EQ(json["General"]["OnlyFirstMipMap"], "1") << shown.Out;
}

TEST_F(NewFromPackageTest, TheIntComesFromTheGameFolderWhenNoneIsBeside) {
    const auto utx = Package(Textures("abcd1"), {});
    // The file has to bear the name of the package, since that is what it is looked up by in
    // System.
    game.Write("System/RoboSkinsMine.int", std::string(kInt));
    const CliResult made = Run({"new", project, "--from-package", utx.string()});
    ASSERT_EQ(made.Code, 0) << made.Err;
    // The path is joined piece by piece so that its separators are those of the platform, as in
    // the printed text.
    EXPECT_NE(made.Out.find("names from " + (game / "System" / "RoboSkinsMine.int").string()),
              std::string::npos)
        << made.Out;
    EXPECT_NE(made.Out.find("skin Shiny Robot (abcd)"), std::string::npos) << made.Out;
}

// Refusals come before anything is written.
TEST_F(NewFromPackageTest, RefusalsWriteNothing) {
    // The textures are complete apart from this mark, so the refusal is due to the missing mips
    // and not to the names.
    std::vector<SkinTexture> stripped = Textures("abcd1 abcd2");
    for (SkinTexture& texture : stripped) {
        texture.Stripped = true;
    }
    struct Case {
        std::string Name;
        std::filesystem::path Utx;
        std::vector<std::string> Extra;
        // A part of the error output, not the whole of it.
        std::string Error;
    };
    // The packages are written while this list is built, into their own folder, so the work folder
    // is still empty when the loop starts. CommandoSkinsX begins with no installed model and gets
    // Robo offered; the third package would fit Robo, but --model asks for another.
    const std::vector<Case> cases = {
        {"stripped",
         WriteSkinPackage(packages, "RoboSkinsBare", stripped, {}),
         {},
         "with the mips stripped"},
        {"no model",
         WriteSkinPackage(packages, "CommandoSkinsX", Textures("abcd1"), {}),
         {},
         "these could serve:\n  Robo (Robot, mesh Robo)"},
        {"model not installed",
         Package(Textures("abcd1")),
         {"--model", "Nope"},
         "The model 'Nope' is not installed."},
        {"not a package", packages.Write("Broken.utx", "not a package"), {}, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = {"new", project, "--from-package", c.Utx.string()};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const CliResult result = Run(args);
        EXPECT_EQ(result.Code, 1) << result.Out;
        EXPECT_NE(result.Err.find(c.Error), std::string::npos) << result.Err;
        // Checked after each case, because all of them aim at the same project path and a file
        // left by one would blur the next.
        EXPECT_TRUE(Files().empty());
    }
}

// An image file that exists is replaced only when the person agrees.
TEST_F(NewFromPackageTest, ImagesThatExistAreKeptUnlessReplacingIsAgreed) {
    const auto utx = Package(Textures("abcd1 abcd2"));
    // Plain text under the name of an image: it can be recognised unchanged later, and it could
    // not be loaded as a picture.
    work.Write("abcd2.bmp", "my own painting");
    const CliResult declined = Run({"new", project, "--from-package", utx.string()});
    EXPECT_EQ(declined.Code, 1);
    EXPECT_NE(declined.Err.find("1 image file of RoboSkinsMine already exist"), std::string::npos)
        << declined.Err;
    EXPECT_EQ(ReadText(work / "abcd2.bmp"), "my own painting");
    // Refusing covers the whole command: abcd1.bmp was in nobody's way, but neither it nor the
    // project is written.
    EXPECT_EQ(Files(), std::vector<std::string>{"abcd2.bmp"});

    ASSERT_EQ(Run({"new", project, "--from-package", utx.string(), "--yes"}).Code, 0);
    // A width of 4 can be read only if the text was replaced by the image of the texture.
    EXPECT_EQ(LoadImageFile(work / "abcd2.bmp").Width(), 4);
}

// The first mip sizes of a package's texture: its P8 chain and its DXT1 copy.
std::pair<int, int> FirstMipWidths(const std::filesystem::path& utx, const std::string& name) {
    TUTPackage package;
    package.FollowImports = false;
    package.LoadFromFile(utx);
    package.OpenStream();
    // Stays {0, 0} when no texture of that name is found, which fails the comparisons of the
    // callers.
    std::pair<int, int> widths{0, 0};
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTExportTableObjectData& row = *package.GetExport(i);
        // The cast gives null for exports that are not textures, so an object of another class
        // with the same name is passed over.
        auto* texture = dynamic_cast<TUTObjectClassTexture*>(&row.GetObject());
        if (texture != nullptr && row.GetObjectName() == name) {
            // The guard lives to the end of this block, so both mip lists are read while it is
            // held.
            ObjectReadGuard guard(*texture);
            widths.first = texture->GetMips().front().Width;
            // A texture without a DXT1 copy reports 0, as front() must not be called on an empty
            // list.
            widths.second =
                texture->GetCompMips().empty() ? 0 : texture->GetCompMips().front().Width;
        }
    }
    package.CloseStream();
    return widths;
}

// A package's DXT1 copy, larger than its 256-colour texture, stays the
// source of the copy the project compiles again.
TEST_F(NewFromPackageTest, ACompressedCopyStaysTheHighResolutionSource) {
    auto model = ModelFileBuilder::SecondLayout("Hires", "Sharp");
    // The section is 16x16 while the picture imported below is 64x64. The gap between the two
    // sizes is what tells the two copies apart in this test.
    model.Part(1, "Body", "16x16").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.WritePlain(home / "CustomModels/Hires.plke");
    // The first project and its package stay out of the work folder, so the files found there
    // later come from the second project.
    const std::filesystem::path first = packages / "HiresSkinsSharp.plk";
    ASSERT_EQ(Run({"new", first.string(), "--model", "Hires"}).Code, 0);
    ASSERT_EQ(
        Run({"import", first.string(), WriteTextureBmp(packages / "abcd1.bmp", 64, 64).string()})
            .Code,
        0);
    // The project is an INI file, so the setting is written into it directly. This has to happen
    // before the compile, which reads it to decide on the DXT1 copy.
    IniFile ini = IniFile::Load(first);
    ini.WriteString("General", "HighResolution", "DXT1");
    ini.Save(first);
    ASSERT_EQ(Run({"compile", first.string(), "--yes"}).Code, 0);
    // Confirms the starting point: the 256-colour texture was brought down to 16, and the DXT1
    // copy kept the 64 of the picture.
    ASSERT_EQ(FirstMipWidths(packages / "HiresSkinsSharp.utx", "abcd1"), std::make_pair(16, 64));

    const std::string again = (work / "HiresSkinsAgain.plk").string();
    const CliResult made =
        Run({"new", again, "--from-package", (packages / "HiresSkinsSharp.utx").string()});
    ASSERT_EQ(made.Code, 0) << made.Err << made.Out;
    // The DXT1 copy becomes an image of its own, marked by _dxt1 in its name, beside the one of
    // the 256-colour texture.
    EXPECT_EQ(LoadImageFile(work / "abcd1_dxt1.png").Width(), 64);
    const auto json = ParseOutput<nlohmann::json>(Run({"project", again, "--json"}));
    EXPECT_EQ(json["General"]["HighResolution"], "DXT1") << json.dump();
    // The texture points to that image by its full path, which is what the next compile takes the
    // large copy from.
    EXPECT_EQ(json["Skins"][0]["Sections"][0]["Textures"][0]["HighResolution"],
              (work / "abcd1_dxt1.png").string());
    ASSERT_EQ(Run({"compile", again, "--yes"}).Code, 0);
    // The same pair as before the round trip. Had the DXT1 copy been made from the 16 wide
    // texture, the detail of the 64 wide one would be lost.
    EXPECT_EQ(FirstMipWidths(work / "HiresSkinsAgain.utx", "abcd1"), std::make_pair(16, 64));
}

} // namespace
} // namespace pellisca::test
