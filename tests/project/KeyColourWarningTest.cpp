// A true-colour image in a masked section without a pixel of the key colour
// shows no hole in the game: the import summary and the completeness question
// say so.

#include "ProjectFixture.h"
#include "platform/BmpCodec.h"
#include "project/Completeness.h"
#include "project/TextureCommands.h"

#include <algorithm>

namespace pellisca::test {
namespace {

class KeyColourWarningTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = NewProject(home / "abcSkinsT.plk", "abc", catalog, prompt, &refresh);
        ASSERT_TRUE(project);
    }

    // A 24-bit 4 x 4 image of dark grey with one pixel of the given colour.
    std::filesystem::path Image(const std::string& name, Rgb one) {
        Bitmap image(4, 4, 24);
        std::fill(image.Pixels().begin(), image.Pixels().end(), std::uint8_t{40});
        image.Pixels()[15] = one.R;
        image.Pixels()[16] = one.G;
        image.Pixels()[17] = one.B;
        const auto file = home / "in" / name;
        std::filesystem::create_directories(file.parent_path());
        SaveBmpFile(file, image, BmpFormat::Rgb24);
        return file;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::unique_ptr<Project> project;
};

TEST_F(KeyColourWarningTest, ImportAndCompletenessNameTheImageWithoutTheKeyColour) {
    const ImportSummary summary =
        ImportTextures(*project, {Image("abcd4.bmp", {254, 0, 255}),
                                  Image("efgh4.bmp", {255, 0, 255}), Image("abcd2.bmp", {1, 2, 3}),
                                  WriteTextureBmp(home / "in" / "wxyz4.bmp", 4, 4, 1, 8)});
    ASSERT_EQ(summary.Added.size(), 4u);
    // The near-magenta belt only: the legs are not masked, the paletted belt
    // keeps its own palette and mask.
    EXPECT_EQ(summary.Notes,
              std::vector<std::string>{"abcd4.bmp: the masked section's image has no pixel of the "
                                       "key colour (255, 0, 255): nothing of it will be "
                                       "see-through."});
    EXPECT_NE(summary.Text().find("\nabcd4.bmp: the masked section's image has no pixel"),
              std::string::npos);

    const std::string line = "abcd (abcd).Belt.< Default > (): the masked section's image has no "
                             "pixel of the key colour (255, 0, 255): nothing of it will be "
                             "see-through.\r\n";
    std::vector<std::string> lines = IncompleteProjectLines(*project);
    EXPECT_TRUE(Has(lines, line));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("key colour") != l.npos; }),
              1);
    // It asks before the compile, and No stops it.
    prompt.Answers = {false};
    EXPECT_FALSE(CheckProjectComplete(*project, prompt));
    ASSERT_FALSE(prompt.Log.empty());
    EXPECT_NE(prompt.Log.back().Text.find(line), std::string::npos);

    // With the key colour of that pixel, the other belt is named instead.
    project->Options.MaskColor = {254, 0, 255};
    lines = IncompleteProjectLines(*project);
    EXPECT_FALSE(Has(lines, line));
    EXPECT_TRUE(Has(lines, "efgh (efgh).Belt.< Default > (): the masked section's image has no "
                           "pixel of the key colour (254, 0, 255): nothing of it will be "
                           "see-through.\r\n"));
}

} // namespace
} // namespace pellisca::test
