/*
 * Feeds hand-written bytes to TUTStream and checks the values it returns and the errors it raises.
 * Reads advance one shared position, so the order of calls in a test must match the order of its
 * bytes. Reads that the data cannot satisfy are expected to end in EStreamReadError.
 */
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

TEST(TUTStream, ReadsLittleEndianValuesAndStrings) {
    TUTStream s(Bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x00, 0x80, 0x3F,
                       'a',  'b',  0x00, 0x03, 'x',  'y',  0x00, 0x02, 'q',  'r'}));
    EXPECT_EQ(s.ReadByte(), 0x01);
    EXPECT_EQ(s.ReadWord(), 0x0302);
    // Low byte first: 04 05 06 07 becomes 0x07060504, and 00 00 80 3F below is the float 1.0.
    EXPECT_EQ(s.ReadInt32(), 0x07060504);
    EXPECT_EQ(s.ReadFloat(), 1.0f);
    EXPECT_EQ(s.ReadZString(), "ab");
    EXPECT_EQ(s.ReadString(), "xy");      // length 3, zero dropped
    EXPECT_EQ(s.ReadSizedString(), "qr"); // kept as it is
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST(TUTStream, EveryReadPastTheEndIsAReadError) {
    const auto bytes = Bytes({0x01, 0x02, 0x03});
    using Read = void (*)(TUTStream&);
    const Read reads[] = {
        [](TUTStream& s) { s.ReadInt32(); },  [](TUTStream& s) { s.ReadInt64(); },
        [](TUTStream& s) { s.ReadGuid(); },   [](TUTStream& s) { s.ReadZString(); },
        [](TUTStream& s) { s.ReadBytes(4); }, [](TUTStream& s) { s.ReadBytes(-1); },
        [](TUTStream& s) { s.Skip(4); },      [](TUTStream& s) { s.Seek(100), s.ReadByte(); },
        [](TUTStream& s) { s.Seek(-1); },
    };
    for (const Read& read : reads) {
        // A fresh stream for each read, so that a position moved by one case cannot affect the
        // next.
        TUTStream s{std::span<const std::uint8_t>(bytes)};
        EXPECT_THROW(read(s), EStreamReadError);
    }
}

TEST(TUTStream, StringLengthBeyondTheDataIsRefusedBeforeAllocating) {
    // A compact length of about two billion over three bytes of data.
    TUTStream sized(Bytes({0x7F, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b', 'c'}));
    // The exception type matters: an attempt to allocate first could surface as a standard library
    // error instead.
    EXPECT_THROW(sized.ReadSizedString(), EStreamReadError);
    // In a compact number 0x80 is the sign and the low six bits the start of the magnitude, so
    // 0x85 is -5.
    TUTStream negative(Bytes({0x85, 'a'}));
    EXPECT_THROW(negative.ReadString(), EStreamReadError);
    // Here the length is a plain byte, 255, with two bytes behind it.
    TUTStream nameLength(Bytes({0xFF, 'a', 'b'}));
    EXPECT_THROW(nameLength.ReadByteSizedString(), EStreamReadError);
}

TEST(TUTStream, ZeroLengthStringsAreEmpty) {
    // The last two bytes are a length of one and a lone terminator, which also counts as empty.
    TUTStream s(Bytes({0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.ReadByteSizedString(), "");
    EXPECT_EQ(s.ReadByteSizedString(), "");
}

} // namespace
} // namespace pellisca
