/*
 * Tests a bounds-checked little-endian reader over a byte buffer: the values it gives, how its
 * cursor moves and the exact message when something does not fit. Messages are compared whole,
 * because they carry the field's name, the size asked for, the offset and the bytes left. The
 * refusals are rows of a table, each with its own callable, so one test body serves them all.
 */
#include "platform/ByteReader.h"

#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca {
namespace {

// Each byte is one more than its index, so a wrong offset or byte order shows in the value read.
const std::vector<std::uint8_t> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

TEST(ByteReader, ReadsLittleEndianValuesAndSpans) {
    ByteReader r(kBytes);
    EXPECT_EQ(r.U8("a"), 0x01);
    // The cursor is at 1, so the bytes are 02 and 03, and the low one comes first: 0x0302.
    EXPECT_EQ(r.U16("b"), 0x0302);
    EXPECT_EQ(r.U32("c"), 0x07060504u);
    EXPECT_EQ(r.Remaining(), 1u);
    EXPECT_EQ(r.Bytes(1, "d")[0], 0x08);
    EXPECT_EQ(r.Remaining(), 0u);
    // Asking for nothing is allowed even with the cursor at the very end.
    EXPECT_TRUE(r.Bytes(0, "nothing").empty());
    EXPECT_EQ(r.U32At(4, "e"), 0x08070605u);
    EXPECT_EQ(r.U16At(0, "f"), 0x0201);
    EXPECT_EQ(r.Position(), 8u); // reads at a place leave the cursor
}

struct RefusedRead {
    const char* Name;
    // Shifts only the offset in the message. With a base of 1000 and a seek to 4 it reports offset
    // 1004, but 8 - 4 = 4 bytes left.
    std::size_t Base; // where the bytes start in the file
    // May lie beyond the end: Seek accepts 100 here, and it is the next read that throws, with 0
    // bytes left.
    std::size_t SeekTo;
    std::function<void(ByteReader&)> Read;
    const char* Message;
};

class ByteReaderRefuses : public ::testing::TestWithParam<RefusedRead> {};

TEST_P(ByteReaderRefuses, NamingWhatTheCountAndTheOffset) {
    const RefusedRead& c = GetParam();
    ByteReader r(kBytes, c.Base);
    r.Seek(c.SeekTo);
    try {
        c.Read(r);
        FAIL() << "read";
    } catch (const PelliscaError& e) {
        EXPECT_EQ(std::string(e.what()), c.Message);
    }
}

// The bytes left are counted from the place asked for, not from the cursor: U32At(5) reports 8 - 5
// = 3 although the cursor is still at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteReaderRefuses,
    ::testing::Values(
        RefusedRead{"WordPastTheEnd", 0, 6, [](ByteReader& r) { r.U32("size"); },
                    "size: 4 bytes at offset 6 do not fit in the file (2 bytes left)"},
        RefusedRead{"ByteAfterTheEnd", 0, 8, [](ByteReader& r) { r.U8("flag"); },
                    "flag: 1 byte at offset 8 do not fit in the file (0 bytes left)"},
        RefusedRead{"SeekBeyondTheEnd", 0, 100, [](ByteReader& r) { r.U16("w"); },
                    "w: 2 bytes at offset 100 do not fit in the file (0 bytes left)"},
        RefusedRead{"CountOfRecords", 0, 2, [](ByteReader& r) { r.CheckCount(2, 4, "rows"); },
                    "rows: 2 items of 4 bytes at offset 2 do not fit in the file (6 bytes left)"},
        RefusedRead{"HugeCount", 0, 0, [](ByteReader& r) { r.CheckCount(0x7FFFFFFF, 1, "names"); },
                    "names: 2147483647 items of 1 byte at offset 0 do not fit in the file (8 "
                    "bytes left)"},
        RefusedRead{"NegativeCount", 0, 0, [](ByteReader& r) { r.CheckCount(-3, 2, "words"); },
                    "words: -3 items of 2 bytes at offset 0 do not fit in the file (8 bytes "
                    "left)"},
        RefusedRead{"OffsetsCountFromTheBase", 1000, 4, [](ByteReader& r) { r.Bytes(5, "block"); },
                    "block: 5 bytes at offset 1004 do not fit in the file (4 bytes left)"},
        RefusedRead{"ReadAtAPlace", 0, 0, [](ByteReader& r) { r.U32At(5, "field"); },
                    "field: 4 bytes at offset 5 do not fit in the file (3 bytes left)"}),
    [](const auto& param) { return std::string(param.param.Name); });

// A named reader (a model file) puts the name in front of every message.
TEST(ByteReader, ANamedReaderNamesItsFileAndReadsTextFields) {
    const std::vector<std::uint8_t> bytes = {'a', 'b', 0, 'x', 'c', 'd', 'e', 'f'};
    ByteReader r(bytes);
    r.SetName("m.ms3d");
    // The text ends at the zero byte, yet the cursor moves past the whole field. The x behind the
    // zero is dropped and the next field starts at c.
    EXPECT_EQ(r.FixedText(4, "a name"), "ab");
    EXPECT_EQ(r.FixedText(4, "a name"), "cdef"); // no zero byte: the whole field
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { r.U8("a flag"); },
         "m.ms3d: a flag: 1 byte at offset 8 do not fit in the file (0 bytes left)"},
        {[&] { r.CheckCount(3, 2, "the groups"); },
         "m.ms3d: the groups: 3 items of 2 bytes at offset 8 do not fit in the file (0 bytes "
         "left)"},
        {[&] { r.Fail("group 2 uses material 9"); }, "m.ms3d: group 2 uses material 9"},
    };
    // The rows share one reader and run in order; a refused read leaves the cursor at 8, which the
    // second message relies on.
    for (const auto& [read, message] : cases) {
        try {
            read();
            ADD_FAILURE() << message;
        } catch (const PelliscaError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(ByteReader, CountsThatFitAreReturned) {
    ByteReader r(kBytes);
    EXPECT_EQ(r.CheckCount(2, 4, "rows"), 2u);
    EXPECT_EQ(r.CheckCount(8, 0, "bytes"), 8u); // a size of 0 counts as 1
    EXPECT_EQ(r.CheckCount(0, 1000, "none"), 0u);
    // Nine items against eight bytes: with a size of 0 taken literally, any count would fit.
    EXPECT_THROW(r.CheckCount(9, 0, "bytes"), PelliscaError);
    // The product of count and size never wraps.
    EXPECT_THROW(r.CheckCount(0x7FFFFFFFFFFFFFFF, 0x10, "wrap"), PelliscaError);
    // 2 times 2^63 is 2^64, which wraps to 0 in 64 bits and would then seem to fit into 8 bytes.
    EXPECT_FALSE(CountFits(2, std::size_t{1} << 63, 8));
}

} // namespace
} // namespace pellisca
