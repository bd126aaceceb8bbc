/*
 * Checks how a parsed property list numbers the elements of stored arrays, finds properties by
 * name and falls back to default values, and how TUTVariant converts between kinds.
 * PropertyListFixture lets a test's lambda fill a body builder, wraps the result in an in-memory
 * package with one export and reads that object, after which the test queries the list through
 * List(). Item positions in the expectations are the order of the calls in the lambda, with the
 * terminating None last.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;

// Reads the property list of one object built by fill.
class PropertyListFixture {
public:
    template <class Fill> explicit PropertyListFixture(Fill fill) {
        PackageBuilder b(69);
        const auto engine = b.AddImport("Core", "Package", 0, "Engine");
        const auto actor = b.AddImport("Core", "Class", engine, "Actor");
        PropertyBodyBuilder p(b);
        fill(p);
        // The body must be finished before Build, since its names and this export have to be in
        // the builder by then. It is the sole export, hence GetExport(0) below.
        b.AddExport(actor, "Obj0", 0, p.Finish());
        package_.LoadFromMemory("List.u", b.Build());
        object_ = &package_.GetExport(0)->GetObject();
        object_->ReadObject(true);
    }
    // Runs before the members are destroyed, so package_, through which object_ was obtained,
    // still exists when the object is released.
    ~PropertyListFixture() { object_->ReleaseObject(); }
    const TUTPropertyList& List() { return object_->GetProperties(); }

private:
    TUTPackage package_;
    TUTObject* object_ = nullptr;
};

TEST(PropertyList, ElementZeroOfStoredArrays) {
    PropertyListFixture f([](PropertyBodyBuilder& p) {
        p.Bool("ChangesWithTeam", true)
            .Bool("Other", true)
            .Int("ChangesWithTeam", 5, 2)
            .Int("Lone", 1)
            .Int("MultiSkins", 4) // a known array: element 0 even alone
            .Int("multiskins", 4) // the known names match their exact case only
            .Int("Pair", 1)
            .Int("pair", 2); // a different name for this pass
    });
    // Item 0 was stored without an index but becomes element 0, because item 2 has the same name
    // with index 2. This pass compares names with their case: Pair and pair both stay at -1, and
    // of the two skins names it is the lower-case one, item 5, that becomes element 0 on its own.
    const TUTPropertyList& list = f.List();
    EXPECT_EQ(list.GetItem(0)->ArrayIndex, 0);
    EXPECT_EQ(list.GetItem(1)->ArrayIndex, -1);
    EXPECT_EQ(list.GetItem(2)->ArrayIndex, 2);
    EXPECT_EQ(list.GetItem(3)->ArrayIndex, -1);
    EXPECT_EQ(list.GetItem(4)->ArrayIndex, -1);
    EXPECT_EQ(list.GetItem(5)->ArrayIndex, 0);
    EXPECT_EQ(list.GetItem(6)->ArrayIndex, -1);
    EXPECT_EQ(list.GetItem(7)->ArrayIndex, -1);
    EXPECT_EQ(list.GetItem(8)->Name, "None");
    EXPECT_EQ(list.GetItem(8)->ArrayIndex, -1);

    struct Case {
        const char* Name;
        int Item; // -1: not found
    };
    // Unlike the numbering, lookup ignores case and returns the first match, so "Pair" gives item
    // 6. A bare name does not find an item that has an index, and "[0]" does not find one at -1.
    // An index that is no number counts as 0.
    const Case cases[] = {
        {"ChangesWithTeam[0]", 0},
        {"changeswithteam[2]", 2},
        {"ChangesWithTeam", -1},
        {"ChangesWithTeam[1]", -1},
        {"Other", 1},
        {"OTHER", 1},
        {"Other[0]", -1},
        {"Lone", 3},
        {"MultiSkins", 4},
        {"multiskins[0]", 5},
        {"Pair", 6},
        {"Missing", -1},
        {"ChangesWithTeam[x]", 0},
        {"ChangesWithTeam[", 0},
        {"None", 8},
    };
    for (const Case& c : cases) {
        const TUTProperty* found = list.FindProperty(c.Name);
        const TUTProperty* expected = c.Item < 0 ? nullptr : list.GetItem(c.Item);
        EXPECT_EQ(found, expected) << c.Name;
    }
}

TEST(PropertyList, OnlyElementKeepsNoIndex) {
    PropertyListFixture f([](PropertyBodyBuilder& p) { p.Bool("ChangesWithTeam", true); });
    EXPECT_NE(f.List().FindProperty("ChangesWithTeam"), nullptr);
    EXPECT_EQ(f.List().FindProperty("ChangesWithTeam[0]"), nullptr);
}

TEST(PropertyList, ValuesWithDefaults) {
    PropertyListFixture f([](PropertyBodyBuilder& p) { p.Int("Health", 40).Str("Name", "x"); });
    // The default is returned for a missing name alone: HEALTH finds the stored 40 and ignores the
    // 7.
    EXPECT_EQ(f.List().GetValue("Missing", TUTVariant::FromInt(7)).ToInt(), 7);
    EXPECT_EQ(f.List().GetValue("HEALTH", TUTVariant::FromInt(7)).ToInt(), 40);
    EXPECT_TRUE(f.List().GetValueOrEmpty("Missing").IsEmpty());
    EXPECT_EQ(f.List().GetValueOrEmpty("Missing").ToInt(), 0);
    EXPECT_EQ(f.List().GetItem(-1), nullptr);
    EXPECT_EQ(f.List().GetItem(3), nullptr);
    // Two properties and the None terminator, which counts as an item, so 3 is the first position
    // past the end.
    EXPECT_EQ(f.List().Count(), 3);
}

TEST(Variant, Conversions) {
    EXPECT_EQ(TUTVariant().ToInt(), 0);
    EXPECT_EQ(TUTVariant().ToText(), "");
    EXPECT_EQ(TUTVariant::FromByte(7).ToText(), "7");
    EXPECT_EQ(TUTVariant::FromBool(true).ToInt(), 1);
    EXPECT_EQ(TUTVariant::FromBool(false).ToText(), "False");
    EXPECT_EQ(TUTVariant::FromDouble(2.75).ToInt(), 2);
    EXPECT_EQ(TUTVariant::FromDouble(2.75).ToText(), "2.75");
    // A double outside the range of int gives 0, as does text that is no number.
    EXPECT_EQ(TUTVariant::FromDouble(1e300).ToInt(), 0);
    EXPECT_EQ(TUTVariant::FromText("12").ToInt(), 12);
    EXPECT_EQ(TUTVariant::FromText("abc").ToInt(), 0);
    EXPECT_TRUE(TUTVariant::FromText("True").ToBool());
    EXPECT_FALSE(TUTVariant::FromText("no").ToBool());
    EXPECT_EQ(TUTVariant::FromWord(65535).ToInt(), 65535);
}

} // namespace
} // namespace pellisca
