/*
 * Builds small packages in memory, loads them and checks what the texture and palette readers make
 * of them. TexturePackage gathers palettes and texture bodies, and its Load turns the textures
 * into exports and parses the finished bytes. A test then looks an object up by name, reads it and
 * compares mips, palettes and unread bytes, or the error. Palettes must be added before the
 * textures that refer to them, because the property list stores their reference. Property lists
 * have to be made with the same package's builder, and everything must be in place before Load.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/TextureBodyBuilder.h"
#include "packagelib/PackageErrors.h"
#include "packagelib/TUTObjectClassPalette.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureSummary.h"

#include <gtest/gtest.h>
#include <memory>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;
using test::TextureBodyBuilder;
using test::TextureMip;
using Bytes = std::vector<std::uint8_t>;

// A texture package under construction: the classes imported, palettes and
// textures added as exports.
class TexturePackage {
public:
    // The Engine import comes first because the three classes name it as their outer object. Their
    // references are kept for the exports added later.
    explicit TexturePackage(std::uint16_t version = 69) : builder(version), version_(version) {
        const std::int32_t engine = builder.AddImport("Core", "Package", 0, "Engine");
        textureClass_ = builder.AddImport("Core", "Class", engine, "Texture");
        fireClass_ = builder.AddImport("Core", "Class", engine, "FireTexture");
        paletteClass_ = builder.AddImport("Core", "Class", engine, "Palette");
    }

    // Colours i get red i, green 2i, blue 3i.
    std::int32_t AddPalette(std::string_view name, int colours, const Bytes& trailing = {}) {
        // A palette body is the property list, the colour count as a compact index, then four
        // bytes per colour. Trailing bytes follow directly, so a reader that doesn't expect them
        // leaves them unread.
        Bytes body = PropertyBodyBuilder(builder).Finish();
        test::AppendIndexBytes(body, colours);
        for (int i = 0; i < colours; ++i) {
            // The casts keep the low byte, so values wrap in large palettes: blue of colour 86
            // would be 258, stored as 2.
            body.insert(body.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                                     static_cast<std::uint8_t>(3 * i), 0});
        }
        body.insert(body.end(), trailing.begin(), trailing.end());
        // The export is made at once, whereas textures wait for Load. Palettes thus come before
        // textures in the export table, whatever the order of the calls.
        return builder.AddExport(paletteClass_, name, 0, body);
    }

    // Gives back the body to be filled in by chained calls. It lives on the heap behind a
    // unique_ptr, so the reference stays valid when further textures make the vector grow.
    TextureBodyBuilder& Texture(std::string_view name, bool fire = false) {
        bodies_.push_back(
            {std::string(name), fire, std::make_unique<TextureBodyBuilder>(version_)});
        return *bodies_.back().Body;
    }

    // Call this once, after all bodies are complete: a second call would add each texture's export
    // again. Exports follow the order of the Texture calls.
    std::unique_ptr<TUTPackage> Load(TUTGameVariant variant = TUTGameVariant::Unknown) {
        // Pairs each export reference with its body for BuildWithTextures. The pointers are
        // borrowed from bodies_, which doesn't change while they are in use.
        std::vector<std::pair<std::int32_t, const TextureBodyBuilder*>> patches;
        for (const auto& entry : bodies_) {
            const std::int32_t ref = builder.AddExport(entry.Fire ? fireClass_ : textureClass_,
                                                       entry.Name, 0, entry.Body->Body());
            patches.push_back({ref, entry.Body.get()});
        }
        auto package = std::make_unique<TUTPackage>();
        package->LoadFromMemory("Built.utx", test::BuildWithTextures(builder, patches), variant);
        return package;
    }

    // Public because the tests pass it to PropertyBodyBuilder and add imports of their own.
    PackageBuilder builder;

private:
    struct Entry {
        std::string Name;
        bool Fire;
        std::unique_ptr<TextureBodyBuilder> Body;
    };
    std::uint16_t version_;
    std::int32_t textureClass_, fireClass_, paletteClass_;
    std::vector<Entry> bodies_;
};

// Finds the export by object name alone, whatever its class, and returns its object without
// reading it. EXPECT is used since gtest's ASSERT macros can't stand in a function that returns a
// value.
TUTObject& ExportNamed(TUTPackage& package, std::string_view name) {
    const int index = package.FindObject(kTableExports, kMatchObjectName, 0, name);
    EXPECT_GE(index, 0) << name;
    return package.GetExport(index)->GetObject();
}

// The cast to a reference throws std::bad_cast if the export is no texture, which fails the test.
// A fire texture passes, as its class derives from the texture class.
TUTObjectClassTexture& ReadTexture(TUTPackage& package, std::string_view name) {
    auto& texture = dynamic_cast<TUTObjectClassTexture&>(ExportNamed(package, name));
    texture.ReadObject(true);
    return texture;
}

Bytes Repeat(const Bytes& pixel, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) {
        out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

struct FormatCase {
    const char* Name;
    // Written to the texture as its Format property, in one byte.
    int Format;
    int Width, Height;
    // The mip's bytes as they stand in the package; Pixels holds what the reader should make of
    // them at BitsPerPixel.
    Bytes Stored;
    int BitsPerPixel;
    Bytes Pixels;
};

TEST(TextureReader, EachPixelFormatDecodesByItsRule) {
    // Worked by hand: RGBA7 doubles each byte, so 0x40 becomes 0x80; RGB16 keeps the high byte of
    // each word, so 0x1234 becomes 0x12. Skipped formats still yield a zeroed 24-bit bitmap of the
    // stated size, 2 * 2 * 3 = 12 bytes for NODATA.
    const FormatCase cases[] = {
        {"P8 indices", 0, 2, 1, {3, 7}, 8, {3, 7}},
        {"RGBA7 shifted left", 1, 1, 1, {0x01, 0x02, 0x40, 0x7F}, 32, {0x02, 0x04, 0x80, 0xFE}},
        {"RGB16 high bytes", 2, 1, 1, {0x34, 0x12, 0xCD, 0xAB, 0xFF, 0x00}, 24, {0x12, 0xAB, 0x00}},
        {"DXT1 one block of white",
         3,
         4,
         4,
         {0xFF, 0xFF, 0, 0, 0, 0, 0, 0},
         32,
         Repeat({255, 255, 255, 255}, 16)},
        {"RGB8 as stored", 4, 1, 2, {1, 2, 3, 4, 5, 6}, 24, {1, 2, 3, 4, 5, 6}},
        {"RGBA8 as stored", 5, 1, 1, {9, 8, 7, 6}, 32, {9, 8, 7, 6}},
        {"NODATA skipped", 6, 2, 2, {1, 2, 3, 4, 5}, 24, Bytes(12, 0)},
        {"L8 grey", 9, 2, 1, {9, 200}, 24, {9, 9, 9, 200, 200, 200}},
        {"G16 high byte grey", 10, 1, 1, {0x34, 0x12}, 24, {0x12, 0x12, 0x12}},
        {"RRRGGGBBB skipped", 11, 1, 1, {1, 2, 3}, 24, {0, 0, 0}},
        {"beyond the table skipped", 40, 1, 1, {1}, 24, {0, 0, 0}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TexturePackage built;
        built.Texture("T")
            .Properties(PropertyBodyBuilder(built.builder)
                            .Byte("Format", static_cast<std::uint8_t>(c.Format))
                            .Finish())
            .Chain({{c.Width, c.Height, c.Stored}});
        auto package = built.Load();
        TUTObjectClassTexture& texture = ReadTexture(*package, "T");
        ASSERT_TRUE(texture.IsParsed());
        // Also holds for the skipped formats: their stored bytes are passed over, so that whatever
        // follows would start at the right place.
        EXPECT_EQ(texture.GetUnreadBytes(), 0);
        ASSERT_EQ(texture.GetMips().size(), 1u);
        const TUTBitmap& mip = texture.GetMips()[0];
        EXPECT_EQ(mip.Width, c.Width);
        EXPECT_EQ(mip.Height, c.Height);
        EXPECT_EQ(mip.BitsPerPixel, c.BitsPerPixel);
        EXPECT_EQ(mip.Pixels, c.Pixels);
        EXPECT_FALSE(mip.Palette.has_value());
        EXPECT_EQ(texture.GetFormat(), c.Format);
    }
}

TEST(TextureReader, MipChainLayoutFollowsTheVersion) {
    // 62 and 63 stand on either side of the layout change, so a limit that is off by one shows up.
    for (const std::uint16_t version :
         {std::uint16_t{61}, std::uint16_t{62}, std::uint16_t{63}, std::uint16_t{69}}) {
        SCOPED_TRACE(version);
        TexturePackage built(version);
        TextureBodyBuilder& body = built.Texture("T");
        body.Properties(PropertyBodyBuilder(built.builder).Finish())
            .Chain({{4, 2, Bytes(8, 1), 2, 1}, {2, 1, {5, 6}, 1, 0}, {1, 1, {7}}});
        // From 63 on each mip carries a 4-byte offset in front of its size.
        const std::size_t chain = 1 + 3 * (1 + 10) + 8 + 2 + 1;
        // Without offsets the chain has one count byte, three mips with a one-byte data size and
        // ten bytes of size fields each, and 8 + 2 + 1 data bytes: 45 in all. Three offsets of
        // four bytes make it 57.
        const std::size_t list = PropertyBodyBuilder(built.builder).Finish().size();
        EXPECT_EQ(body.Body().size(), list + chain + (version >= 63 ? 12u : 0u));
        auto package = built.Load();
        TUTObjectClassTexture& texture = ReadTexture(*package, "T");
        EXPECT_EQ(texture.GetUnreadBytes(), 0);
        ASSERT_EQ(texture.GetMips().size(), 3u);
        EXPECT_EQ(texture.GetMips()[1].Pixels, (Bytes{5, 6}));
        EXPECT_EQ(texture.GetMips()[2].Pixels, (Bytes{7}));
        EXPECT_TRUE(texture.GetCompMips().empty());
    }
}

TEST(TextureReader, SizeFieldsFollowAllStoredBytesOfAMip) {
    // More bytes stored than the size needs: the next mip still starts right.
    TexturePackage built(61);
    // Version 61 stores no offset to the size fields, so the reader has to step over all four
    // bytes to find them. Stepping over just the two that a 2 by 1 mip needs would take 3 and 4
    // for the start of the width.
    built.Texture("T")
        .Properties(PropertyBodyBuilder(built.builder).Finish())
        .Chain({{2, 1, {1, 2, 3, 4}}, {1, 1, {9}}});
    auto package = built.Load();
    TUTObjectClassTexture& texture = ReadTexture(*package, "T");
    EXPECT_EQ(texture.GetUnreadBytes(), 0);
    EXPECT_EQ(texture.GetMips()[0].Pixels, (Bytes{1, 2}));
    EXPECT_EQ(texture.GetMips()[1].Pixels, (Bytes{9}));
}

TEST(TextureReader, PaletteExportGivesEveryMipItsTable) {
    TexturePackage built;
    const std::int32_t palette = built.AddPalette("Pal", 16);
    // An import names an object in another package, so there are no colours here to read.
    const std::int32_t imported = built.builder.AddImport("Engine", "Palette", 0, "Elsewhere");
    built.Texture("Own")
        .Properties(PropertyBodyBuilder(built.builder).Object("Palette", palette).Finish())
        .Chain({{2, 2, {0, 1, 15, 16}}, {1, 1, {3}}});
    built.Texture("Imported")
        .Properties(PropertyBodyBuilder(built.builder).Object("Palette", imported).Finish())
        .Chain({{1, 1, {0}}});
    auto package = built.Load();

    TUTObjectClassTexture& own = ReadTexture(*package, "Own");
    // Both mips must carry the table, not just the first. Index 16 in the pixels is one past the
    // last colour, which is allowed because the table is filled up to 256 entries.
    for (const TUTBitmap& mip : own.GetMips()) {
        ASSERT_TRUE(mip.Palette.has_value());
        EXPECT_EQ((*mip.Palette)[15], (PaletteEntry{15, 30, 45, 0}));
        EXPECT_EQ((*mip.Palette)[16], (PaletteEntry{})); // beyond the 16 colours: black
        EXPECT_EQ((*mip.Palette)[255], (PaletteEntry{}));
    }
    // The palette was read for the texture and released again.
    EXPECT_FALSE(ExportNamed(*package, "Pal").IsLoaded());

    // A palette that can't be reached doesn't stop the texture from being read; its mips merely
    // have no table.
    TUTObjectClassTexture& other = ReadTexture(*package, "Imported");
    EXPECT_FALSE(other.GetMips()[0].Palette.has_value());
}

TEST(TextureReader, PaletteThatIsNoPaletteIsIgnored) {
    TexturePackage built;
    // Export 1 is the texture itself.
    built.Texture("Self")
        .Properties(PropertyBodyBuilder(built.builder).Object("Palette", 1).Finish())
        .Chain({{1, 1, {0}}});
    auto package = built.Load();
    // A reference to an object of the wrong class costs the texture its palette but not its
    // pixels.
    TUTObjectClassTexture& texture = ReadTexture(*package, "Self");
    EXPECT_TRUE(texture.IsParsed());
    EXPECT_FALSE(texture.GetMips()[0].Palette.has_value());
}

TEST(TextureReader, CompressedChainOnlyWithHasComp) {
    // One DXT1 block with C0 = 0xF800, C1 = 0x001F and all indices 0, so it is solid red: 0, 0,
    // 255, 255 in the bitmap's blue-first order.
    const Bytes block{0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0};
    TexturePackage built;
    built.Texture("Plain")
        .Properties(PropertyBodyBuilder(built.builder).Finish())
        .Chain({{1, 1, {0}}})
        .Bytes({1, 0, 0, 0, 0});
    built.Texture("Off")
        .Properties(PropertyBodyBuilder(built.builder).Bool("bHasComp", false).Finish())
        .Chain({{1, 1, {0}}})
        .Bytes({1, 0});
    built.Texture("Dxt1")
        .Properties(PropertyBodyBuilder(built.builder).Bool("bHasComp", true).Finish())
        .Chain({{4, 4, Bytes(16, 0)}})
        .Chain({{4, 4, block}, {2, 2, block}});
    // The first eight bytes are the alpha half and the last eight the colour half, so index 0
    // gives each pixel the alpha 200.
    Bytes dxt5(16, 0);
    dxt5[0] = 200; // alpha end points 200, 0; every index 0
    built.Texture("Dxt5")
        .Properties(PropertyBodyBuilder(built.builder)
                        .Bool("bHasComp", true)
                        .Byte("CompFormat", 8)
                        .Finish())
        .Chain({{4, 4, Bytes(16, 0)}})
        .Chain({{4, 4, dxt5}});
    auto package = built.Load();

    TUTObjectClassTexture& plain = ReadTexture(*package, "Plain");
    EXPECT_TRUE(plain.GetCompMips().empty());
    // Without the property the bytes behind the mips are left alone and counted as unread, even
    // though they could pass for another chain.
    EXPECT_EQ(plain.GetUnreadBytes(), 5);
    // A property stored as false has the same effect as a missing one.
    TUTObjectClassTexture& off = ReadTexture(*package, "Off");
    EXPECT_TRUE(off.GetCompMips().empty());
    EXPECT_EQ(off.GetUnreadBytes(), 2);

    TUTObjectClassTexture& dxt1 = ReadTexture(*package, "Dxt1");
    EXPECT_EQ(dxt1.GetUnreadBytes(), 0);
    // No CompFormat was written for this texture, so 3 (DXT1) is the default.
    EXPECT_EQ(dxt1.GetCompFormat(), 3);
    ASSERT_EQ(dxt1.GetCompMips().size(), 2u);
    EXPECT_EQ(dxt1.GetMips()[0].BitsPerPixel, 8);
    const TUTBitmap& first = dxt1.GetCompMips()[0];
    EXPECT_EQ(first.BitsPerPixel, 32);
    EXPECT_EQ((Bytes(first.Pixels.begin(), first.Pixels.begin() + 4)), (Bytes{0, 0, 255, 255}));
    // The 2 by 2 mip uses up a whole 8-byte block but keeps just its own pixels, 2 * 2 * 4 = 16
    // bytes.
    EXPECT_EQ(dxt1.GetCompMips()[1].Pixels.size(), 16u);

    TUTObjectClassTexture& five = ReadTexture(*package, "Dxt5");
    ASSERT_EQ(five.GetCompMips().size(), 1u);
    EXPECT_EQ(five.GetCompMips()[0].Pixels[3], 200);

    // The summary names the format of the main chain and lists the compressed mips separately.
    const auto summary = SummarizeTexture(dxt1);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->Format, "P8");
    ASSERT_EQ(summary->CompMips.size(), 2u);
    EXPECT_EQ(summary->CompMips[1].Width, 2);
}

TEST(TextureReader, FireTextureKeepsItsSparks) {
    TexturePackage built;
    built.Texture("Fire", true)
        .Properties(PropertyBodyBuilder(built.builder).Finish())
        .Chain({{1, 1, {4}}})
        .Bytes({2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    auto package = built.Load();
    auto& fire = dynamic_cast<TUTObjectClassFireTexture&>(ReadTexture(*package, "Fire"));
    EXPECT_EQ(fire.GetUnreadBytes(), 0);
    ASSERT_EQ(fire.GetSparks().size(), 2u);
    // The first byte, 2, is the count and each spark takes eight bytes, so the second spark runs
    // from 9 to 16.
    EXPECT_EQ(fire.GetSparks()[1][0], 9);
    EXPECT_EQ(fire.GetSparks()[1][7], 16);
    // Releasing drops the sparks, and asking for them afterwards is an error instead of an empty
    // list.
    fire.ReleaseObject();
    EXPECT_THROW(fire.GetSparks(), PelliscaError);
}

TEST(TextureReader, FirstMipAsImage) {
    TexturePackage built;
    const std::int32_t palette = built.AddPalette("Pal", 4);
    built.Texture("P8")
        .Properties(PropertyBodyBuilder(built.builder).Object("Palette", palette).Finish())
        .Chain({{2, 1, {1, 3}}});
    built.Texture("Grey")
        .Properties(PropertyBodyBuilder(built.builder).Finish())
        .Chain({{1, 1, {7}}});
    built.Texture("True")
        .Properties(PropertyBodyBuilder(built.builder).Byte("Format", 5).Finish())
        .Chain({{1, 1, {10, 20, 30, 40}}});
    built.Texture("None")
        .Properties(PropertyBodyBuilder(built.builder).Byte("Format", 6).Finish())
        .Chain({{1, 1, {}}});
    auto package = built.Load();

    const Bitmap p8 = DecodeFirstMip(ReadTexture(*package, "P8"));
    EXPECT_EQ(p8.BitsPerPixel(), 8);
    EXPECT_EQ(p8.Pixels(), (Bytes{1, 3}));
    EXPECT_EQ(p8.Colors()[3], (PaletteEntry{3, 6, 9, 0}));
    // An 8-bit texture without a palette gets a grey ramp, where entry i is i, i, i.
    EXPECT_EQ(DecodeFirstMip(ReadTexture(*package, "Grey")).Colors()[200],
              (PaletteEntry{200, 200, 200, 0}));
    const Bitmap rgba = DecodeFirstMip(ReadTexture(*package, "True"));
    EXPECT_EQ(rgba.BitsPerPixel(), 32);
    // Format 5 stores red first, so the first and third bytes change places.
    EXPECT_EQ(rgba.Pixels(), (Bytes{30, 20, 10, 40})); // stored blue first
    EXPECT_EQ(TextureFormatName(5), "RGBA8");
    // NODATA has no picture to show, and a palette is not a texture. Decoding either throws,
    // whereas the summary answers a palette with an empty result.
    EXPECT_THROW(DecodeFirstMip(ReadTexture(*package, "None")), PelliscaError);
    EXPECT_THROW(DecodeFirstMip(ExportNamed(*package, "Pal")), PelliscaError);
    EXPECT_FALSE(SummarizeTexture(ExportNamed(*package, "Pal")).has_value());
}

struct HostileCase {
    const char* Name;
    int Format;
    // Its width and height are claims that go into the package unchecked, next to the bytes really
    // stored.
    TextureMip Mip;
    Bytes Trailing;
};

TEST(TextureReader, MipsThatDoNotFitTheirDataAreRefused) {
    // In the first case 4096 * 4096 asks for 16,777,216 bytes and 16 are there. The DXT1 case
    // needs 16 * 16 blocks of 8 bytes, 2048, and has one block. NODATA needs no stored bytes, so
    // its size must be refused by itself: 16384 * 16384 * 3 is about 805 million bytes.
    const HostileCase cases[] = {
        {"P8 claims more pixels than stored", 0, {4096, 4096, Bytes(16, 0)}, {}},
        {"no data but a huge bitmap", 6, {16384, 16384, {}}, {}},
        {"beyond the largest side", 5, {100000, 1, Bytes(4, 0)}, {}},
        {"negative size", 0, {-4, 4, Bytes(16, 0)}, {}},
        {"DXT1 blocks missing", 3, {64, 64, Bytes(8, 0)}, {}},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TexturePackage built;
        built.Texture("T")
            .Properties(PropertyBodyBuilder(built.builder)
                            .Byte("Format", static_cast<std::uint8_t>(c.Format))
                            .Finish())
            .Chain({c.Mip});
        auto package = built.Load();
        TUTObject& texture = ExportNamed(*package, "T");
        EXPECT_THROW(texture.ReadObject(true), PelliscaError);
        // A failed read must not leave the object looking parsed, and ReleaseObject can still be
        // called on it.
        EXPECT_FALSE(texture.IsParsed());
        texture.ReleaseObject();
    }
}

TEST(TextureReader, TruncatedAndCountedBodiesFailCleanly) {
    TexturePackage built(61);
    // An empty property list takes one byte here. All bodies start with it, so they differ just in
    // their tails.
    const Bytes none = PropertyBodyBuilder(built.builder).Finish();
    auto add = [&](std::string_view name, bool fire, Bytes tail) {
        built.Texture(name, fire).Properties(none).Bytes(tail);
    };
    add("NoMips", false, {5}); // five mips promised, none stored
    // 0x7F is a compact index with the continuation bit set and the low value 63; the next byte,
    // 1, adds 64, which makes 127.
    add("LongData", false, {1, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); // DataSize 127, 9 left
    add("NoSizes", false, {1, 1, 9, 1, 0, 0, 0, 1, 0, 0});            // height cut short
    // A complete 1 by 1 mip comes first, so the spark count is really reached. Its sign bit is set
    // in the first byte, which turns 134217727 negative.
    add("Sparks", true, {1, 1, 9, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    // Added straight to the builder, so it becomes the first export and its body lies in front of
    // the textures. Its count has no sign bit, but five bytes carry 6 + 4 * 7 = 34 one-bits, which
    // come out as -1 in 32 bits.
    const std::int32_t palette = built.builder.AddExport(
        built.builder.AddImport("Core", "Class", 0, "Palette"), "Pal", 0, [&] {
            Bytes body = none;
            body.insert(body.end(), {0x7F, 0xFF, 0xFF, 0xFF, 0x7F});
            return body;
        }());
    // The expected offsets are absolute positions in the built file. Pal ends at 196, the list of
    // NoMips takes 196 and its count 197, so its mips would start at 198. Changing an import, a
    // name or a tail above can shift them all. The bytes left are counted to the end of the
    // object's own body, as NoMips has 0 although LongData follows it.
    auto package = built.Load();
    // What failed, how many of what size, where, and the bytes there were.
    const std::pair<const char*, std::string> cases[] = {
        {"NoMips", "NoMips mips: 5 items of 9 bytes at offset 198 do not fit in the file (0 bytes "
                   "left)"},
        {"LongData", "LongData mip data: 127 items of 1 byte at offset 202 do not fit in the file "
                     "(9 bytes left)"},
        {"NoSizes",
         "Stream read error: 4 bytes at offset 219 do not fit in the file (3 bytes left)"},
        {"Sparks",
         "Sparks sparks: -134217727 items of 8 bytes at offset 240 do not fit in the file "
         "(0 bytes left)"},
        {"Pal",
         "Pal colours: -1 items of 4 bytes at offset 196 do not fit in the file (0 bytes left)"},
    };
    for (const auto& [name, message] : cases) {
        TUTObject& object = ExportNamed(*package, name);
        // The try block is there to compare the message, which EXPECT_THROW can't do. An exception
        // of another type escapes and fails the test.
        try {
            object.ReadObject(true);
            ADD_FAILURE() << name << ": read";
        } catch (const EStreamReadError& e) {
            EXPECT_EQ(std::string(e.what()), message) << name;
        }
        object.ReleaseObject();
    }
    // References to exports count from 1 and indexes from 0, hence palette - 1. Comparing
    // addresses shows that both ways lead to the same object.
    EXPECT_EQ(&ExportNamed(*package, "Pal"), &package->GetExport(palette - 1)->GetObject());
}

TEST(TextureReader, OffsetOutsideTheBodyFails) {
    TexturePackage built(69);
    TextureBodyBuilder& body = built.Texture("T");
    body.Properties(PropertyBodyBuilder(built.builder).Finish());
    Bytes mip;
    test::AppendInt32(mip, 0x7FFFFFF0); // size fields far beyond the file
    mip.insert(mip.end(), {1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    // The mip goes in as raw bytes and not through Chain, so the offset written above stays as it
    // is in the built package.
    body.Bytes({1}).Bytes(mip);
    auto package = built.Load();
    TUTObject& texture = ExportNamed(*package, "T");
    try {
        texture.ReadObject(true);
        ADD_FAILURE() << "read";
    } catch (const EStreamReadError& e) {
        // The size fields' offset as stored, with nothing there.
        EXPECT_EQ(std::string(e.what()),
                  "Stream read error: 4 bytes at offset 2147483632 do not fit "
                  "in the file (0 bytes left)");
    }
    texture.ReleaseObject();
}

TEST(PaletteReader, ColoursAndTheUndyingTrailer) {
    // Version and bytes are the same in both rounds, so the variant alone decides whether the four
    // trailing bytes belong to the palette or stay unread.
    for (const TUTGameVariant variant : {TUTGameVariant::Unknown, TUTGameVariant::Undying}) {
        TexturePackage built(75);
        built.AddPalette("Pal", 3, {0xAA, 0xBB, 0xCC, 0xDD});
        auto package = built.Load(variant);
        auto& palette = dynamic_cast<TUTObjectClassPalette&>(ExportNamed(*package, "Pal"));
        palette.ReadObject(true);
        EXPECT_EQ(palette.GetColorCount(), 3);
        EXPECT_EQ(palette.GetColors()[2], (std::array<std::uint8_t, 4>{2, 4, 6, 0}));
        EXPECT_EQ(palette.GetUnreadBytes(), variant == TUTGameVariant::Undying ? 0 : 4);
        // The bitmap table has fixed length: entries past the three stored colours are filled with
        // black.
        const Palette table = palette.MakeBitmapPalette();
        EXPECT_EQ(table[1], (PaletteEntry{1, 2, 3, 0}));
        EXPECT_EQ(table[3], (PaletteEntry{}));
        palette.ReleaseObject();
    }
}

} // namespace
} // namespace pellisca
