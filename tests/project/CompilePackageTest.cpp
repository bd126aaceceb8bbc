// The compile's walk read back with the package reader: groups, palettes by
// mode, texture names, bodies, the definition lines and the name clash stop.

#include "project/CompilePackage.h"

#include "CompileTestProject.h"
#include "fixtures/ParamNames.h"
#include "imaging/MipMaps.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "project/TextureNaming.h"
#include "writers/UtxTestPackage.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using Lines = std::vector<std::string>;

// Cuts text at each CR LF and drops the separators. A last piece without one gets a visible
// marker, so "a\r\nb" gives "a" and "b<no CR LF>" and cannot equal a properly ended list. Text
// that ends in CR LF yields no empty last line, empty text yields no lines, and a lone LF stays
// inside its line.
Lines SplitCrlf(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Decodes the property's bytes as one index, starting at the first byte. ReadIndexAt moves the
// position it is given, which is why a throwaway variable is passed.
std::int32_t IndexValue(const TWalkedProperty& property) {
    std::size_t at = 0;
    return ReadIndexAt(property.Value, at);
}

class CompilePackageTest : public CompileFixture {
protected:
    // Fixed random values make the output repeatable: 1000 and 2000 are the two InternalTime
    // values that the texture body test reads back.
    TCompiledPackage Build(const Project& project) {
        return BuildCompiledPackage(project, prompt, FixedRandom(0x20, 1000, 2000));
    }

    // The texture node of every texture export, by package name.
    std::map<std::string, const ProjectNode*> NodesByName(const Project& project) {
        // The nodes stay owned by the project, so it must outlive this map. Should two textures
        // share a name, the later one would replace the earlier.
        std::map<std::string, const ProjectNode*> nodes;
        for (const auto& named : NameTextures(project)) {
            nodes[named.Name] = named.Node;
        }
        return nodes;
    }
};

// One palette mode and the full list of exports it must give, in file order, written as class,
// group and name.
struct PaletteModeCase {
    int Mode;
    Lines Outline;
};

class CompilePaletteModes : public CompilePackageTest,
                            public ::testing::WithParamInterface<PaletteModeCase> {};

// Compares the export list as a whole, then follows each texture's references into the raw bytes.
// The outline shows which palettes are shared; the loop shows that each texture ends up with the
// right colours.
TEST_P(CompilePaletteModes, GroupsPalettesAndTexturesInTreeOrder) {
    const auto project = Load(SmallProject(), GetParam().Mode);
    const TCompiledPackage compiled = Build(*project);
    EXPECT_EQ(compiled.PackageName, "abcSkinsPack");
    const ReadBackPackage read(compiled.PackageBytes);
    EXPECT_EQ(read.Outline(), GetParam().Outline);

    // Every texture refers to a palette export of its own group whose body
    // is the palette the texture's mipmaps were mapped onto.
    const auto nodes = NodesByName(*project);
    // Counted so that the loop cannot pass by finding no textures at all; the small project has
    // six.
    int textures = 0;
    for (const auto& row : read.Package->Exports()) {
        if (row.GetClassName() != "Texture") {
            continue;
        }
        ++textures;
        const ProjectNode* node = nodes.at(row.GetObjectName());
        // The expected name is worked out again from the skin code, section number and identifier
        // of the source node, so the export name is checked against the naming rule and not just
        // against the map key.
        EXPECT_EQ(row.GetObjectName(),
                  GetTextureName(project->Model(), node->Skin()->SkinCode(),
                                 std::to_string(node->Section()->SectionNumber()),
                                 node->Texture().Identifier));
        const TWalkedTexture body = WalkTexture(*read.Package, read.Bytes, row);
        const TWalkedProperty* palette = body.Find("Palette");
        ASSERT_NE(palette, nullptr) << row.GetObjectName();
        EXPECT_EQ(palette->Info, 0x05);
        const std::int32_t ref = IndexValue(*palette);
        // References to exports count from 1, so reference 1 is Exports()[0]. Zero or a negative
        // value would not be an export, and the subscript below would leave the list, hence an
        // ASSERT here.
        ASSERT_GT(ref, 0);
        const auto& paletteRow = read.Package->Exports()[static_cast<std::size_t>(ref - 1)];
        EXPECT_EQ(paletteRow.GetClassName(), "Palette");
        // The texture's PackageRef counts from 1 in the same way and leads to the Package export
        // that stands for its group, named after the skin code.
        const auto& group = read.Package->Exports()[static_cast<std::size_t>(row.PackageRef - 1)];
        EXPECT_EQ(group.GetObjectName(), node->Skin()->SkinCode());
        const Palette& expected = *node->Texture().Palette;
        // Walks the palette body by hand: the name index "None" ends an empty property list, then
        // comes the entry count, then four bytes for each entry. Each ReadIndexAt call moves the
        // position past what it read, so these reads must stay in this order for the loop to start
        // on entry 0.
        std::size_t at = static_cast<std::size_t>(paletteRow.SerialOffset);
        EXPECT_EQ(read.Package->NameAt(ReadIndexAt(read.Bytes, at)), "None");
        ASSERT_EQ(ReadIndexAt(read.Bytes, at), 256);
        for (std::size_t i = 0; i < 256; ++i, at += 4) {
            const PaletteEntry& entry = expected[i];
            // The fourth byte has to be 0xFF in the file whatever the entry holds in memory. The
            // key entry of a masked true-colour texture, for one, has 0 there.
            ASSERT_EQ((std::vector<std::uint8_t>(read.Bytes.begin() + static_cast<long>(at),
                                                 read.Bytes.begin() + static_cast<long>(at) + 4)),
                      (std::vector<std::uint8_t>{entry.R, entry.G, entry.B, 0xFF}))
                << row.GetObjectName() << " entry " << i;
        }
    }
    EXPECT_EQ(textures, 6);
}

// The same six textures and two groups under each mode. Mode 0 writes a palette for each texture,
// 14 exports in all. Mode 1 shares one palette within a group, and with the masked wxyz4's own
// that makes 11. Mode 2 shares one across the groups, which makes 10. A palette stands directly
// before the first texture that uses it, so Palette_All sits in abcd and wxyz2 follows its group
// with no palette between.
INSTANTIATE_TEST_SUITE_P(
    Modes, CompilePaletteModes,
    ::testing::Values(
        PaletteModeCase{0,
                        {"Package abcd", "Palette abcd.Palette1", "Texture abcd.abcd1",
                         "Palette abcd.Palette2", "Texture abcd.abcd1T_0", "Palette abcd.Palette3",
                         "Texture abcd.abcd3john", "Palette abcd.Palette4",
                         "Texture abcd.abcd2T_1john", "Package wxyz", "Palette wxyz.Palette5",
                         "Texture wxyz.wxyz2", "Palette wxyz.Palette6", "Texture wxyz.wxyz4"}},
        // The masked paletted texture keeps its own palette in modes 1 and 2.
        PaletteModeCase{1,
                        {"Package abcd", "Palette abcd.Palette_abcd", "Texture abcd.abcd1",
                         "Texture abcd.abcd1T_0", "Texture abcd.abcd3john",
                         "Texture abcd.abcd2T_1john", "Package wxyz", "Palette wxyz.Palette_wxyz",
                         "Texture wxyz.wxyz2", "Palette wxyz.Palette_wxyz4", "Texture wxyz.wxyz4"}},
        PaletteModeCase{2,
                        {"Package abcd", "Palette abcd.Palette_All", "Texture abcd.abcd1",
                         "Texture abcd.abcd1T_0", "Texture abcd.abcd3john",
                         "Texture abcd.abcd2T_1john", "Package wxyz", "Texture wxyz.wxyz2",
                         "Palette wxyz.Palette_wxyz4", "Texture wxyz.wxyz4"}}),
    [](const auto& param) { return "Mode" + std::to_string(param.param.Mode); });

// The shared palette is written once, under the first group that needs it. The other two groups
// hold a texture and no palette, and without masked textures no extra palette appears.
TEST_F(CompilePackageTest, ModeTwoWithoutMaskedTexturesHasOnePaletteForThreeSkins) {
    ProjectBuilder builder;
    builder.Group("aaaa", "A").Group("bbbb", "B").Group("cccc", "C");
    for (const char* code : {"aaaa", "bbbb", "cccc"}) {
        builder.Add(code, 1, "", "< Default >", Image(std::string(code) + ".bmp", 8, code[0]));
    }
    const auto project = Load(builder, 2);
    const ReadBackPackage read(Build(*project).PackageBytes);
    EXPECT_EQ(read.Outline(),
              (Lines{"Package aaaa", "Palette aaaa.Palette_All", "Texture aaaa.aaaa1",
                     "Package bbbb", "Texture bbbb.bbbb1", "Package cccc", "Texture cccc.cccc1"}));
}

TEST_F(CompilePackageTest, TextureBodiesCarrySizesMipsAndTheMaskedIndices) {
    const auto project = Load(SmallProject());
    const ReadBackPackage read(Build(*project).PackageBytes);

    // abcd1 is 16 pixels wide, so its levels run 16, 8, 4, 2, 1: five in all, ending at one pixel.
    const TWalkedTexture body = WalkTexture(*read.Package, read.Bytes, read.Export("abcd1"));
    ASSERT_NE(body.Find("LODSet"), nullptr);
    EXPECT_EQ(body.Find("LODSet")->Value, std::vector<std::uint8_t>{2});
    EXPECT_EQ(Int32At(body.Find("USize")->Value, 0), 16);
    // InternalTime is an array property; the second argument of Find picks the element.
    EXPECT_EQ(Int32At(body.Find("InternalTime", 0)->Value, 0), 1000);
    EXPECT_EQ(Int32At(body.Find("InternalTime", 1)->Value, 0), 2000);
    ASSERT_EQ(body.Mips.size(), 5u);
    EXPECT_EQ(body.Mips.back().USize, 1);

    // The masked texture's first level is its processed copy, index for
    // index, so every masked pixel stays on entry 0.
    const ProjectNode* masked = NodesByName(*project).at("wxyz4");
    const Bitmap& processed = *masked->Texture().Processed;
    ASSERT_EQ(processed.BitsPerPixel(), 8);
    const TWalkedTexture maskedBody = WalkTexture(*read.Package, read.Bytes, read.Export("wxyz4"));
    // Eight pixels wide, so four levels: 8, 4, 2, 1.
    ASSERT_EQ(maskedBody.Mips.size(), 4u);
    EXPECT_EQ(maskedBody.Mips.front().Pixels, processed.Pixels());
}

// A true-colour image in the masked section: in the package, index 0 on its
// key pixels and nowhere else in every level, though colours one step from
// the key surround them.
TEST_F(CompilePackageTest, TrueColourMaskedTextureHasIndexZeroOnItsKeyPixelsOnly) {
    // With i = y * 8 + x, the term i + i / 8 equals 9y + x, and modulo 4 that is (x + y) % 4. The
    // colours therefore run in diagonals, and a key pixel always has near-key neighbours beside
    // it. Palette building that merged close colours would turn some of those into holes.
    Bitmap image(8, 8, 24);
    const std::uint8_t colours[4][3] = {{255, 0, 255}, {254, 0, 255}, {255, 0, 254}, {0, 0, 0}};
    for (std::size_t i = 0; i < 64; ++i) {
        // A row is 8 * 3 = 24 bytes, already a multiple of four, so i * 3 finds pixel i even where
        // rows are padded to four bytes.
        std::copy(colours[(i + i / 8) % 4], colours[(i + i / 8) % 4] + 3,
                  image.Pixels().data() + i * 3);
    }
    std::filesystem::create_directories(home / "tex");
    SaveBmpFile(home / "tex/abcd4.bmp", image, BmpFormat::Rgb24);
    ProjectBuilder builder = SmallProject();
    builder.Add("abcd", 4, "", "< Default >", "tex/abcd4.bmp");
    const auto project = Load(builder);
    const ReadBackPackage read(Build(*project).PackageBytes);

    const TObjetoTextura& texture = NodesByName(*project).at("abcd4")->Texture();
    ASSERT_TRUE(texture.Palette);
    // The key colour has to own entry 0, since the checks below treat index 0 as the hole.
    EXPECT_EQ((*texture.Palette)[0], (PaletteEntry{255, 0, 255, 0}));
    const TWalkedTexture body = WalkTexture(*read.Package, read.Bytes, read.Export("abcd4"));
    ASSERT_FALSE(body.Mips.empty());
    // Every level: the smaller ones point-sample the first, and a colour one
    // step from the key does not become a hole there either.
    ASSERT_EQ(body.Mips.size(), 4u);
    for (std::size_t level = 0; level < body.Mips.size(); ++level) {
        const std::size_t side = 8 >> level;
        const std::vector<std::uint8_t>& indices = body.Mips[level].Pixels;
        ASSERT_EQ(indices.size(), side * side) << level;
        for (std::size_t y = 0; y < side; ++y) {
            for (std::size_t x = 0; x < side; ++x) {
                // Maps a pixel of a smaller level back to the first-level pixel it was sampled
                // from. At level 1, x = 1 and y = 1 give i = 2 * 8 + 2 = 18, and (18 + 2) % 4 is
                // 0, so index 0 is expected; x = 1 and y = 2 give i = 34, and (34 + 4) % 4 is 2,
                // so it is not. From level 2 on, both coordinates are multiples of four and every
                // pixel is a key pixel.
                const std::size_t i = (y << level) * 8 + (x << level);
                EXPECT_EQ(indices[y * side + x] == 0, (i + i / 8) % 4 == 0)
                    << level << " " << x << "," << y;
            }
        }
    }
}

// The package library's texture reader takes every compiled texture with
// its whole mip chain and the palette it names.
TEST_F(CompilePackageTest, TexturesReadBackThroughTheTextureReader) {
    // Where the other tests walk the bytes themselves, this one lets the library parse each body,
    // so the writer is held to what that reader accepts.
    const auto project = Load(SmallProject());
    ReadBackPackage read(Build(*project).PackageBytes);
    const auto nodes = NodesByName(*project);
    int textures = 0;
    for (int i = 0; i < read.Package->ExportCount(); ++i) {
        TUTObject& object = read.Package->GetExport(i)->GetObject();
        // Null for the group and palette exports, which are skipped.
        auto* texture = dynamic_cast<TUTObjectClassTexture*>(&object);
        if (texture == nullptr) {
            continue;
        }
        ++textures;
        const std::string name = read.Package->GetExport(i)->GetObjectName();
        const TObjetoTextura& source = nodes.at(name)->Texture();
        ASSERT_NO_THROW(object.ReadObject(true)) << name;
        // Nothing may be left over: unread bytes would mean that the stored size and the content
        // disagree, even if the parse itself did not throw.
        EXPECT_EQ(object.GetUnreadBytes(), 0) << name;
        const auto& mips = texture->GetMips();
        const int side = source.Processed->Width();
        // A side of 16 gives FloorLog2 4 and so five levels; a side of 8 gives four. The ASSERT
        // also keeps front() and back() off an empty list.
        ASSERT_EQ(mips.size(), static_cast<std::size_t>(FloorLog2(side) + 1)) << name;
        EXPECT_EQ(mips.front().Width, side);
        EXPECT_EQ(mips.back().Width, 1);
        ASSERT_TRUE(mips.front().Palette.has_value()) << name;
        for (std::size_t e = 0; e < 256; ++e) {
            const PaletteEntry& want = (*source.Palette)[e];
            const PaletteEntry& got = (*mips.front().Palette)[e];
            // Red, green and blue are compared one by one because the fourth byte may differ: it
            // is always written as 0xFF.
            ASSERT_TRUE(want.R == got.R && want.G == got.G && want.B == got.B)
                << name << " entry " << e;
        }
        // Released after the last look at the texture's mips and palette.
        object.ReleaseObject();
    }
    EXPECT_EQ(textures, 6);
}

TEST_F(CompilePackageTest, OptionsAndSectionFlagsReachTheBodies) {
    // Section flags are set before Load, while the project options below are set on the loaded
    // project. Build has to honour both.
    Section(1).Flags |= SectionFlag::LODSetWorld;
    auto project = Load(SmallProject());
    project->Options.OnlyFirstMipMap = true;
    project->Options.ClientOptional = true;
    const ReadBackPackage read(Build(*project).PackageBytes);
    // Two options give these two bits: ClientOptional is on and NotAllowDownload is still off.
    // Flipping both further down brings the flags to 0.
    EXPECT_EQ(read.Package->GetPackageFlags(), 0x3u);
    EXPECT_EQ(WalkTexture(*read.Package, read.Bytes, read.Export("abcd1")).Find("LODSet"), nullptr);
    for (const char* name : {"abcd1", "abcd3john", "wxyz4"}) {
        const TWalkedTexture body = WalkTexture(*read.Package, read.Bytes, read.Export(name));
        EXPECT_EQ(body.Mips.size(), 1u) << name;
        // Of the three textures only abcd1 lies in section 1, whose LODSetWorld flag leaves the
        // property out. The other two must still have it, which shows that the flag does not
        // spread to other sections.
        EXPECT_EQ(body.Find("LODSet") == nullptr, std::string(name) == "abcd1") << name;
    }
    project->Options.NotAllowDownload = true;
    project->Options.ClientOptional = false;
    // The same loaded project is compiled a second time, so the options have to be read at each
    // build and not once at load.
    EXPECT_EQ(ReadBackPackage(Build(*project).PackageBytes).Package->GetPackageFlags(), 0u);
}

// What becomes of 16-pixel images in a section that asks for 32x32: either they are resampled, or
// they keep their size and the mismatch is reported.
struct SizeRuleCase {
    const char* Name;
    bool CannotResample;
    int WrittenSize;
    std::size_t Mips;
    bool Reported;
};

class CompileSizeRule : public CompilePackageTest,
                        public ::testing::WithParamInterface<SizeRuleCase> {};

TEST_P(CompileSizeRule, SectionSizeResamplesOrReports) {
    // Changed before Load, so that the project is loaded under the new section size.
    Section(1).Width = 32;
    Section(1).Height = 32;
    if (GetParam().CannotResample) {
        Section(1).Flags |= SectionFlag::CannotResample;
    }
    const auto project = Load(SmallProject());
    // Drops whatever loading logged, so the counts below cover the build alone.
    prompt.Log.clear();
    const ReadBackPackage read(Build(*project).PackageBytes);
    for (const char* name : {"abcd1", "abcd1T_0"}) {
        const TWalkedTexture body = WalkTexture(*read.Package, read.Bytes, read.Export(name));
        EXPECT_EQ(Int32At(body.Find("USize")->Value, 0), GetParam().WrittenSize);
        EXPECT_EQ(body.Mips.size(), GetParam().Mips);
    }
    if (GetParam().Reported) {
        // An ASSERT, because the entry is subscripted next. The two are abcd1 and abcd1T_0, the
        // textures of section 1.
        ASSERT_EQ(prompt.Log.size(), 2u); // once per texture of the section
        EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
        EXPECT_NE(prompt.Log[0].Text.find("section \"Body\" does not have the right size (32x32)"),
                  std::string::npos);
    } else {
        EXPECT_TRUE(prompt.Log.empty());
    }
}

// Resampled to 32 pixels the chain has six levels, 32 down to 1; left at 16 it has five.
INSTANTIATE_TEST_SUITE_P(Sections, CompileSizeRule,
                         ::testing::Values(SizeRuleCase{"Resampled", false, 32, 6, false},
                                           SizeRuleCase{"NotResizable", true, 16, 5, true}),
                         [](const auto& param) { return std::string(param.param.Name); });

// Model changes the model before the project is loaded, Options changes the loaded project before
// the build. Either may be nullptr, which makes an empty function that the test skips.
struct IntCase {
    const char* Name;
    std::function<void(CompileFixture&)> Model;
    std::function<void(Project&)> Options;
    Lines Expected;
};

class CompileIntLines : public CompilePackageTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(CompileIntLines, DefinitionFileLines) {
    if (GetParam().Model) {
        GetParam().Model(*this);
    }
    auto project = Load(SmallProject());
    if (GetParam().Options) {
        GetParam().Options(*project);
    }
    // The lines are compared as one list, so a missing, extra or reordered line fails, as does a
    // last line without its CR LF.
    EXPECT_EQ(SplitCrlf(Build(*project).DefinitionText), GetParam().Expected);
}

// Start of each object line, with the package name that qualifies the texture. It is a std::string
// so that + can join it to a literal.
const std::string Pack = "Object=(Name=abcSkinsPack.";

// Full lists all six textures and describes three: abcd1 and wxyz2 with their skin's description,
// abcd3john with its face name. ReducedINT and an AMS model both cut the list to those three
// described lines.
INSTANTIATE_TEST_SUITE_P(
    Rules, CompileIntLines,
    ::testing::Values(IntCase{"Full",
                              nullptr,
                              nullptr,
                              {"[Public]", Pack + "abcd1,Class=Texture,Description=\"Blue Steel\")",
                               Pack + "abcd1T_0,Class=Texture)",
                               Pack + "abcd3john,Class=Texture,Description=\"John\")",
                               Pack + "abcd2T_1john,Class=Texture)",
                               Pack + "wxyz2,Class=Texture,Description=\"Red Rock\")",
                               Pack + "wxyz4,Class=Texture)"}},
                      IntCase{"Reduced",
                              nullptr,
                              [](Project& p) { p.Options.ReducedINT = true; },
                              {"[Public]", Pack + "abcd1,Class=Texture,Description=\"Blue Steel\")",
                               Pack + "abcd3john,Class=Texture,Description=\"John\")",
                               Pack + "wxyz2,Class=Texture,Description=\"Red Rock\")"}},
                      IntCase{"AmsModel",
                              [](CompileFixture& f) { f.Model().AMS = true; },
                              nullptr,
                              {"[Public]", Pack + "abcd1,Class=Texture,Description=\"Blue Steel\")",
                               Pack + "abcd3john,Class=Texture,Description=\"John\")",
                               Pack + "wxyz2,Class=Texture,Description=\"Red Rock\")"}},
                      // A NoINT section still uses up its descriptions and the first-texture turn.
                      IntCase{"NoIntSections",
                              [](CompileFixture& f) {
                                  // All four abcd lines go with these two flags. abcd2T_1john is
                                  // one of them, so the digit in a texture's name need not be its
                                  // section number.
                                  f.Section(1).Flags |= SectionFlag::NoINT;
                                  f.Section(3).Flags |= SectionFlag::NoINT;
                              },
                              nullptr,
                              {"[Public]", Pack + "wxyz2,Class=Texture,Description=\"Red Rock\")",
                               Pack + "wxyz4,Class=Texture)"}}),
    [](const auto& param) { return std::string(param.param.Name); });

// The description is itself enclosed in double quotes in the definition line, so one inside it
// would end the value early. Inner double quotes therefore become single ones.
TEST_F(CompilePackageTest, SkinDescriptionWithQuotesStaysReadable) {
    ProjectBuilder builder;
    builder.Group("abcd", "The \"Best\" Skin");
    builder.Add("abcd", 1, "", "< Default >", Image("a.bmp", 8));
    const auto project = Load(builder);
    EXPECT_EQ(SplitCrlf(Build(*project).DefinitionText),
              (Lines{"[Public]", Pack + "abcd1,Class=Texture,Description=\"The 'Best' Skin\")"}));
}

// Every byte but the GUID and the two InternalTime values of each texture.
TEST_F(CompilePackageTest, TwoCompilesDifferOnlyInGuidAndInternalTime) {
    const auto project = Load(SmallProject());
    // Built without the FixedRandom of Build, so that each compile draws its own random values.
    const auto first = BuildCompiledPackage(*project, prompt);
    const auto second = BuildCompiledPackage(*project, prompt);
    EXPECT_EQ(first.DefinitionText, second.DefinitionText);
    // The loop below indexes both packages by the first one's size, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(first.PackageBytes.size(), second.PackageBytes.size());

    // One flag for each byte, set where a difference is allowed. The positions come from the first
    // package alone; if the second were laid out differently, its shifted bytes would show up as
    // differences outside these ranges.
    std::vector<bool> mayDiffer(first.PackageBytes.size(), false);
    // The 16 bytes of the GUID, positions 36 to 51.
    for (std::size_t i = 36; i < 52; ++i) {
        mayDiffer[i] = true;
    }
    const ReadBackPackage read(first.PackageBytes);
    for (const auto& row : read.Package->Exports()) {
        if (row.GetClassName() == "Texture") {
            const TWalkedTexture body = WalkTexture(*read.Package, read.Bytes, row);
            for (int index : {0, 1}) {
                // ValueStart is a position in the whole file, so it can index the flags directly.
                // Each InternalTime value takes four bytes.
                const std::size_t at = body.Find("InternalTime", index)->ValueStart;
                for (std::size_t i = at; i < at + 4; ++i) {
                    mayDiffer[i] = true;
                }
            }
        }
    }
    int differing = 0;
    for (std::size_t i = 0; i < first.PackageBytes.size(); ++i) {
        if (first.PackageBytes[i] != second.PackageBytes[i]) {
            ++differing;
            EXPECT_TRUE(mayDiffer[i]) << "byte " << i;
        }
    }
    // Without this the test would also pass if both compiles wrote the same GUID and times.
    EXPECT_GT(differing, 0);
}

// First and Second are the tree paths the message must give for the two textures: skin description
// and code, section, variant name, then the identifier in brackets.
struct ClashCase {
    const char* Name;
    std::function<void(CompileFixture&, ProjectBuilder&)> Setup;
    std::string Clash; // the name both textures get
    std::string First, Second;
};

class CompileNameClash : public CompilePackageTest,
                         public ::testing::WithParamInterface<ClashCase> {};

TEST_P(CompileNameClash, StopsNamingBothTextures) {
    ProjectBuilder builder;
    GetParam().Setup(*this, builder);
    const auto project = Load(builder);
    try {
        Build(*project);
        FAIL() << "no clash reported";
    } catch (const PelliscaError& e) {
        const std::string text = e.what();
        // Searched for with its quotes, so that a longer name does not count: "abcd" in quotes is
        // not found in "abcd1" in quotes.
        EXPECT_NE(text.find("\"" + GetParam().Clash + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().First), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().Second), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clashes, CompileNameClash,
    ::testing::Values(
        // Two sections whose formats give the same name.
        ClashCase{"SectionFormats",
                  [](CompileFixture& f, ProjectBuilder& b) {
                      // The format leaves out the section number, so sections 1 and 2 both come
                      // out as plain abcd.
                      f.Section(1).FormatNoTeamNoFace = "%SKIN%";
                      f.Section(2).FormatNoTeamNoFace = "%SKIN%";
                      b.Group("abcd", "Steel")
                          .Add("abcd", 1, "", "< Default >", f.Image("a.bmp", 8))
                          .Add("abcd", 2, "", "< Default >", f.Image("b.bmp", 8));
                  },
                  "abcd", "Steel (abcd).Body.< Default > ()", "Steel (abcd).Legs.< Default > ()"},
        // A face and a team face that the formats cannot tell apart.
        ClashCase{"SameVariantName",
                  [](CompileFixture& f, ProjectBuilder& b) {
                      // The format has no team part, so t_2john becomes abcd + 3 + john, the same
                      // abcd3john that the face without a team gets.
                      f.Section(3).FormatTeamFace = "%SKIN%%SECTION%%FACE%";
                      b.Group("abcd", "Steel")
                          .Add("abcd", 3, "john", "< Default >John", f.Image("a.bmp", 8))
                          .Add("abcd", 3, "t_2john", "<Green Team>John", f.Image("b.bmp", 8));
                  },
                  "abcd3john", "Steel (abcd).Head.< Default >John (john)",
                  "Steel (abcd).Head.<Green Team>John (t_2john)"}),
    [](const auto& param) { return std::string(param.param.Name); });

// Textures added to the loaded project: the same variant twice in one
// section, and a second skin whose code differs only in letter case.
TEST_F(CompilePackageTest, ClashesInsideTheTreeAreStopped) {
    struct Case {
        const char* SkinCode;
        const char* Clash;
        const char* Second;
    };
    // Names are compared without regard to letter case: ABCD1 clashes with abcd1, and the message
    // quotes the spelling of the later texture. In the first case both textures have the same
    // path, so Second repeats the text searched for before it.
    for (const Case& c : {Case{"abcd", "\"abcd1\"", "Blue Steel (abcd).Body.< Default > ()"},
                          Case{"ABCD", "\"ABCD1\"", "Upper (ABCD).Body.< Default > ()"}}) {
        // Loaded afresh for each case, so the texture added in the first does not clash again in
        // the second.
        auto project = Load(SmallProject());
        ProjectNode& skin = std::string(c.SkinCode) == "abcd"
                                ? *project->Root().Children().front()
                                : project->AddSkin(c.SkinCode, "Upper");
        // Also used on the skin just added, so AddSkin has to provide the section nodes.
        ProjectNode* section = skin.FindSection(1);
        section->AddTexture(
            CreateTexture("", "< Default >", home / "tex/a1r.bmp", section->Part()));
        try {
            Build(*project);
            // ADD_FAILURE records the failure and goes on, where FAIL would return and leave the
            // second case untried.
            ADD_FAILURE() << c.SkinCode << ": no clash reported";
        } catch (const PelliscaError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.Clash), std::string::npos) << text;
            EXPECT_NE(text.find("Blue Steel (abcd).Body.< Default > ()"), std::string::npos)
                << text;
            EXPECT_NE(text.find(c.Second), std::string::npos) << text;
        }
    }
}

TEST_F(CompilePackageTest, TexturesWithoutPalettesAreRefused) {
    SmallProject().WriteTo(ProjectPath());
    // Calls LoadProject directly because the fixture's Load hands back textures that already have
    // palettes. Build must then throw instead of writing textures without one.
    const auto project = LoadProject(ProjectPath(), catalog, prompt);
    ASSERT_NE(project, nullptr);
    try {
        Build(*project);
        FAIL() << "compiled without palettes";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("palettes must be generated"), std::string::npos);
    }
}

} // namespace
} // namespace pellisca::test
