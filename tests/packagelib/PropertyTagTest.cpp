/*
 * Checks ReadPropertyTag, which decodes one property from a stream: a name index, an info byte,
 * then depending on that byte a struct name, a size, an array index and the value. The fixture
 * builds a small package to resolve names against, and each test assembles a tag by hand and
 * checks the filled TUTProperty together with the stream position, so that reading too much or too
 * little is noticed. The later tests cover the terminator, an unknown type and the error text for
 * damaged tags.
 */
#include "packagelib/PropertyTag.h"

#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "packagelib/ObjectErrors.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TUTProperty.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;

// Reads tags from hand-written bytes against a package whose names are
// None, Health, Vector, bHidden.
class PropertyTag : public ::testing::Test {
protected:
    void SetUp() override {
        PackageBuilder b(69);
        // The returned indices are what the tests write as tag names, so they must refer to the
        // same table that package_ loads below.
        none_ = b.Name("None");
        health_ = b.Name("Health");
        vector_ = b.Name("Vector");
        hidden_ = b.Name("bHidden");
        package_.LoadFromMemory("Tags.u", b.Build());
    }

    // Reads one tag; returns the stream position after it.
    std::size_t Read(const std::vector<std::uint8_t>& bytes, TUTProperty& property,
                     bool expectMore = true) {
        // The stream gets its own copy of the bytes, so a test can go on comparing against its
        // vector.
        TUTStream stream{std::vector<std::uint8_t>(bytes)};
        EXPECT_EQ(ReadPropertyTag(package_, property, stream), expectMore);
        return stream.GetPosition();
    }

    TUTPackage package_;
    int none_ = 0, health_ = 0, vector_ = 0, hidden_ = 0;
};

