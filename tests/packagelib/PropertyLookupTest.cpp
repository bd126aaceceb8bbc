#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/TempDir.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;
using test::TempDir;

// Writes script declarations (enumerations, variables, structs) into a
// package being built, each body beginning with its empty property list.
class ScriptWriter {
public:
    explicit ScriptWriter(PackageBuilder& b) : b_(b) {
        const auto core = b.AddImport("Core", "Package", 0, "Core");
        for (const char* name : {"Enum", "ByteProperty", "IntProperty", "FloatProperty",
                                 "StructProperty", "Struct", "Const"}) {
            classes_[name] = b.AddImport("Core", "Class", core, name);
        }
    }

    // Returns the export reference.
    std::int32_t Enum(std::string_view name, std::int32_t outer,
                      std::initializer_list<std::string_view> values) {
        auto body = Head(0);
        test::AppendIndexBytes(body, static_cast<std::int32_t>(values.size()));
        for (auto value : values) {
            test::AppendIndexBytes(body, b_.Name(value));
        }
        return b_.AddExport(classes_["Enum"], name, outer, body);
    }

    // A variable of kind "ByteProperty", "IntProperty", ...; extraRef is the
    // enumeration of a byte or the struct of a struct variable.
    std::int32_t Variable(const char* kind, std::string_view name, std::int32_t outer,
                          std::int32_t next = 0, std::int32_t extraRef = 0) {
        auto body = Head(next);
        body.insert(body.end(), {1, 0, 1, 0}); // ArrayDim, ElementSize
        test::AppendInt32(body, 0);            // flags
        test::AppendIndexBytes(body, b_.Name("None"));
        if (std::string_view(kind) == "ByteProperty" ||
            std::string_view(kind) == "StructProperty") {
            test::AppendIndexBytes(body, extraRef);
        }
        return b_.AddExport(classes_[kind], name, outer, body);
    }

    std::int32_t Const(std::string_view name, std::int32_t outer, std::int32_t next) {
        auto body = Head(next);
        test::AppendIndexBytes(body, 2);
        body.insert(body.end(), {'1', 0});
        return b_.AddExport(classes_["Const"], name, outer, body);
    }

    // A struct whose first member is the export reference children.
    std::int32_t Struct(std::string_view name, std::int32_t outer, std::int32_t children) {
        auto body = Head(0);
        test::AppendIndexBytes(body, 0);        // script text
        test::AppendIndexBytes(body, children); // first member
        test::AppendIndexBytes(body, b_.Name(name));
        test::AppendInt32(body, 0); // line
        test::AppendInt32(body, 0); // text position
        test::AppendInt32(body, 0); // script size
        return b_.AddExport(classes_["Struct"], name, outer, body);
    }

    // A class object with the given super class.
    std::int32_t Class(std::string_view name, std::int32_t super) {
        PackageBuilder::Export row;
        row.ObjectName = std::string(name);
        row.SuperRef = super;
        return b_.AddExport(row);
    }

private:
    std::vector<std::uint8_t> Head(std::int32_t next) {
        std::vector<std::uint8_t> body;
        test::AppendIndexBytes(body, b_.Name("None"));
        test::AppendIndexBytes(body, 0); // super field
        test::AppendIndexBytes(body, next);
        return body;
    }

    PackageBuilder& b_;
    std::map<std::string, std::int32_t> classes_;
};

std::string Describe(TUTPackage& package, std::string_view objectName, std::string_view property) {
    const int index = package.FindObject(kTableExports, kMatchObjectName, 0, objectName);
    EXPECT_GE(index, 0) << objectName;
    TUTObject& object = package.GetExport(index)->GetObject();
    ObjectReadGuard read(object);
    const TUTProperty* p = object.GetProperties().FindProperty(property);
    EXPECT_NE(p, nullptr) << property;
    return p ? p->GetDescription() : std::string();
}

// Animal declares "var EMood Mood" and "var byte Plain"; Cow extends
// Animal; Cow0 and Cow1 are cows. EKind is an enumeration nobody declares.
class EnumLookup : public ::testing::Test {
protected:
    void SetUp() override {
        PackageBuilder b(69);
        ScriptWriter s(b);
        const auto animal = s.Class("Animal", 0);
        const auto mood = s.Enum("EMood", animal, {"MOOD_Calm", "MOOD_Angry"});
        s.Variable("ByteProperty", "Mood", animal, 0, mood);
        s.Variable("ByteProperty", "Plain", animal);
        s.Enum("EKind", animal, {"KIND_Brown", "KIND_Spotted"});
        const auto cow = s.Class("Cow", animal);
        PropertyBodyBuilder p0(b);
        p0.Byte("Mood", 1).Byte("Plain", 1).Byte("Kind", 1).Byte("Mood", 7, 1).Byte("Other", 1);
        b.AddExport(cow, "Cow0", 0, p0.Finish());
        PropertyBodyBuilder p1(b);
        p1.Byte("Mood", 0);
        b.AddExport(cow, "Cow1", 0, p1.Finish());
        package_.LoadFromMemory("Farm.u", b.Build());
    }

    TUTPackage package_;
};

