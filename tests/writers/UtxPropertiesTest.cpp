/*
 * Compares the low-level encoders of tagged properties with bytes worked out by hand. A tag is a
 * name index, an info byte with type, size code and array bit, then a struct name, size bytes or
 * array index where needed, and last the value. The compact index and size code tests come first
 * because the property tests build on both. The property tests also depend on the name table,
 * since a name is written as its index and added on first use.
 */
#include "writers/UtxProperties.h"

#include "packagelib/CompactIndex.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace pellisca {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The first byte holds six value bits and the next three hold seven each, so the length grows at
// 64, 8192, 1 << 20 and 1 << 27. The smallest int32 is included because its magnitude does not fit
// the type.
TEST(UtxPropertiesTest, CompactIndexSizeMatchesTheEncodedLength) {
    const std::int32_t values[] = {0,
                                   1,
                                   63,
                                   64,
                                   -63,
                                   -64,
                                   8191,
                                   8192,
                                   -8192,
                                   1048575,
                                   1048576,
                                   134217727,
                                   134217728,
                                   -134217728,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    for (const std::int32_t value : values) {
        EXPECT_EQ(static_cast<std::size_t>(CompactIndexSize(value)), EncodeCompactIndex(value).Size)
            << value;
    }
    EXPECT_EQ(CompactIndexSize(63), 1);
    EXPECT_EQ(CompactIndexSize(64), 2);
    EXPECT_EQ(CompactIndexSize(8192), 3);
    EXPECT_EQ(CompactIndexSize(1 << 20), 4);
    EXPECT_EQ(CompactIndexSize(1 << 27), 5);
}

// In the first byte 0x80 is the sign and 0x40 says more follows; in later bytes 0x80 says so.
// 1000000 is 15625 * 64 + 0, giving 0x40; 15625 is 122 * 128 + 9, giving 0x89 and 0x7A.
TEST(UtxPropertiesTest, WriteCompactIndexGivesTheShortestForm) {
    struct Case {
        std::int32_t Value;
        Bytes Expected;
    };
    const Case cases[] = {
        {0, {0x00}},
        {63, {0x3F}},
        {64, {0x40, 0x01}},
        {-1, {0x81}},
        {-64, {0xC0, 0x01}},
        {8191, {0x7F, 0x7F}},
        {8192, {0x40, 0x80, 0x01}},
        {1000000, {0x40, 0x89, 0x7A}},
        {256, {0x40, 0x04}},
    };
    for (const auto& c : cases) {
        TUtxStream stream;
        WriteCompactIndex(stream, c.Value);
        EXPECT_EQ(stream.Bytes(), c.Expected) << c.Value;
    }
}

// Sizes 1, 2, 4, 12 and 16 have codes of their own. Other sizes follow the tag in one, two or four
// bytes, so 3 gets 0x50 just as 255 does, and 256 is the first to need 0x60.
TEST(UtxPropertiesTest, SizeCodeTable) {
    struct Case {
        std::int64_t Size;
        std::uint8_t Code;
    };
    const Case cases[] = {{1, 0x00},   {2, 0x10},     {4, 0x20},     {12, 0x30},
                          {16, 0x40},  {3, 0x50},     {5, 0x50},     {255, 0x50},
                          {256, 0x60}, {65535, 0x60}, {65536, 0x70}, {1 << 24, 0x70}};
    for (const auto& c : cases) {
        EXPECT_EQ(SizeCode(c.Size), c.Code) << c.Size;
    }
}

// High byte first, with the length in the top bits: 0x80 marks two bytes and 0xC0 four. That
// leaves 30 bits for the index, so 1 << 30 is refused, as is a negative one.
TEST(UtxPropertiesTest, ArrayIndexUsesOneTwoOrFourBytes) {
    struct Case {
        std::int32_t Index;
        Bytes Expected;
    };
    const Case cases[] = {{1, {0x01}},
                          {127, {0x7F}},
                          {128, {0x80, 0x80}},
                          {0x3FFF, {0xBF, 0xFF}},
                          {0x4000, {0xC0, 0x00, 0x40, 0x00}},
                          {0x12345678, {0xD2, 0x34, 0x56, 0x78}}};
    for (const auto& c : cases) {
        TUtxStream stream;
        WriteArrayIndex(stream, c.Index);
        EXPECT_EQ(stream.Bytes(), c.Expected) << c.Index;
    }
    TUtxStream stream;
    EXPECT_THROW(WriteArrayIndex(stream, -1), PelliscaError);
    EXPECT_THROW(WriteArrayIndex(stream, 1 << 30), PelliscaError);
}

// Names 0 to 2 exist so the tags below carry known name indices.
class UtxPropertyTagTest : public ::testing::Test {
protected:
    void SetUp() override {
        names.AddName("Pkg");
        names.AddName("Color");
        names.AddName("None");
    }
    TUtxNames names;
    TUtxStream stream;
};

// USize has info 0x22: type 2 with size code 0x20. InternalTime[1] adds the array bit, giving
// 0xA2, and its index byte stands before the value, which is stored low byte first.
TEST_F(UtxPropertyTagTest, NumberProperties) {
    WriteNumberProperty(stream, names, "LODSet", 0, 1, 2);
    WriteNumberProperty(stream, names, "USize", 0, 4, 256);
    WriteNumberProperty(stream, names, "InternalTime", 1, 4, 0x01020304);
    const Bytes expected = {3, 0x01, 0x02,                          // LODSet
                            4, 0x22, 0x00, 0x01, 0x00, 0x00,        // USize
                            5, 0xA2, 0x01, 0x04, 0x03, 0x02, 0x01}; // InternalTime[1]
    EXPECT_EQ(stream.Bytes(), expected);
    EXPECT_THROW(WriteNumberProperty(stream, names, "X", 0, 2, 1), PelliscaError);
}

// The size is that of the encoded reference. 64 takes two bytes, so 0x05 becomes 0x15; 8192 takes
// three, which has no code of its own, so 0x55 is followed by the size byte 3.
TEST_F(UtxPropertyTagTest, ObjectPropertyTagFollowsTheReferenceLength) {
    struct Case {
        std::int32_t Ref;
        Bytes Tag; // info byte and size byte, if any
    };
    const Case cases[] = {
        {2, {0x05}},          {63, {0x05}},      {64, {0x15}},           {-5, {0x05}},
        {8192, {0x55, 0x03}}, {1 << 20, {0x25}}, {1 << 27, {0x55, 0x05}}};
    for (const auto& c : cases) {
        // The stream is new for each case but the name table is shared, so "Palette" stays at
        // index 3.
        TUtxStream out;
        WriteObjectProperty(out, names, "Palette", 0, c.Ref);
        Bytes expected = {3}; // "Palette"
        expected.insert(expected.end(), c.Tag.begin(), c.Tag.end());
        const auto value = EncodeCompactIndex(c.Ref);
        expected.insert(expected.end(), value.Bytes.begin(), value.Bytes.begin() + value.Size);
        EXPECT_EQ(out.Bytes(), expected) << c.Ref;
    }
}

TEST_F(UtxPropertyTagTest, ColorPropertyNamesTheStruct) {
    WriteColorProperty(stream, names, "MipZero", 0, {10, 20, 30, 0});
    // 0x2A is type 10 with the code for four bytes. The struct name index, 1 for "Color", comes
    // before the value and is not counted in that size.
    const Bytes expected = {3, 0x2A, 1, 10, 20, 30, 0};
    EXPECT_EQ(stream.Bytes(), expected);
}

TEST_F(UtxPropertyTagTest, NoneAndNameEntryText) {
    WriteNone(stream, names);
    WriteNameEntryText(stream, "abc");
    WriteNameEntryText(stream, "");
    // The closing "None" is a bare name index without an info byte. Text is preceded by a length
    // that counts the ending zero, so "abc" gives 4 and the empty text gives 1.
    const Bytes expected = {2, 4, 'a', 'b', 'c', 0, 1, 0};
    EXPECT_EQ(stream.Bytes(), expected);
    EXPECT_EQ(names.Count(), 3);
}

} // namespace
} // namespace pellisca