TEST_F(PropertyTag, InfoByteLayouts) {
    struct Case {
        std::vector<std::uint8_t> AfterName; // info byte onwards
        std::int32_t TypeCode;
        std::size_t ValueSize;
        std::int32_t ArrayIndex;
    };
    // The low four bits of the info byte are the type, the next three a size code and the top bit
    // the array flag. Codes 0 to 4 mean 1, 2, 4, 12 and 16 bytes; 5, 6 and 7 mean that the size
    // follows in one, two or four bytes. 0xA2 is thus flag set, code 2 (four bytes), type 2.
    const Case cases[] = {
        {{0x22, 1, 0, 0, 0}, 2, 4, -1},
        {{0x52, 4, 1, 0, 0, 0}, 2, 4, -1},                // explicit size byte
        {{0x62, 4, 0, 1, 0, 0, 0}, 2, 4, -1},             // explicit uint16 size
        {{0x72, 4, 0, 0, 0, 1, 0, 0, 0}, 2, 4, -1},       // explicit int32 size
        {{0xA2, 5, 1, 0, 0, 0}, 2, 4, 5},                 // one-byte array index
        {{0xA2, 0x81, 0x02, 1, 0, 0, 0}, 2, 4, 258},      // two-byte index
        {{0xA2, 0xC0, 1, 2, 3, 1, 0, 0, 0}, 2, 4, 66051}, // four-byte index
        {{0x01, 7}, 1, 1, -1},
        {{0x24, 0, 0, 0x80, 0x3F}, 4, 4, -1},
        {{0x09, 0xEE}, 9, 1, -1},
        {{0x3B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11, 12, -1},
        {{0x4F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 15, 16, -1},
        {{0x1E, 0, 0}, 14, 2, -1},
    };
    // Sizes are stored low byte first, array indices high byte first. The index bytes 0x81 0x02
    // lose their marker bit and give 1 * 256 + 2 = 258; 0xC0 1 2 3 loses two marker bits and gives
    // 65536 + 512 + 3 = 66051.
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes;
        test::AppendIndexBytes(bytes, health_);
        bytes.insert(bytes.end(), c.AfterName.begin(), c.AfterName.end());
        TUTProperty p;
        EXPECT_EQ(Read(bytes, p), bytes.size()) << int(c.AfterName[0]);
        EXPECT_TRUE(p.Valid);
        EXPECT_EQ(p.Name, "Health");
        EXPECT_EQ(p.TypeCode, c.TypeCode) << int(c.AfterName[0]);
        EXPECT_EQ(p.Value.size(), c.ValueSize) << int(c.AfterName[0]);
        EXPECT_EQ(p.ArrayIndex, c.ArrayIndex) << int(c.AfterName[0]);
        EXPECT_EQ(p.Package, &package_);
    }
}

TEST_F(PropertyTag, BoolValueIsTheArrayFlag) {
    // 0x83 and 0x03 are both type 3 and differ in the top bit alone. For a bool that bit is the
    // value, so no array index follows and ArrayIndex stays -1. Size code 0 would mean one byte
    // for other types, but here nothing is read from the stream; the single value byte is made
    // from the flag.
    for (const auto& [info, value] : {std::pair{0x83, 1}, std::pair{0x03, 0}}) {
        std::vector<std::uint8_t> bytes;
        test::AppendIndexBytes(bytes, hidden_);
        bytes.push_back(static_cast<std::uint8_t>(info));
        bytes.push_back(0x55); // the next tag's first byte: not consumed
        TUTProperty p;
        EXPECT_EQ(Read(bytes, p), bytes.size() - 1);
        EXPECT_EQ(p.TypeCode, 3);
        EXPECT_EQ(p.ArrayIndex, -1);
        ASSERT_EQ(p.Value.size(), 1u);
        EXPECT_EQ(p.Value[0], value);
        EXPECT_EQ(p.GetValueText(), value ? "True" : "False");
    }
}

TEST_F(PropertyTag, StructTagCarriesItsName) {
    std::vector<std::uint8_t> bytes;
    test::AppendIndexBytes(bytes, health_);
    // Type 10 with size code 3, twelve bytes for three floats. The struct's name index stands
    // between the info byte and the value and is not counted in the size.
    bytes.push_back(0x3A);
    test::AppendIndexBytes(bytes, vector_);
    for (float f : {1.0f, 2.0f, 3.0f}) {
        test::PropertyBodyBuilder::AppendFloat(bytes, f);
    }
    TUTProperty p;
    EXPECT_EQ(Read(bytes, p), bytes.size());
    EXPECT_EQ(p.TypeCode, 10);
    EXPECT_EQ(p.StructName, "Vector");
    EXPECT_EQ(p.GetValueText(), "(X=1.000000, Y=2.000000, Z=3.000000)");
    // Describe takes the position of a struct member, so 1 is the second float.
    const TUTDescribed y = p.Describe(1);
    EXPECT_EQ(y.Name, "Y");
    EXPECT_EQ(y.TypeCode, 4);
    EXPECT_EQ(y.Text, "2.000000");
    EXPECT_EQ(y.TypeName, "Float");
    EXPECT_EQ(p.StructElementCount(), 3);
}

TEST_F(PropertyTag, TerminatorInAnyCase) {
    PackageBuilder b(69);
    const int upper = b.Name("NONE");
    TUTPackage package;
    package.LoadFromMemory("T.u", b.Build());
    std::vector<std::uint8_t> bytes;
    test::AppendIndexBytes(bytes, upper);
    // The terminator ends at its name: no info byte follows it. The position of 1 below shows that
    // the one-byte index was all that was consumed. The name keeps its stored spelling in the
    // description.
    bytes.push_back(0x22); // not read
    TUTStream stream{std::vector<std::uint8_t>(bytes)};
    TUTProperty p;
    EXPECT_FALSE(ReadPropertyTag(package, p, stream));
    EXPECT_EQ(stream.GetPosition(), 1u);
    EXPECT_TRUE(p.Valid);
    EXPECT_EQ(p.TypeCode, 0);
    EXPECT_EQ(p.ArrayIndex, -1);
    EXPECT_TRUE(p.Value.empty());
    EXPECT_EQ(p.GetDescription(), "NONE");
}

TEST_F(PropertyTag, TypeZeroUnderAnotherNameBecomesABuffer) {
    std::vector<std::uint8_t> bytes;
    test::AppendIndexBytes(bytes, health_);
    bytes.push_back(0x20); // type 0, four bytes
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    TUTProperty p;
    EXPECT_EQ(Read(bytes, p), bytes.size());
    // Type 0 is an end marker only under the name None. Here the four value bytes are consumed, so
    // the next tag would be read from the right place, but they are not kept: Value is empty and
    // the type becomes 256.
    EXPECT_EQ(p.TypeCode, 256);
    EXPECT_EQ(p.StructName, "Unknown type 0x00");
    EXPECT_TRUE(p.Value.empty());
    EXPECT_EQ(p.GetDescription(), "Health (Unknown type 0x00) = ");
}

TEST_F(PropertyTag, FailuresNameTheProperty) {
    struct Case {
        std::vector<std::uint8_t> Bytes;
        const char* Message;
    };
    // Info byte 0x22 promises four value bytes and two follow.
    std::vector<std::uint8_t> truncatedValue;
    test::AppendIndexBytes(truncatedValue, health_);
    truncatedValue.insert(truncatedValue.end(), {0x22, 1, 2});
    std::vector<std::uint8_t> hugeSize;
    test::AppendIndexBytes(hugeSize, health_);
    // An explicit int32 size of 2147483647 with one byte left; the next case has the same layout
    // with a size of -1. Both must end in the reader's own error.
    hugeSize.insert(hugeSize.end(), {0x72, 0xFF, 0xFF, 0xFF, 0x7F, 0});
    std::vector<std::uint8_t> negativeSize;
    test::AppendIndexBytes(negativeSize, health_);
    negativeSize.insert(negativeSize.end(), {0x72, 0xFF, 0xFF, 0xFF, 0xFF, 0});
    std::vector<std::uint8_t> badStructName;
    test::AppendIndexBytes(badStructName, health_);
    badStructName.push_back(0x3A);
    test::AppendIndexBytes(badStructName, 5000);
    std::vector<std::uint8_t> badName;
    test::AppendIndexBytes(badName, 4321);
    std::vector<std::uint8_t> missingIndex;
    test::AppendIndexBytes(missingIndex, health_);
    missingIndex.push_back(0xA2);
    // The message holds as much as was known at the failure: <unknown> when not even the name
    // index could be read, the bare number when the index is beyond the name table, and the name
    // itself once it was resolved.
    const Case cases[] = {
        {{}, "Exception reading property <unknown>"},
        {badName, "Exception reading property 4321"},
        {truncatedValue, "Exception reading property Health"},
        {hugeSize, "Exception reading property Health"},
        {negativeSize, "Exception reading property Health"},
        {badStructName, "Exception reading property Health"},
        {missingIndex, "Exception reading property Health"},
    };
    for (const Case& c : cases) {
        TUTStream stream{std::vector<std::uint8_t>(c.Bytes)};
        TUTProperty p;
        try {
            ReadPropertyTag(package_, p, stream);
            // Non-fatal, so the remaining cases still run when one of them fails to throw.
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const EReadingUTProperty& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

} // namespace
} // namespace pellisca