TEST_F(EnumLookup, NamesComeFromTheDeclaringClass) {
    EXPECT_EQ(Describe(package_, "Cow0", "Mood[0]"), "Mood[0] (Byte) = MOOD_Angry");
    EXPECT_EQ(Describe(package_, "Cow0", "Mood[1]"), "Mood[1] (Byte) = 7"); // beyond the list
    EXPECT_EQ(Describe(package_, "Cow0", "Plain"), "Plain (Byte) = 1");
    EXPECT_EQ(Describe(package_, "Cow0", "Kind"), "Kind (Byte) = KIND_Spotted");
    EXPECT_EQ(Describe(package_, "Cow0", "Other"), "Other (Byte) = 1");
    const std::vector<std::string> expected = {"Mood=MOOD_Calm MOOD_Angry",
                                               "Plain=", "Kind=KIND_Brown KIND_Spotted", "Other="};
    EXPECT_EQ(package_.EnumCache, expected);
}

TEST_F(EnumLookup, CacheAnswersLaterBytes) {
    EXPECT_EQ(Describe(package_, "Cow0", "Mood[0]"), "Mood[0] (Byte) = MOOD_Angry");
    const std::size_t entries = package_.EnumCache.size();
    // A changed cache entry shows that the second object did not search again.
    package_.EnumCache[0] = "Mood=FROM_Cache";
    EXPECT_EQ(Describe(package_, "Cow1", "Mood"), "Mood (Byte) = FROM_Cache");
    EXPECT_EQ(package_.EnumCache.size(), entries);
}

// Base.u: class Animal with "var EMood Mood"; Farm.u: class Cow extends
// Base.Animal, and a cow.
TEST(EnumLookupAcrossPackages, FollowsImportedSuperClasses) {
    TempDir dir;
    {
        PackageBuilder b(69);
        ScriptWriter s(b);
        const auto animal = s.Class("Animal", 0);
        const auto mood = s.Enum("EMood", animal, {"MOOD_Calm", "MOOD_Angry"});
        s.Variable("ByteProperty", "Mood", animal, 0, mood);
        b.WriteFile(dir / "Base.u");
    }
    PackageBuilder b(69);
    const auto base = b.AddImport("Core", "Package", 0, "Base");
    const auto animal = b.AddImport("Core", "Class", base, "Animal");
    ScriptWriter s(b);
    const auto cow = s.Class("Cow", animal);
    PropertyBodyBuilder p(b);
    p.Byte("Mood", 1);
    b.AddExport(cow, "Cow0", 0, p.Finish());
    const auto farm = b.WriteFile(dir / "Farm.u");

    TUTPackage package(farm);
    EXPECT_EQ(Describe(package, "Cow0", "Mood"), "Mood (Byte) = MOOD_Angry");
    // The class default properties search from the class's super class.
    TUTPackage withoutImports(farm);
    withoutImports.FollowImports = false;
    EXPECT_EQ(Describe(withoutImports, "Cow0", "Mood"), "Mood (Byte) = 1");
    EXPECT_EQ(withoutImports.EnumCache, std::vector<std::string>{"Mood="});
}

// A.u: class X extends B.Y; B.u: class Y extends A.X. The search must end.
TEST(EnumLookupAcrossPackages, HierarchyCycleEnds) {
    TempDir dir;
    for (const auto& [self, other, name, superName] :
         {std::tuple{"A", "B", "X", "Y"}, std::tuple{"B", "A", "Y", "X"}}) {
        PackageBuilder b(69);
        const auto otherPackage = b.AddImport("Core", "Package", 0, other);
        const auto superClass = b.AddImport("Core", "Class", otherPackage, superName);
        ScriptWriter s(b);
        const auto cls = s.Class(name, superClass);
        PropertyBodyBuilder p(b);
        p.Byte("Loop", 1);
        b.AddExport(cls, std::string(name) + "0", 0, p.Finish());
        b.WriteFile(dir / (std::string(self) + ".u"));
    }
    TUTPackage package(dir / "A.u");
    EXPECT_EQ(Describe(package, "X0", "Loop"), "Loop (Byte) = 1");
    EXPECT_EQ(package.EnumCache, std::vector<std::string>{"Loop="});
}

