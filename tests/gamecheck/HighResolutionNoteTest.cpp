// The game check's note on high-resolution copies: said once for a package
// whose textures carry them, naming the clients that draw them.

#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "gamecheck/PackageTextures.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

// Picks the notes out by a phrase in their text and joins Entry and Text with a colon, so one
// search can check both the package named and the words said about it. The level is checked with
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::string> CopyNotes(const std::vector<GameCheckMessage>& messages) {
    std::vector<std::string> notes;
    for (const GameCheckMessage& m : messages) {
        if (m.Text.find("high-resolution copy") != std::string::npos) {
            EXPECT_EQ(m.Level, GameCheckLevel::Note);
            notes.push_back(m.Entry + ": " + m.Text);
        }
    }
    return notes;
}

TEST(HighResolutionNote, NamesTheClientsThatDrawTheCopies) {
    const auto data = test::SharedTestData();
    const char* copies = "utx/FractalFX_dxt1.utx";
    const char* plain = "utx/Male1Skins.utx";
    if (data.empty() || !std::filesystem::exists(data / copies) ||
        !std::filesystem::exists(data / plain)) {
        GTEST_SKIP() << test::MissingSharedData({copies, plain});
    }
    std::vector<GameCheckMessage> messages;
    const PackageTextures textures = ReadPackageTextures(data / copies, messages);
    const auto notes = CopyNotes(messages);
    // Stops the test on any other count, since notes[0] is read below.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("FractalFX_dxt1: 12 textures carry a high-resolution copy (DXT1, up "
                            "to 256 pixels a side)"),
              std::string::npos)
        << notes[0];
    EXPECT_NE(notes[0].find("469 with UseHDTextures"), std::string::npos);
    EXPECT_NE(notes[0].find("older versions and the software renderer draw the 256-colour"),
              std::string::npos);
    const PackageTexture* runway = textures.Find("runway01");
    ASSERT_NE(runway, nullptr);
    EXPECT_EQ(runway->CompFormat, "DXT1");
    EXPECT_EQ(runway->CompWidth, 256);
    // A texture of the same package without a copy has an empty format: the copy is recorded per
    // texture, not per package.
    EXPECT_EQ(textures.Find("KScan2")->CompFormat, "");

    // Emptied so that the first package's note cannot be mistaken for one about the second.
    messages.clear();
    ReadPackageTextures(data / plain, messages);
    EXPECT_TRUE(CopyNotes(messages).empty());
}

} // namespace
} // namespace pellisca
