/*
 * Checks how stored mesh vertices become float coordinates, from one packed 32-bit word or from
 * three 16-bit words, and how the choice between the two forms is made. The unpacking tests
 * compare floats exactly, which works because the scale steps are powers of two. The last test
 * passes plain numbers to the chooser, so no package is loaded.
 */
#include "packagelib/MeshVertexForm.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

// Puts x in bits 0 to 10, y in bits 11 to 21 and z in bits 22 to 31. Nothing is masked, so x and y
// must stay below 2048 and z below 1024.
std::uint32_t Pack(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return x | (y << 11) | (z << 22);
}

struct PackedCase {
    std::uint32_t Packed;
    float X, Y, Z;
};

TEST(MeshVertexFormTest, PackedFieldsScaleAndFoldAbove128) {
    // x and y count in eighths and z in quarters, and a result above 128 has 256 taken off: 1025 /
    // 8 = 128.125 becomes -127.875.
    const PackedCase cases[] = {
        {0, 0.0f, 0.0f, 0.0f},
        {Pack(1024, 1024, 512), 128.0f, 128.0f, 128.0f}, // 128 itself stays
        {Pack(1025, 1025, 513), -127.875f, -127.875f, -127.75f},
        {Pack(2047, 0, 1023), -0.125f, 0.0f, -0.25f},
        {Pack(8, 16, 4), 1.0f, 2.0f, 1.0f},
        {Pack(0, 2047, 0), 0.0f, -0.125f, 0.0f},
    };
    for (const auto& c : cases) {
        const TMeshVertex v = UnpackPackedVertex(c.Packed);
        EXPECT_EQ(v.X, c.X) << std::hex << c.Packed;
        EXPECT_EQ(v.Y, c.Y) << std::hex << c.Packed;
        EXPECT_EQ(v.Z, c.Z) << std::hex << c.Packed;
    }
}

TEST(MeshVertexFormTest, WideWordsScaleAndFoldAbove128) {
    // Words count in steps of 1/256 with the same fold: 0x8001 / 256 = 128.00390625 becomes
    // -127.99609375.
    TMeshVertex v = UnpackWideVertex(0x8000, 0x8001, 0x0100);
    EXPECT_EQ(v.X, 128.0f);
    EXPECT_EQ(v.Y, -127.99609375f);
    EXPECT_EQ(v.Z, 1.0f);
    v = UnpackWideVertex(0xFFFF, 0, 0x7F80);
    EXPECT_EQ(v.X, -0.00390625f);
    EXPECT_EQ(v.Y, 0.0f);
    EXPECT_EQ(v.Z, 127.5f);
}

struct FormCase {
    TUTGameVariant Variant;
    std::int32_t Count;
    std::int64_t End;
    std::int64_t After;
    bool Wide;
};

TEST(MeshVertexFormTest, WideFormFromVariantOrStoredEnd) {
    const auto ut = TUTGameVariant::UnrealTournament;
    // The first row has only 12 / 3 = 4 bytes per vertex and is still wide, so the variant
    // outranks the stored end.
    const FormCase cases[] = {
        {TUTGameVariant::DeusEx, 3, 100 + 12, 100, true}, // Deus Ex always wide
        {TUTGameVariant::DeusEx, 0, 0, 100, true},
        {ut, 0, 100, 50, false},         // no vertices
        {ut, 5, 0, 100, false},          // no stored end (before version 62)
        {ut, 5, -40, 0, false},          // end before the data
        {ut, 5, 100 + 40, 100, true},    // exactly 8 per vertex
        {ut, 5, 100 + 20, 100, false},   // 4 per vertex
        {ut, 5, 100 + 44, 100, true},    // 8.8 truncates to 8
        {ut, 5, 100 + 39, 100, false},   // 7.8 truncates to 7
        {ut, 5, 100 + 45, 100, false},   // 9
        {ut, 1, 0x7FFFFFFF, 100, false}, // far past the data
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UsesWideVertices(c.Variant, c.Count, c.End, c.After), c.Wide)
            << "variant " << static_cast<int>(c.Variant) << " count " << c.Count << " end " << c.End
            << " after " << c.After;
    }
}

} // namespace
} // namespace pellisca
