// A compressed scene image (DXT1 blocks with their decoding) drawn upright
// and in its colours, whether the driver takes the blocks or the texels.

#include "PixelTestFixture.h"
#include "render/ImageTexture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using CompressedTexturePixelTest = PixelTest;

void PutBlock(std::vector<std::uint8_t>& blocks, std::uint16_t c0, std::uint16_t c1,
              std::array<std::uint8_t, 4> rows) {
    blocks.insert(blocks.end(),
                  {static_cast<std::uint8_t>(c0 & 0xFF), static_cast<std::uint8_t>(c0 >> 8),
                   static_cast<std::uint8_t>(c1 & 0xFF), static_cast<std::uint8_t>(c1 >> 8)});
    blocks.insert(blocks.end(), rows.begin(), rows.end());
}

// 8 x 8 in four blocks: red top left; top right yellow over blue (its rows
// 0-1 and 2-3); green bottom left; blue bottom right.
TEST_F(CompressedTexturePixelTest, BlocksAndTheirDecodingDrawAlike) {
    std::vector<std::uint8_t> blocks;
    PutBlock(blocks, 0xF800, 0, {0, 0, 0, 0});
    PutBlock(blocks, 0xFFE0, 0x001F, {0, 0, 0x55, 0x55});
    PutBlock(blocks, 0x07E0, 0, {0, 0, 0, 0});
    PutBlock(blocks, 0x001F, 0, {0, 0, 0, 0});
    std::vector<Rgb> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels.push_back(y < 4 ? (x < 4 ? Red : (y < 2 ? Yellow : Blue))
                                   : (x < 4 ? Green : Blue));
        }
    }
    const Bitmap decoded = Image24(8, 8, pixels);
    std::cout << "[          ] the driver " << (DriverOffersS3tc() ? "offers" : "lacks")
              << " S3TC\n";

    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "decoded");
        TActor& actor = Textured(1, decoded, TextureMode::Replace);
        if (compressed) {
            actor.Material.Texture.AssignCompressed(decoded, blocks);
        }
        actor.SetMesh(QuadMesh(-400, -400, 400, 400));
        const Bitmap image = Draw();
        // Texel (x, y) covers pixels 40 + 10x to 49 + 10x; linear filtering
        // mixes in a little of the texel next to it.
        const auto at = [&](int x, int y) { return PixelAt(image, 45 + 10 * x, 45 + 10 * y); };
        EXPECT_TRUE(Near(at(1, 1), Red, 16));
        EXPECT_TRUE(Near(at(6, 0), Yellow, 16));
        EXPECT_TRUE(Near(at(6, 1), Yellow, 16));
        EXPECT_TRUE(Near(at(6, 2), Blue, 16));
        EXPECT_TRUE(Near(at(6, 3), Blue, 16));
        EXPECT_TRUE(Near(at(1, 6), Green, 16));
        EXPECT_TRUE(Near(at(6, 6), Blue, 16));
    }
}

} // namespace
} // namespace pellisca::test
