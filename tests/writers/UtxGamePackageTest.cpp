// The writer's conventions checked against skin packages made by the game's
// own tools: name flags, object flags, palette bodies, property tags and mip
// records.

#include "UtxTestPackage.h"
#include "fixtures/ParamNames.h"
#include "fixtures/PixelHelpers.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "writers/UtxWriter.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace pellisca {
namespace {

// Holds what a property tag says about itself, without its value, so textures with other sizes,
// palettes or times compare equal when name, info byte and array index agree. The info byte also
// carries the size code, so a value stored in another width counts as different.
struct TTag {
    std::string Name;
    std::uint8_t Info;
    std::int32_t ArrayIndex;
    bool operator==(const TTag&) const = default;
};

// gtest prints tags through this when a check fails. The info byte goes through int, as a uint8_t
// would come out as a character.
std::ostream& operator<<(std::ostream& out, const TTag& tag) {
    return out << tag.Name << " " << int{tag.Info} << " [" << tag.ArrayIndex << "]";
}

std::vector<TTag> Tags(const test::TWalkedTexture& texture) {
    std::vector<TTag> out;
    for (const auto& p : texture.Properties) {
        out.push_back({p.Name, p.Info, p.ArrayIndex});
    }
    return out;
}

// The position in whole only moves forward, so order counts and an entry matches once. With whole
// A B C, part A C passes, while C A fails because nothing is left after C. An empty part passes.
bool IsSubsequence(const std::vector<TTag>& part, const std::vector<TTag>& whole) {
    std::size_t at = 0;
    for (const auto& tag : part) {
        while (at < whole.size() && !(whole[at] == tag)) {
            ++at;
        }
        if (at == whole.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

// Our tags for a 256 x 256 skin texture with one palette.
std::vector<TTag> WrittenTags() {
    TUtxWriter writer("Skins", test::FixedRandom(1, 1, 2));
    const Bitmap image = test::Pattern24(256, 256);
    const TMipMaps mips = BuildMipMaps(image, 9, test::TestPalette());
    const auto group = writer.AddGroup("skin");
    const auto palette = writer.AddPalette(group, "Palette1", mips.Entries);
    writer.AddTexture(group, "T1", {palette, mips.Mips, MipZeroColor(image, mips.Entries)});
    test::TempDir dir;
    test::WriteUtxFile(writer, dir / "Skins.utx");
    const TUTPackage package(dir / "Skins.utx");
    const auto file = ReadFileBytes(dir / "Skins.utx");
    // Exports follow the order of the Add calls: group 0, palette 1, texture 2.
    return Tags(test::WalkTexture(package, file, package.Exports()[2]));
}

class UtxGamePackageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UtxGamePackageTest, MatchesTheWritersConventions) {
    const auto data = test::SharedTestData();
    if (data.empty() || !std::filesystem::exists(data / GetParam())) {
        GTEST_SKIP() << test::MissingSharedData({GetParam()});
    }
    const auto path = data / GetParam();
    const TUTPackage package(path);
    const auto file = ReadFileBytes(path);
    ASSERT_EQ(package.GetVersion(), kUtxPackageVersion);

    for (const auto& name : package.Names()) {
        EXPECT_EQ(name.Flags, DefaultNameFlags(name.Text)) << name.Text;
    }

    const std::vector<TTag> ours = WrittenTags();
    int textures = 0;
    for (const auto& row : package.Exports()) {
        const std::string className = row.GetClassName();
        if (className == "Palette") {
            EXPECT_EQ(row.ObjectFlags, kUtxPaletteFlags);
            // 1027 bytes: one for the name index of "None", two for the colour count and four for
            // each of 256 colours. The check stops the test before body is read at fixed places.
            ASSERT_EQ(row.SerialSize, 1 + 2 + 256 * 4);
            const auto* body = file.data() + row.SerialOffset;
            EXPECT_EQ(package.GetName(body[0]), "None");
            // 0x40 0x04 is the compact index 256: the first byte has six zero value bits and the
            // continuation bit, the second adds 4 << 6.
            EXPECT_EQ(body[1], 0x40);
            EXPECT_EQ(body[2], 0x04);
        } else if (className == "Texture") {
            ++textures;
            EXPECT_EQ(row.ObjectFlags, kUtxTextureFlags) << row.GetObjectName();
            const auto walked = test::WalkTexture(package, file, row);
            auto tags = Tags(walked);
            // Taken out before the comparison, so a texture passes with or without this tag.
            std::erase_if(tags, [](const TTag& t) { return t.Name == "bMasked"; });
            // The game's tools leave out some tags (LODSet of world textures,
            // MaxColor); those written are ours, in our order, tagged alike.
            EXPECT_TRUE(IsSubsequence(tags, ours))
                << row.GetObjectName() << ": " << ::testing::PrintToString(tags);
            EXPECT_NE(walked.Find("Palette"), nullptr);
            ASSERT_FALSE(walked.Mips.empty());
            EXPECT_EQ(test::Int32At(walked.Find("USize")->Value, 0), walked.Mips[0].USize);
            for (const auto& mip : walked.Mips) {
                // The stored end offset is an absolute file position just past the pixels, before
                // the ten bytes of sizes and bits that close the record.
                EXPECT_EQ(static_cast<std::size_t>(mip.EndOffset), mip.PixelsEnd);
            }
            EXPECT_EQ(walked.End, static_cast<std::size_t>(row.SerialOffset + row.SerialSize));
        }
    }
    // Without this, a package with no textures would pass unchecked.
    EXPECT_GT(textures, 0);
}

INSTANTIATE_TEST_SUITE_P(SkinPackages, UtxGamePackageTest,
                         ::testing::Values("playermesh/tcowmeshskins.utx",
                                           "playermesh/tnalimeshskins.utx"),
                         test::TextParamName{});

} // namespace
} // namespace pellisca
