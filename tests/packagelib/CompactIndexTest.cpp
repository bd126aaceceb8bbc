/*
 * Checks the compact index encoding, a signed 32-bit integer in one to five bytes, and the mapping
 * between object references and table rows. A table of known byte sequences is run through both
 * decoders and both encoders, so an error shared by an encoder and its decoder can't cancel out.
 * Further tests cover the values where the length changes, early and forced endings, and truncated
 * input.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/ParamNames.h"
#include "packagelib/TUTPackage.h"

#include <climits>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

// The first byte holds the sign in bit 7, a continuation flag in bit 6 and the low six bits of the
// magnitude. Later bytes hold seven bits each, with bit 7 as the flag. For example, 40 89 7A is 0
// + (9 << 6) + (122 << 13) = 576 + 999424 = 1000000.
struct IndexCase {
    std::vector<std::uint8_t> Bytes;
    std::int32_t Value;
};

// Shortest forms, plus values whose top bits only the fifth byte carries.
const IndexCase kIndexCases[] = {
    {{0x00}, 0},
    {{0x3F}, 63},
    {{0x40, 0x01}, 64},
    {{0x81}, -1},
    {{0xC0, 0x01}, -64},
    {{0x7F, 0x7F}, 8191},
    {{0x40, 0x80, 0x01}, 8192},
    {{0x40, 0x89, 0x7A}, 1000000},
    {{0x7F, 0xFF, 0x7F}, (1 << 20) - 1},
    {{0x40, 0x80, 0x80, 0x01}, 1 << 20},
    {{0x7F, 0xFF, 0xFF, 0x7F}, (1 << 27) - 1},
    {{0x40, 0x80, 0x80, 0x80, 0x01}, 1 << 27},
    {{0x7F, 0xFF, 0xFF, 0xFF, 0x0F}, INT_MAX},
    {{0xC0, 0x80, 0x80, 0x80, 0x10}, INT_MIN},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -INT_MAX},
};

class CompactIndexCase : public ::testing::TestWithParam<IndexCase> {};

TEST_P(CompactIndexCase, BothDecodersReadTheBytesAndTheEncoderWritesThem) {
    const IndexCase& c = GetParam();
    std::vector<std::uint8_t> buffer = c.Bytes;
    // Also makes the position checks meaningful: a decoder that ran one byte too far would not
    // stop at the end of the data.
    buffer.push_back(0x55); // what follows is not part of the value

    std::size_t position = 0;
    EXPECT_EQ(ReadIndexAt(buffer, position), c.Value);
    EXPECT_EQ(position, c.Bytes.size());

    TUTStream stream{std::span<const std::uint8_t>(buffer)};
    EXPECT_EQ(stream.ReadIndex(), c.Value);
    EXPECT_EQ(stream.GetPosition(), c.Bytes.size());

    std::vector<std::uint8_t> written;
    AppendCompactIndex(written, c.Value);
    EXPECT_EQ(written, c.Bytes);
    std::vector<std::uint8_t> builderWritten;
    // The package builder has its own encoder. It must give the same bytes, or the packages built
    // for other tests would not match what the reader expects.
    test::AppendIndexBytes(builderWritten, c.Value);
    EXPECT_EQ(builderWritten, c.Bytes);
}

// The case's bytes in hex: "Bytes_C0_01".
std::string IndexCaseName(const testing::TestParamInfo<IndexCase>& info) {
    static const char digits[] = "0123456789ABCDEF";
    std::string name = "Bytes";
    for (const std::uint8_t byte : info.param.Bytes) {
        name += "_";
        // The high four bits pick the first digit and the low four the second: 0xC0 gives 12 and
        // 0, so "C0".
        name += digits[byte >> 4];
        name += digits[byte & 15];
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Values, CompactIndexCase, ::testing::ValuesIn(kIndexCases), IndexCaseName);

TEST(CompactIndex, RoundTripsEveryBoundary) {
    // INT_MIN is the extreme case because its magnitude, 2^31, doesn't fit in a signed 32-bit
    // integer.
    std::vector<std::int32_t> values = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1};
    // One to four bytes carry 6, 13, 20 and 27 bits, so each power of two here is the first
    // magnitude that needs another byte: 63 fits in one byte, 64 takes two.
    for (std::int64_t boundary : {std::int64_t{1} << 6, std::int64_t{1} << 13,
                                  std::int64_t{1} << 20, std::int64_t{1} << 27}) {
        for (std::int64_t v : {boundary - 1, boundary, boundary + 1}) {
            values.push_back(static_cast<std::int32_t>(v));
            values.push_back(static_cast<std::int32_t>(-v));
        }
    }
    for (std::int32_t value : values) {
        std::vector<std::uint8_t> bytes;
        AppendCompactIndex(bytes, value);
        std::size_t position = 0;
        EXPECT_EQ(ReadIndexAt(bytes, position), value) << value;
        EXPECT_EQ(position, bytes.size()) << value;
        EXPECT_EQ(EncodeCompactIndex(value).Size, bytes.size()) << value;
    }
}

TEST(CompactIndex, OneByteValueEndsWhateverFollows) {
    // 0x05 has bit 6 clear, so the value ends there although the next bytes look like
    // continuations.
    const std::vector<std::uint8_t> bytes = {0x05, 0xFF, 0xFF};
    std::size_t position = 0;
    EXPECT_EQ(ReadIndexAt(bytes, position), 5);
    EXPECT_EQ(position, 1u);
}

TEST(CompactIndex, NeverReadsMoreThanFiveBytes) {
    // Every continuation bit set: the fifth byte ends the value anyway.
    const std::vector<std::uint8_t> bytes = {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::size_t position = 0;
    ReadIndexAt(bytes, position);
    EXPECT_EQ(position, 5u);
}

TEST(CompactIndex, TruncatedValueIsAReadError) {
    // Apart from the empty input, each sequence ends on a byte whose continuation flag is set, so
    // the decoder must ask for a byte that isn't there.
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, {0x40}, {0x40, 0x80}, {0x40, 0x80, 0x80, 0x80}}) {
        std::size_t position = 0;
        EXPECT_THROW(ReadIndexAt(bytes, position), EStreamReadError);
        TUTStream stream{std::span<const std::uint8_t>(bytes)};
        EXPECT_THROW(stream.ReadIndex(), EStreamReadError);
    }
}

TEST(ObjectReference, MapsToRowsAndBack) {
    EXPECT_EQ(ExportIndexOfRef(1), 0);
    EXPECT_EQ(ImportIndexOfRef(-1), 0);
    // The row is -ref - 1, here 2147483648 - 1. Negating INT_MIN in 32 bits would overflow, so the
    // expected value is compared as 64 bits.
    EXPECT_EQ(ImportIndexOfRef(INT_MIN), std::int64_t{INT_MAX});
    EXPECT_EQ(ExportRefOf(4), 5);
    EXPECT_EQ(ImportRefOf(4), -5);
    // 0 refers to neither table, which is why rows are numbered from 1 and -1 in references.
    EXPECT_FALSE(IsExportRef(0));
    EXPECT_FALSE(IsImportRef(0));
}

} // namespace
} // namespace pellisca
