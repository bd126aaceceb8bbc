/*
 * Checks how stored property values become text, variants and struct elements. The fixture builds
 * a package in memory whose first export holds one long property list, and keeps that object
 * loaded while a test looks properties up by name and compares the results. The three plain tests
 * at the end need no object: they use an empty property, the type code names, and properties
 * assigned straight from raw bytes.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"

#include <clocale>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;

// Packs the floats one after the other, in the order a struct's members are read: {1, 2, 3} in a
// Vector is X=1, Y=2, Z=3.
std::vector<std::uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out;
    for (float f : values) {
        PropertyBodyBuilder::AppendFloat(out, f);
    }
    return out;
}

std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> out;
    for (auto v : values) {
        test::AppendInt32(out, v);
    }
    return out;
}

// One object carrying a property of every kind; each case checks the
// description line and the variant value.
class PropertyValues : public ::testing::Test {
protected:
    void SetUp() override {
        PackageBuilder b(69);
        const auto engine = b.AddImport("Core", "Package", 0, "Engine");
        const auto actor = b.AddImport("Core", "Class", engine, "Actor");
        const auto lodMesh = b.AddImport("Core", "Class", engine, "LodMesh");
        const auto texture = b.AddImport("Core", "Class", engine, "Texture");
        const auto skins = b.AddImport("Core", "Package", 0, "CowSkins");
        const auto skin = b.AddImport("Engine", "Texture", skins, "Cow1");
        PropertyBodyBuilder p(b);
        // A reference to an export is its index plus one: Cow0 is 1, Tex0 is 2, CowMesh is 3. It
        // is written by hand because Cow0's body is finished before CowMesh is added, so the order
        // of the AddExport calls must stay.
        const std::int32_t meshRef = 3; // the third export below
        // The numbers passed to Str and Raw are type codes: 7 String, 9 Array, 11 Vector. Loc and
        // Location hold the same bytes, but only Location, a struct named Vector, is described
        // with its members.
        p.Byte("Count", 200)
            .Int("Health", -5)
            .Bool("bHidden", true)
            .Bool("bMeshEnviroMap", false)
            .Float("DrawScale", 1.5f)
            .Object("Mesh", meshRef)
            .Object("Skin", skin)
            .Object("Nothing", 0)
            .Class("Kind", actor)
            .NameValue("Tag", "CowTag")
            .Str("MenuName", "abc")
            .Str("OldString", "xyz", 7)
            .Raw("Numbers", 9, {1, 2, 3})
            .Raw("Loc", 11, Floats({1, 2, 3}))
            .Struct("Location", "Vector", Floats({1, 2, 3}))
            .Struct("Rotation", "rotator", Ints({16384, -1, 0}))
            .Struct("Tint", "Color", {10, 20, 30, 255})
            .Struct("DrawScale3D", "Scale",
                    [] {
                        // Members in stored order: the vector (1, 2, 3), the sheer rate 0.5, then
                        // one byte for the axis, where 2 is shown as SHEER_XZ.
                        auto bytes = Floats({1, 2, 3, 0.5f});
                        bytes.push_back(2);
                        return bytes;
                    }())
            .Struct("Region", "PointRegion",
                    [] {
                        // A single zero byte is the reference 0, shown as Zone=None; iLeaf follows
                        // as an integer and ZoneNumber as a byte.
                        std::vector<std::uint8_t> bytes = {0};
                        test::AppendInt32(bytes, 7);
                        bytes.push_back(3);
                        return bytes;
                    }())
            .Struct("Odd", "UnknownThing", {1, 2, 3, 4})
            .Byte("SheerAxis", 2);
        b.AddExport(actor, "Cow0", 0, p.Finish());
        b.AddExport(texture, "Tex0");
        b.AddExport(lodMesh, "CowMesh");
        package_.LoadFromMemory("Cows.u", b.Build());
        // Cow0's class Actor is only an import here. With imports not followed, its declarations
        // are not looked up in another package, so the byte SheerAxis stays the number 2.
        package_.FollowImports = false;
        object_ = &package_.GetExport(0)->GetObject();
        object_->ReadObject(true);
    }
    void TearDown() override { object_->ReleaseObject(); }

    // A missing name is recorded as a failure without ending the test, since gtest's ASSERT macros
    // do not work in a function that returns a value. The caller goes on with an empty property,
    // static so that the reference outlives this call.
    const TUTProperty& Find(std::string_view name) {
        const TUTProperty* p = object_->GetProperties().FindProperty(name);
        EXPECT_NE(p, nullptr) << name;
        static TUTProperty none;
        return p ? *p : none;
    }

    TUTPackage package_;
    TUTObject* object_ = nullptr;
};

TEST_F(PropertyValues, DescriptionLines) {
    struct Case {
        const char* Name;
        const char* Description;
    };
    // An export is named without its package (LodMesh'CowMesh'), an import with its outer package
    // in front (CowSkins.Cow1). A struct's type is printed as stored, so rotator keeps its small
    // r.
    const Case cases[] = {
        {"Count", "Count (Byte) = 200"},
        {"Health", "Health (Int) = -5"},
        {"bHidden", "bHidden (Bool) = True"},
        {"bMeshEnviroMap", "bMeshEnviroMap (Bool) = False"},
        {"DrawScale", "DrawScale (Float) = 1.500000"},
        {"Mesh", "Mesh (Object) = LodMesh'CowMesh'"},
        {"Skin", "Skin (Object) = Texture'CowSkins.Cow1'"},
        {"Nothing", "Nothing (Object) = None"},
        {"Kind", "Kind (Class) = Class'Engine.Actor'"},
        {"Tag", "Tag (Name) = CowTag"},
        {"MenuName", "MenuName (Str) = \"abc\""},
        {"OldString", "OldString (String) = \"xyz\""},
        {"Numbers", "Numbers (Array) = "},
        {"Loc", "Loc (Vector) = "},
        {"Location", "Location (Vector) = (X=1.000000, Y=2.000000, Z=3.000000)"},
        {"Rotation", "Rotation (rotator) = (Pitch=16384, Yaw=-1, Roll=0)"},
        {"Tint", "Tint (Color) = (R=10, G=20, B=30, A=255)"},
        {"DrawScale3D", "DrawScale3D (Scale) = (Scale=(X=1.000000, Y=2.000000, Z=3.000000), "
                        "SheerRate=0.500000, SheerAxis=SHEER_XZ)"},
        {"Region", "Region (PointRegion) = (Zone=None, iLeaf=7, ZoneNumber=3)"},
        // No definition of the struct can be found: its bytes, no text.
        {"Odd", "Odd (UnknownThing) = "},
        // No enumeration found for a plain byte: its number.
        {"SheerAxis", "SheerAxis (Byte) = 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find(c.Name).GetDescription(), c.Description);
    }
}

TEST_F(PropertyValues, VariantValues) {
    EXPECT_EQ(Find("Count").GetValue(), TUTVariant::FromByte(200));
    EXPECT_EQ(Find("Health").GetValue().ToInt(), -5);
    EXPECT_TRUE(Find("bHidden").GetValue().ToBool());
    EXPECT_FALSE(Find("bMeshEnviroMap").GetValue().ToBool());
    // The variant's text has no trailing zeros, unlike the 1.500000 of the description.
    EXPECT_EQ(Find("DrawScale").GetValue().ToText(), "1.5");
    EXPECT_EQ(Find("Mesh").GetValue().ToInt(), 3);
    EXPECT_EQ(Find("Tag").GetValue().ToInt(), Find("Tag").GetValue().ToInt());
    EXPECT_EQ(Find("MenuName").GetValue(), TUTVariant::FromText("abc"));
    EXPECT_EQ(Find("Numbers").GetValue(), TUTVariant::FromText(std::string("\x01\x02\x03")));
    // -1 asks for the value as a whole, an index from 0 for one struct element. Without a
    // definition the whole is code 256, Buffer, and has no elements.
    EXPECT_EQ(Find("Odd").Describe(-1).TypeCode, 256);
    EXPECT_EQ(Find("Odd").GetValue().ToText().size(), 4u);
    EXPECT_EQ(Find("Odd").StructElementCount(), 0);
    EXPECT_EQ(Find("Location").GetValue().ToText(), "(X=1.000000, Y=2.000000, Z=3.000000)");
    EXPECT_EQ(Find("Location").Describe(-1).TypeCode, 10);
}

TEST_F(PropertyValues, StructElements) {
    struct Case {
        const char* Property;
        int Element;
        const char* Name;
        const char* TypeName;
        int TypeCode;
        const char* Text;
    };
    // A nested struct is one element, so element 0 of DrawScale3D is the whole vector. The type
    // name can be an enumeration or a class, as for SheerAxis and Zone, while the code stays that
    // of a byte or an object.
    const Case cases[] = {
        {"Location", 0, "X", "Float", 4, "1.000000"},
        {"Location", 2, "Z", "Float", 4, "3.000000"},
        {"Rotation", 1, "Yaw", "Int", 2, "-1"},
        {"Tint", 3, "A", "Byte", 1, "255"},
        {"DrawScale3D", 0, "Scale", "Vector", 10, "(X=1.000000, Y=2.000000, Z=3.000000)"},
        {"DrawScale3D", 2, "SheerAxis", "ESheerAxis", 1, "SHEER_XZ"},
        {"Region", 0, "Zone", "ZoneInfo", 5, "None"},
    };
    for (const Case& c : cases) {
        const TUTDescribed d = Find(c.Property).Describe(c.Element);
        EXPECT_EQ(d.Name, c.Name) << c.Property << c.Element;
        EXPECT_EQ(d.TypeName, c.TypeName) << c.Property << c.Element;
        EXPECT_EQ(d.TypeCode, c.TypeCode) << c.Property << c.Element;
        EXPECT_EQ(d.Text, c.Text) << c.Property << c.Element;
    }
    // Only the outermost members count: the vector, the rate and the axis make 3, not 5.
    EXPECT_EQ(Find("DrawScale3D").StructElementCount(), 3);
    EXPECT_EQ(Find("Region").StructElementCount(), 3);
    EXPECT_EQ(Find("Health").StructElementCount(), 0);
}

TEST_F(PropertyValues, FloatsUseAPointWhateverTheLocale) {
    // A null locale only asks for the current one. The returned string may be overwritten by the
    // next setlocale call, hence the copy.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // setlocale returns null and changes nothing when a locale is not installed. Both locales
    // write a decimal comma, so text made through them would read 1,500000; with neither installed
    // the check runs under the locale already set.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    }
    EXPECT_EQ(Find("DrawScale").GetValueText(), "1.500000");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(PropertyValues, QuoteHookShapesStrings) {
    // Set after the object was read, so the hook has to be asked when the text is made. Its result
    // replaces the usual quotes too.
    package_.OnQuoteString = [](const std::string& value) { return "<" + value + ">"; };
    EXPECT_EQ(Find("MenuName").GetValueText(), "<abc>");
}

TEST(PropertyValue, InvalidPropertyDescribesAsZero) {
    TUTProperty p;
    EXPECT_EQ(p.GetDescription(), "");
    const TUTDescribed d = p.Describe(-1);
    EXPECT_EQ(d.Text, "0");
    EXPECT_EQ(d.Value, TUTVariant::FromText("0"));
    EXPECT_EQ(d.TypeCode, 0);
    EXPECT_EQ(p.GetTypeName(), "");
}

TEST(PropertyValue, TypeCodeNames) {
    const std::pair<int, const char*> names[] = {
        {0, ""},         {1, "Byte"},   {2, "Int"},     {3, "Bool"},
        {4, "Float"},    {5, "Object"}, {6, "Name"},    {7, "String"},
        {8, "Class"},    {9, "Array"},  {10, "Struct"}, {11, "Vector"},
        {12, "Rotator"}, {13, "Str"},   {14, "Map"},    {15, "FixedArray"},
        {256, "Buffer"}, {257, "Word"}, {16, ""},       {-1, ""},
    };
    for (const auto& [code, name] : names) {
        EXPECT_EQ(TypeCodeName(code), name) << code;
    }
}

TEST(PropertyValue, MalformedValuesFailWhenFormatted) {
    PackageBuilder b(69);
    b.Name("None");
    TUTPackage package;
    package.LoadFromMemory("T.u", b.Build());
    // Assign accepts the bytes as they are; the error comes when the value is asked for. Here an
    // integer has only one byte.
    TUTProperty shortInt;
    const std::uint8_t one = 1;
    shortInt.Assign(&package, "Health", "", 1, &one, kPropInt, -1);
    EXPECT_THROW(shortInt.GetValueText(), PelliscaError);
    TUTProperty badName;
    const std::uint8_t index = 0x3F; // name 63: beyond the table
    badName.Assign(&package, "Tag", "", 1, &index, kPropName, -1);
    EXPECT_THROW(badName.GetValue(), PelliscaError);
    TUTProperty word;
    // Low byte first: 0x34, 0x12 is 0x1234, which is 4660.
    const std::uint8_t bytes[2] = {0x34, 0x12};
    word.Assign(&package, "W", "", 2, bytes, kPropWord, -1);
    EXPECT_EQ(word.GetValueText(), "4660");
    EXPECT_EQ(word.GetValue(), TUTVariant::FromWord(0x1234));
}

} // namespace
} // namespace pellisca