// A struct CowSpot { int Size; const C; float Shade; }, one that contains
// itself and one whose member chain comes back to its start. Members follow
// their struct, so their references are known when the struct is written.
class StructLookup : public ::testing::Test {
protected:
    void SetUp() override {
        PackageBuilder b(69);
        ScriptWriter s(b);
        const auto animal = s.Class("Animal", 0);
        const auto spot = s.Struct("CowSpot", animal, animal + 2);
        const auto size = s.Variable("IntProperty", "Size", spot, spot + 2);
        const auto c = s.Const("C", spot, size + 2);
        s.Variable("FloatProperty", "Shade", spot);
        const auto loop = s.Struct("Loop", animal, c + 3);
        s.Variable("StructProperty", "Inner", loop, 0, loop);
        const auto ring = s.Struct("Ring", animal, loop + 3);
        s.Variable("IntProperty", "First", ring, ring + 2);
        s.Variable("IntProperty", "Second", ring, ring + 1);
        // Ten members, each a struct of its own kind.
        const auto wide = s.Struct("Wide", animal, ring + 4);
        for (int i = 1; i <= 10; ++i) {
            s.Variable("StructProperty", "W" + std::to_string(i), wide, i < 10 ? wide + i + 1 : 0,
                       wide);
        }

        std::vector<std::uint8_t> spotValue;
        test::AppendInt32(spotValue, 3);
        PropertyBodyBuilder::AppendFloat(spotValue, 0.5f);
        PropertyBodyBuilder p(b);
        p.Struct("Spot", "CowSpot", spotValue)
            .Struct("Looped", "Loop", {1, 2, 3})
            .Struct("Ringed", "Ring", {1, 0, 0, 0, 2, 0, 0, 0})
            .Struct("Short", "CowSpot", {3, 0, 0, 0})
            .Struct("Widened", "Wide", {1});
        b.AddExport(animal, "Animal0", 0, p.Finish());
        package_.LoadFromMemory("Spots.u", b.Build());
    }

    TUTPackage package_;
};

TEST_F(StructLookup, MembersOfTheScriptDefinition) {
    EXPECT_EQ(Describe(package_, "Animal0", "Spot"), "Spot (CowSpot) = (Size=3, Shade=0.500000)");
    const int index = package_.FindObject(kTableExports, kMatchObjectName, 0, "Animal0");
    TUTObject& object = package_.GetExport(index)->GetObject();
    ObjectReadGuard read(object);
    const TUTProperty& spot = *object.GetProperties().FindProperty("Spot");
    EXPECT_EQ(spot.StructElementCount(), 2);
    const TUTDescribed shade = spot.Describe(1);
    EXPECT_EQ(shade.Name, "Shade");
    EXPECT_EQ(shade.TypeCode, 4);
    EXPECT_EQ(shade.Text, "0.500000");
    EXPECT_EQ(spot.Describe(0).Text, "3");
    // The definitions were read and released again.
    for (int i = 0; i < package_.ExportCount(); ++i) {
        if (i != index && package_.GetExport(i)->Object) {
            EXPECT_FALSE(package_.GetExport(i)->Object->IsLoaded()) << i;
        }
    }
}

TEST_F(StructLookup, SelfContainingAndLoopingDefinitionsEnd) {
    // Nesting stops at a depth limit; the member ring is followed once.
    const std::string looped = Describe(package_, "Animal0", "Looped");
    EXPECT_EQ(looped.rfind("Looped (Loop) = (Inner=(Inner=(Inner=", 0), 0u) << looped;
    EXPECT_EQ(Describe(package_, "Animal0", "Ringed"), "Ringed (Ring) = (First=1, Second=2)");
}

TEST_F(StructLookup, SelfMultiplyingDefinitionEnds) {
    // Ten members of its own kind at every level: the work is bounded and
    // the value given up as raw bytes.
    EXPECT_EQ(Describe(package_, "Animal0", "Widened"), "Widened (Wide) = ");
}

// A.u: struct SA { B.SB Next; }; B.u: struct SB { A.SA Back; }. Each
// definition is found once; the nesting ends at its depth limit.
TEST(StructLookupAcrossPackages, CycleThroughTwoPackagesEnds) {
    TempDir dir;
    for (const auto& [self, other, own, foreign, member] :
         {std::tuple{"A", "B", "SA", "SB", "Next"}, std::tuple{"B", "A", "SB", "SA", "Back"}}) {
        PackageBuilder b(69);
        const auto otherPackage = b.AddImport("Core", "Package", 0, other);
        const auto foreignStruct = b.AddImport("Core", "Struct", otherPackage, foreign);
        ScriptWriter s(b);
        const auto holder = s.Class("Holder", 0);
        const auto ownStruct = s.Struct(own, holder, holder + 2);
        s.Variable("StructProperty", member, ownStruct, 0, foreignStruct);
        PropertyBodyBuilder p(b);
        p.Struct("Link", own, {1});
        b.AddExport(holder, "Holder0", 0, p.Finish());
        b.WriteFile(dir / (std::string(self) + ".u"));
    }
    TUTPackage package(dir / "A.u");
    const std::string text = Describe(package, "Holder0", "Link");
    EXPECT_EQ(text.rfind("Link (SA) = (Next=(Back=(Next=(Back=", 0), 0u) << text;
}

TEST_F(StructLookup, ValueShorterThanItsDefinitionStaysRaw) {
    EXPECT_EQ(Describe(package_, "Animal0", "Short"), "Short (CowSpot) = ");
    const int index = package_.FindObject(kTableExports, kMatchObjectName, 0, "Animal0");
    TUTObject& object = package_.GetExport(index)->GetObject();
    ObjectReadGuard read(object);
    const TUTDescribed d = object.GetProperties().FindProperty("Short")->Describe(-1);
    EXPECT_EQ(d.TypeCode, 256);
    EXPECT_EQ(d.Value, TUTVariant::FromText(std::string("\x03\0\0\0", 4)));
}

} // namespace
} // namespace pellisca
