/*
 * Builds a synthetic texture package in memory and returns its bytes. The imports and the group
 * come first because later exports refer to them; then each texture adds its palette export, fills
 * its mip chains and adds its own export. The pixel data follows fixed formulas, so equal
 * arguments give equal content. The texture bodies stay alive until the final build, which reads
 * them through pointers.
 */
#pragma once

// A skin package as the compile writes it: textures of 256x256 pixels, P8
// with a palette each and their whole mip chain, in the group "Skins"; with
// withDxt1 each also carries a DXT1 copy (bHasComp).
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/TextureBodyBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pellisca::bench {

inline std::vector<std::uint8_t> SkinPackage(int textures, bool withDxt1) {
    test::PackageBuilder b(69);
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto texture = b.AddImport("Core", "Class", engine, "Texture");
    const auto paletteClass = b.AddImport("Core", "Class", engine, "Palette");
    const auto packageClass = b.AddImport("Core", "Class", core, "Package");
    const auto group = b.AddExport(packageClass, "Skins");
    // Sized in full before the loop because placed keeps pointers to the elements; growing the
    // vector later could move them and leave those pointers dangling.
    std::vector<test::TextureBodyBuilder> bodies(static_cast<std::size_t>(textures),
                                                 test::TextureBodyBuilder(69));
    std::vector<std::pair<std::int32_t, const test::TextureBodyBuilder*>> placed;
    for (int t = 0; t < textures; ++t) {
        std::vector<std::uint8_t> palette = test::PropertyBodyBuilder(b).Finish();
        // The entry count goes before the 256 four-byte colours.
        test::AppendIndexBytes(palette, 256);
        for (int i = 0; i < 256; ++i) {
            // The casts wrap at 256: with t = 1, entry 255 gets 0 as its first byte. Adding t
            // makes neighbouring textures' palettes differ.
            palette.insert(palette.end(),
                           {static_cast<std::uint8_t>(i + t), static_cast<std::uint8_t>(i * 3),
                            static_cast<std::uint8_t>(255 - i), 0});
        }
        const auto paletteRef =
            b.AddExport(paletteClass, "Pal" + std::to_string(t), group, palette);
        std::vector<test::TextureMip> mips;
        std::vector<test::TextureMip> compressed;
        // Nine levels, from size 256 with bits 8 down to size 1 with bits 0, so size is always 1
        // << bits.
        for (int size = 256, bits = 8; size >= 1; size /= 2, --bits) {
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size));
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                pixels[i] =
                    static_cast<std::uint8_t>((i * 7 + i / 61 + static_cast<std::size_t>(t)) % 251);
            }
            const auto ubits = static_cast<std::uint8_t>(bits);
            mips.push_back({size, size, std::move(pixels), ubits, ubits});
            // DXT1 stores 4x4 pixel blocks of 8 bytes. Size 256 gives 64 x 64 = 4096 blocks, or
            // 32,768 bytes; sizes 2 and 1 would divide to zero, so they are raised to one block.
            const int blocks = std::max(1, size / 4) * std::max(1, size / 4);
            std::vector<std::uint8_t> dxt1(static_cast<std::size_t>(blocks * 8));
            for (std::size_t i = 0; i < dxt1.size(); ++i) {
                dxt1[i] = static_cast<std::uint8_t>(i * 13 + static_cast<std::size_t>(t));
            }
            compressed.push_back({size, size, std::move(dxt1), ubits, ubits});
        }
        test::PropertyBodyBuilder properties(b);
        properties.Object("Palette", paletteRef).Int("USize", 256).Int("VSize", 256);
        if (withDxt1) {
            properties.Bool("bHasComp", true);
        }
        test::TextureBodyBuilder& body = bodies[static_cast<std::size_t>(t)];
        body.Properties(properties.Finish()).Chain(mips);
        // The compressed chain follows the P8 chain, and is added under the same condition as
        // bHasComp so that the property and the body agree.
        if (withDxt1) {
            body.Chain(compressed);
        }
        // Texture 12 becomes sldr2T_1. The last digit and the remaining digits together keep the
        // names unique.
        const std::string name = "sldr" + std::to_string(t % 10) + "T_" + std::to_string(t / 10);
        placed.push_back({b.AddExport(texture, name, group, body.Body()), &body});
    }
    return test::BuildWithTextures(b, placed);
}

} // namespace pellisca::bench
