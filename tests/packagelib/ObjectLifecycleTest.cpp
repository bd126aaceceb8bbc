/*
 * Checks how an object is loaded, parsed, counted and released, on small packages built in memory.
 * ReadObject copies the export's bytes, parses them if asked and adds one to a read count;
 * ReleaseObject takes one off, and the data goes when the count reaches zero. The fixture holds
 * one package with healthy, empty, class, stateful and broken exports, and its tests fetch them by
 * name through Object(). The ObjectBounds tests build their own packages, with serial ranges
 * outside the file or damaged bodies. Both groups also check that a failed read leaves the object
 * in a state that can be released.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "packagelib/ObjectErrors.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;

// A package with an actor-like object (two properties, four bytes after
// them), an empty export, a class object and an object with a state frame.
class ObjectLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        PackageBuilder b(69);
        const auto engine = b.AddImport("Core", "Package", 0, "Engine");
        const auto actor = b.AddImport("Core", "Class", engine, "Actor");
        PropertyBodyBuilder props(b);
        props.Int("Health", 100).Str("MenuName", "Cow");
        // Finish ends the list and adds four more bytes, which no property claims; the first test
        // expects them as 4 unread bytes.
        b.AddExport(actor, "Cow0", 0, props.Finish({1, 2, 3, 4}));
        // No body is given, so the serial size is 0.
        b.AddExport(actor, "Empty0");
        PropertyBodyBuilder classBody(b);
        // A class reference of 0 makes this row a class object, so its three bytes are not taken
        // for properties.
        b.AddExport(0, "CowClass", 0, {9, 9, 9});

        PropertyBodyBuilder stateful(b);
        // The execution state comes before the properties, and the flag bit 0x02000000 below tells
        // the reader to expect it.
        stateful.ExecutionState(0, 3).Int("Health", 7);
        PackageBuilder::Export row;
        row.ClassRef = actor;
        row.ObjectName = "Stateful0";
        row.ObjectFlags = 0x02000000u | 0x00070004u;
        row.Body = stateful.Finish();
        b.AddExport(row);

        PropertyBodyBuilder stateWithCode(b);
        // With a non-zero first value the frame carries one more value, here 120. Stateful0 has 0
        // there and leaves it out, so the two exports cover both lengths.
        stateWithCode.ExecutionState(5, 3, 120).Int("Health", 8);
        // The row is used again, so Stateful1 keeps the class and the flags set for Stateful0.
        row.ObjectName = "Stateful1";
        row.Body = stateWithCode.Finish();
        b.AddExport(row);

        // A tag that claims more bytes than the body holds.
        PropertyBodyBuilder broken(b);
        broken.Int("Health", 1);
        // Body() and not Finish(): without the end of the list, the tag appended next is read as
        // another property.
        std::vector<std::uint8_t> body = broken.Body();
        test::AppendIndexBytes(body, b.Name("Armor"));
        body.push_back(0x72); // Int, size from an int32
        // Close to the largest int32, so a bounds check that adds a position of 16 or more in
        // signed 32-bit arithmetic would overflow.
        test::AppendInt32(body, 0x7FFFFFF0);
        b.AddExport(actor, "Broken0", 0, body);
        package_.LoadFromMemory("Cows.u", b.Build());
    }

    TUTObject& Object(std::string_view name) {
        const int index = package_.FindObject(kTableExports, kMatchObjectName, 0, name);
        // EXPECT and not ASSERT, because gtest's fatal checks work only in functions that return
        // void.
        EXPECT_GE(index, 0) << name;
        return package_.GetExport(index)->GetObject();
    }

    // Owns the objects that Object() returns by reference, so those references last as long as the
    // fixture.
    TUTPackage package_;
};

TEST_F(ObjectLifecycle, ReadsPropertiesAndCountsUnreadBytes) {
    TUTObject& cow = Object("Cow0");
    EXPECT_FALSE(cow.IsLoaded());
    // -1 stands for "not parsed yet" and differs from 0, which means that everything was read.
    EXPECT_EQ(cow.GetUnreadBytes(), -1);
    cow.ReadObject(true);
    EXPECT_TRUE(cow.IsParsed());
    EXPECT_EQ(cow.GetUnreadBytes(), 4);
    const TUTPropertyList& list = cow.GetProperties();
    // The terminator is kept as an item of its own: Health, MenuName and None make three.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->GetDescription(), "Health (Int) = 100");
    EXPECT_EQ(list.GetItem(1)->GetDescription(), "MenuName (Str) = \"Cow\"");
    EXPECT_EQ(list.GetItem(2)->Name, "None");
    EXPECT_EQ(list.GetItem(2)->TypeCode, 0);
    EXPECT_EQ(list.GetItem(2)->ArrayIndex, -1);
    // Parsing leaves the copied data rewound to its start, so a later reader begins at byte 0.
    EXPECT_EQ(cow.GetData().GetPosition(), 0u);
    // The package stream is open only while the bytes are copied; asking for it afterwards throws.
    EXPECT_THROW(package_.GetStream(), PelliscaError); // closed again
    cow.ReleaseObject();
    EXPECT_FALSE(cow.IsLoaded());
}

TEST_F(ObjectLifecycle, NestedReadsReleaseOnTheLastCall) {
    TUTObject& cow = Object("Cow0");
    cow.ReadObject(true);
    cow.ReadObject(true);
    // The count goes 2, 1, 0, and the properties must survive the first release.
    EXPECT_EQ(cow.GetReadCount(), 2);
    cow.ReleaseObject();
    EXPECT_TRUE(cow.IsParsed());
    EXPECT_EQ(cow.GetProperties().Count(), 3);
    cow.ReleaseObject();
    EXPECT_FALSE(cow.IsLoaded());
    EXPECT_FALSE(cow.IsParsed());
    EXPECT_THROW(cow.GetProperties(), EAssertionFailed);
    cow.ReleaseObject(); // one too many: harmless
    // The extra release must not push the count below zero, or the next ReadObject would not bring
    // it back to one.
    EXPECT_EQ(cow.GetReadCount(), 0);
}

TEST_F(ObjectLifecycle, LoadThenParse) {
    TUTObject& cow = Object("Cow0");
    cow.ReadObject(false);
    EXPECT_TRUE(cow.IsLoaded());
    EXPECT_FALSE(cow.IsParsed());
    EXPECT_EQ(cow.GetUnreadBytes(), -1);
    // Being loaded is enough for the accessor: it returns an empty list here, where an object that
    // was not loaded throws.
    EXPECT_EQ(cow.GetProperties().Count(), 0);
    EXPECT_EQ(cow.GetData().GetSize(), static_cast<std::size_t>(cow.GetSerialSize()));
    // Parses the object that is already loaded and also counts as a second read, which is why two
    // releases are needed below.
    cow.ReadObject(true);
    EXPECT_TRUE(cow.IsParsed());
    EXPECT_EQ(cow.GetProperties().Count(), 3);
    EXPECT_EQ(cow.GetSerialStart(), cow.GetSerialOffset());
    cow.ReleaseObject();
    EXPECT_TRUE(cow.IsParsed());
    cow.ReleaseObject();
    EXPECT_FALSE(cow.IsLoaded());
}

TEST_F(ObjectLifecycle, AccessorBeforeReadNamesTheObject) {
    TUTObject& cow = Object("Cow0");
    try {
        cow.GetProperties();
        // Reached only if nothing was thrown; it makes the lack of an exception a failure.
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_STREQ(e.what(), "Cow0: ReadObject was not called for this object!");
    }
}

TEST_F(ObjectLifecycle, EmptyExportLoadsButNeverParses) {
    TUTObject& empty = Object("Empty0");
    empty.ReadObject(true);
    EXPECT_TRUE(empty.IsLoaded());
    // Parsing was asked for, but with no bytes there is nothing to parse, so the object stays in
    // the loaded state and its unread count stays -1.
    EXPECT_FALSE(empty.IsParsed());
    EXPECT_EQ(empty.GetUnreadBytes(), -1);
    EXPECT_EQ(empty.GetProperties().Count(), 0);
    empty.ReleaseObject();
}

TEST_F(ObjectLifecycle, ClassObjectsHaveNoPropertiesInTheCommonPart) {
    TUTObject& cls = Object("CowClass");
    EXPECT_EQ(cls.GetClassRef(), 0);
    // The plain reader of the common part, whatever the table maps "" to.
    TUTObject plain(package_, cls.GetExportIndex());
    plain.ReadObject(true);
    // Not even a terminator is added, unlike the lists above, and all three bytes remain unread.
    EXPECT_EQ(plain.GetProperties().Count(), 0);
    EXPECT_EQ(plain.GetUnreadBytes(), 3);
    plain.ReleaseObject();
}

TEST_F(ObjectLifecycle, ExecutionStateFrameIsSkipped) {
    struct Case {
        const char* Name;
        int Health;
    };
    for (const Case c : {Case{"Stateful0", 7}, Case{"Stateful1", 8}}) {
        TUTObject& object = Object(c.Name);
        object.ReadObject(true);
        // Health and the terminator. If the frame were not skipped exactly, its bytes or the ones
        // after it would be read as property tags and these numbers would not come out.
        ASSERT_EQ(object.GetProperties().Count(), 2) << c.Name;
        EXPECT_EQ(object.GetProperties().GetItem(0)->GetValue().ToInt(), c.Health);
        EXPECT_EQ(object.GetUnreadBytes(), 0);
        object.ReleaseObject();
    }
}

TEST_F(ObjectLifecycle, FailedParseLeavesTheObjectLoaded) {
    TUTObject& broken = Object("Broken0");
    try {
        broken.ReadObject(true);
        FAIL() << "no error";
    } catch (const EReadingUTProperty& e) {
        EXPECT_STREQ(e.what(), "Exception reading property Armor");
    }
    EXPECT_TRUE(broken.IsLoaded());
    EXPECT_FALSE(broken.IsParsed());
    // The failed read still counts, because the bytes were loaded before parsing threw. Together
    // with the second attempt that makes two, hence the two releases at the end.
    EXPECT_EQ(broken.GetReadCount(), 1);
    EXPECT_THROW(package_.GetStream(), PelliscaError); // closed again
    // A second attempt fails the same way instead of reading from the middle.
    EXPECT_THROW(broken.ReadObject(true), EReadingUTProperty);
    broken.ReleaseObject();
    broken.ReleaseObject();
    EXPECT_FALSE(broken.IsLoaded());
}

TEST_F(ObjectLifecycle, RowValuesAndFullName) {
    TUTObject& cow = Object("Cow0");
    EXPECT_EQ(cow.GetClassName(), "Actor");
    EXPECT_EQ(cow.GetObjectName(), "Cow0");
    // The object has no outer object, so the full name is the bare name.
    EXPECT_EQ(cow.GetFullName(), "Cow0");
    EXPECT_EQ(cow.GetObjectFlags(), 0x00070004u);
    EXPECT_EQ(&cow.GetPackage(), &package_);
}

TEST(ObjectBounds, SerialRangesOutsideTheFileFailCleanly) {
    PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto actor = b.AddImport("Core", "Class", engine, "Actor");
    b.AddExport(actor, "Cow0", 0, PropertyBodyBuilder(b).Finish());
    PackageBuilder::Layout layout;
    std::vector<std::uint8_t> file = b.Build(&layout);
    TUTPackage package;
    package.LoadFromMemory("Cows.u", file);
    // Claim a size far beyond the file: the copy fails before allocating.
    package.GetExport(0)->SerialSize = 0x7FFFFFFF;
    TUTObject& object = package.GetExport(0)->GetObject();
    EXPECT_THROW(object.ReadObject(true), PelliscaError);
    // Here the copy itself failed, so nothing was loaded, in contrast to a failure while parsing.
    EXPECT_FALSE(object.IsLoaded());
    object.ReleaseObject();
    package.GetExport(0)->SerialSize = 4;
    package.GetExport(0)->SerialOffset = static_cast<std::int32_t>(file.size()) - 2;
    // Now the size is small but the range starts 2 bytes before the end of the file, so 4 bytes
    // reach 2 past it. With a file of 100 bytes that is 98 to 102.
    EXPECT_THROW(object.ReadObject(true), PelliscaError);
    object.ReleaseObject();
    EXPECT_THROW(package.GetStream(), PelliscaError); // closed again
}

// Each case damages the common part of a body in its own way. The first two must throw, while the
// last one is odd but readable.
TEST(ObjectBounds, HostileCommonParts) {
    struct Case {
        const char* Name;
        std::uint32_t Flags;
        std::vector<std::uint8_t> Body;
    };
    PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto actor = b.AddImport("Core", "Class", engine, "Actor");
    // Body() leaves out the end of the list, so the reader looks for another tag after Health and
    // runs out of data.
    std::vector<std::uint8_t> unterminated = PropertyBodyBuilder(b).Int("Health", 1).Body();
    std::vector<std::uint8_t> shortFrame;
    test::AppendIndexBytes(shortFrame, 1);
    test::AppendIndexBytes(shortFrame, 1);
    // Only three bytes follow the two indices, too few for the rest of the frame that the flags
    // announce.
    shortFrame.insert(shortFrame.end(), {1, 2, 3});
    std::vector<std::uint8_t> hugeIndex;
    test::AppendIndexBytes(hugeIndex, b.Name("Health"));
    // After the tag byte come four bytes of array index and four of value. The index FF FF FF FF
    // is read as 0x3FFFFFFF, since its two top bits are not part of the number.
    hugeIndex.insert(hugeIndex.end(), {0xA2, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0});
    test::AppendIndexBytes(hugeIndex, b.Name("None"));
    const Case cases[] = {
        {"NoTerminator", 0x00070004u, unterminated},
        {"ShortFrame", 0x02070004u, shortFrame},
        {"HugeArrayIndex", 0x00070004u, hugeIndex},
    };
    for (const Case& c : cases) {
        PackageBuilder::Export row;
        row.ClassRef = actor;
        row.ObjectName = c.Name;
        row.ObjectFlags = c.Flags;
        row.Body = c.Body;
        b.AddExport(row);
    }
    TUTPackage package;
    package.LoadFromMemory("Hostile.u", b.Build());
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTObject& object = package.GetExport(i)->GetObject();
        SCOPED_TRACE(object.GetObjectName());
        // Both outcomes are checked by name: reading through is right only for HugeArrayIndex, and
        // throwing only for the other two.
        try {
            object.ReadObject(true);
            // A big array index is only a number: the list still reads.
            EXPECT_EQ(object.GetObjectName(), "HugeArrayIndex");
            EXPECT_EQ(object.GetProperties().GetItem(0)->ArrayIndex, 0x3FFFFFFF);
        } catch (const PelliscaError& e) {
            EXPECT_NE(object.GetObjectName(), "HugeArrayIndex") << e.what();
            EXPECT_FALSE(object.IsParsed());
        }
        // One release is enough after success and after failure alike.
        object.ReleaseObject();
        EXPECT_FALSE(object.IsLoaded());
    }
}

} // namespace
} // namespace pellisca
