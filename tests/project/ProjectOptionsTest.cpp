/*
 * Checks how project options pass between ini text and the options struct, and how a project acts
 * on them, on its sections and on a selected node. The ini tests need no project: they parse text,
 * read options from it, write them and parse the result again. The later tests run on the
 * fixture's home folder and catalog; one that needs a special model adds it to the catalog before
 * loading the project file that names it.
 */
#include "ProjectFixture.h"
#include "project/OptionCommands.h"
#include "project/ProjectOptionsFile.h"
#include "project/TreeView.h"

namespace pellisca {
namespace {

TEST(ProjectOptionsFile, ValuesAndTheirDefaults) {
    // Bad values are not all treated alike. A palette mode of 7 falls back to 0, while a
    // brightness of 150 is clamped to 100 and a saturation of -3 to 0. Text that is no whole
    // number, such as 5.5, gives the default 50, but blanks around 61 are ignored.
    const struct {
        const char* Text;
        int Palettes, Brightness, Saturation;
        bool Mipmap;
    } cases[] = {
        {"", 0, 50, 50, false},
        {"ReducePalettes=2\nBrightness=0\nSaturation=100\nOnlyFirstMipMap=1\n", 2, 0, 100, true},
        {"ReducePalettes=7\nBrightness=150\nSaturation=-3\nOnlyFirstMipMap=yes\n", 0, 100, 0,
         false},
        {"ReducePalettes=x\nBrightness= 61 \nSaturation=5.5\n", 0, 61, 50, false},
    };
    for (const auto& c : cases) {
        // The section is spelled in lower case here and as "General" in the tests below, so its
        // lookup has to ignore case.
        ProjectOptions options =
            ReadProjectOptions(IniFile::Parse(std::string("[general]\n") + c.Text));
        EXPECT_EQ(options.ReducePalettes, c.Palettes) << c.Text;
        EXPECT_EQ(options.Brightness, c.Brightness) << c.Text;
        EXPECT_EQ(options.Saturation, c.Saturation) << c.Text;
        EXPECT_EQ(options.OnlyFirstMipMap, c.Mipmap) << c.Text;
    }
}

TEST(ProjectOptionsFile, RoundTrip) {
    ProjectOptions options;
    options.OnlyFirstMipMap = true;
    options.ReducePalettes = 1;
    options.ClientOptional = true;
    options.ReducedINT = true;
    options.Brightness = 12;
    options.Saturation = 99;
    options.UMODProductName = "My Skins";
    options.UMODURL = "http://x";
    options.UMODDeveloper = "Me";
    options.UMODVersion = "1.0";
    options.UMODBitmap = "umod.bmp";
    options.UMODReadMe = "readme.txt";
    IniFile ini;
    WriteProjectOptions(ini, "abc", options);
    // Reading from the text instead of from ini itself also covers the formatting and parsing of
    // the file.
    ProjectOptions back = ReadProjectOptions(IniFile::Parse(ini.Text()));
    EXPECT_EQ(back.ReducePalettes, 1);
    EXPECT_TRUE(back.OnlyFirstMipMap && back.ClientOptional && back.ReducedINT);
    EXPECT_EQ(back.Brightness, 12);
    EXPECT_EQ(back.Saturation, 99);
    // Joined in a fixed order, so one comparison catches a lost value as well as two swapped ones.
    EXPECT_EQ(back.UMODProductName + back.UMODURL + back.UMODDeveloper + back.UMODVersion +
                  back.UMODBitmap + back.UMODReadMe,
              "My Skinshttp://xMe1.0umod.bmpreadme.txt");
    // The model code is passed beside the options and has no field in them, so it is checked in
    // the ini itself.
    EXPECT_EQ(ini.ReadString("General", "Model"), "abc");
}

TEST(ProjectOptionsFile, PaletteQualityKey) {
    // Old files and unknown words read as Classic.
    const struct {
        const char* Text;
        PaletteQuality Quality;
    } cases[] = {
        {"", PaletteQuality::Classic},
        {"PaletteQuality=Classic\n", PaletteQuality::Classic},
        {"PaletteQuality=Fine\n", PaletteQuality::Fine},
        {"PaletteQuality=fine!\n", PaletteQuality::Classic},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadProjectOptions(IniFile::Parse(std::string("[General]\n") + c.Text)).Quality,
                  c.Quality)
            << c.Text;
    }
    // Fine is written and read back; switching back to Classic removes the
    // key, so a Classic file is the same text as before the key existed.
    ProjectOptions options;
    // The baseline: what a project with default options writes.
    IniFile plain;
    WriteProjectOptions(plain, "abc", options);
    options.Quality = PaletteQuality::Fine;
    IniFile ini;
    WriteProjectOptions(ini, "abc", options);
    EXPECT_EQ(ini.ReadString("General", "PaletteQuality"), "Fine");
    EXPECT_EQ(ReadProjectOptions(IniFile::Parse(ini.Text())).Quality, PaletteQuality::Fine);
    options.Quality = PaletteQuality::Classic;
    // Written into the ini that still holds Fine: merely skipping the key for Classic would leave
    // the old value behind.
    WriteProjectOptions(ini, "abc", options);
    EXPECT_EQ(ReadProjectOptions(IniFile::Parse(ini.Text())).Quality, PaletteQuality::Classic);
    EXPECT_EQ(ini.Text(), plain.Text());
}

TEST(ProjectOptionsFile, MaskColorKey) {
    // Absent or unreadable: magenta.
    const struct {
        // Six hex digits, two each for red, green and blue: 0a1B2c gives 10, 27, 44. Case, a
        // leading # and outer blanks do not matter. Five or eight digits are refused as a whole,
        // not padded or cut.
        const char* Text;
        Rgb Colour;
    } cases[] = {
        {"", {255, 0, 255}},
        {"MaskColor=00FF00\n", {0, 255, 0}},
        {"MaskColor= #0a1B2c \n", {10, 27, 44}},
        {"MaskColor=FF00F\n", {255, 0, 255}},
        {"MaskColor=GG0000\n", {255, 0, 255}},
        {"MaskColor=FF00FF00\n", {255, 0, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadProjectOptions(IniFile::Parse(std::string("[General]\n") + c.Text)).MaskColor,
                  c.Colour)
            << c.Text;
    }
    // Another colour is written and read back; magenta removes the key, so a
    // magenta file is the same text as before the key existed.
    ProjectOptions options;
    IniFile plain;
    WriteProjectOptions(plain, "abc", options);
    // Needed beside the text comparison at the end, which would also pass if both files wrote the
    // magenta key.
    EXPECT_FALSE(plain.FindSection("General")->Find("MaskColor"));
    options.MaskColor = {1, 128, 254};
    IniFile ini;
    WriteProjectOptions(ini, "abc", options);
    // 1 must be written as 01, since a text of five digits would read back as magenta.
    EXPECT_EQ(ini.ReadString("General", "MaskColor"), "0180FE");
    EXPECT_EQ(ReadProjectOptions(IniFile::Parse(ini.Text())).MaskColor, (Rgb{1, 128, 254}));
    options.MaskColor = {255, 0, 255};
    WriteProjectOptions(ini, "abc", options);
    EXPECT_EQ(ini.Text(), plain.Text());
}

// Takes the fixture unchanged. GoogleTest builds a new object for each test, so a model pushed
// into one test's catalog does not reach the next.
class ProjectOptionsTest : public test::ProjectFixture {};

TEST_F(ProjectOptionsTest, PaletteModeWithoutMaskedSectionsIsKept) {
    auto plain = test::MakeTestModel("pln");
    plain->HasMasked = false;
    catalog.push_back(std::move(plain));
    test::ProjectBuilder file;
    file.Model = "pln";
    file.General = {{"ReducePalettes", "1"}};
    file.WriteTo(home / "plnSkinsA.plk");
    auto project = LoadProject(home / "plnSkinsA.plk", catalog, prompt);
    ASSERT_TRUE(project);
    // Loading keeps the mode although the model has no masked sections; it is not reset to 0.
    EXPECT_EQ(project->Options.ReducePalettes, 1);

    ProjectOptions options = project->Options;
    options.Brightness = 10;
    ChangeOptions(*project, options);
    EXPECT_TRUE(project->Modified);
    // Attached only after the brightness change, so the single count below belongs to the palette
    // change alone.
    project->SetRefresh(&refresh);
    options.ReducePalettes = 2;
    ChangeOptions(*project, options);
    EXPECT_EQ(refresh.Textures, 1);
}

TEST_F(ProjectOptionsTest, TexturesFindTheirSectionByNumberWhenPartNamesRepeat) {
    auto twins = test::MakeTestModel("twn");
    twins->Parts[1].Name = "Body"; // sections 1 and 2 are both named "Body"
    catalog.push_back(std::move(twins));
    test::WriteTextureBmp(home / "a.bmp");
    test::ProjectBuilder file;
    file.Model = "twn";
    // The texture is stored for section 2. A search by part name would stop at section 1, the
    // first "Body", which is why section 1 must stay empty below.
    file.Group("redx", "Red").Add("redx", 2, "", "< Default >", "a.bmp");
    file.WriteTo(home / "twnSkinsA.plk");
    auto project = LoadProject(home / "twnSkinsA.plk", catalog, prompt);
    ASSERT_TRUE(project);
    ProjectNode& skin = *project->Root().Children()[0];
    EXPECT_FALSE(skin.FindSection(1)->HasChildren());
    EXPECT_TRUE(skin.FindSection(2)->HasChildren());
    // Saving has to keep the number too: the header holds skin code, section number and caption,
    // here with an empty identifier in the brackets.
    EXPECT_NE(ProjectFileText(*project).find("[redx#2#< Default > ()]"), std::string::npos);
}

TEST_F(ProjectOptionsTest, SelectingNodes) {
    auto project = NewProject(home / "abcSkinsS.plk", "abc", catalog, prompt);
    ASSERT_TRUE(project);
    ProjectNode& skin = project->AddSkin("redx", "Red");
    const struct {
        int Width, Height, Bits;
        bool Painting, Scroll;
    } cases[] = {{4, 4, 24, true, false},
                 {300, 2, 24, true, true},
                 {4, 257, 24, true, true},
                 {4, 4, 8, false, false}};
    // Each round overwrites the same bitmap and adds one more texture to section 4. One long side
    // is enough for scroll bars: 300 by 2 and 4 by 257 both get them. An 8 bit texture loses only
    // the painting tools.
    for (const auto& c : cases) {
        auto path = test::WriteTextureBmp(home / "t.bmp", c.Width, c.Height, 1, c.Bits);
        ProjectNode& node = skin.FindSection(4)->AddTexture(
            CreateTexture("", "< Default >", path, skin.FindSection(4)->Part()));
        SelectionView view = ViewOfSelectedNode(&node);
        EXPECT_EQ(view.Zoom, "1X");
        EXPECT_TRUE(view.TextureTools && view.EditorEnabled);
        EXPECT_EQ(view.PaintingTools, c.Painting) << c.Width << "x" << c.Height;
        EXPECT_EQ(view.ScrollBars, c.Scroll) << c.Width << "x" << c.Height;
        // Compares addresses: the view points at the node's own texture, so it must not be used
        // after that node is gone.
        EXPECT_EQ(view.EditorTexture, &node.Texture());
    }
    SelectionView section = ViewOfSelectedNode(skin.FindSection(1));
    EXPECT_FALSE(section.TextureTools || section.EditorEnabled || section.ScrollBars);
    EXPECT_EQ(section.EditorTexture, nullptr);
    EXPECT_EQ(section.Status, DescribePart(skin.FindSection(1)->Part()));
    EXPECT_EQ(ViewOfSelectedNode(&skin).Status, "");
}

} // namespace
} // namespace pellisca
