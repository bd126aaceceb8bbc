/*
 * Builds packages with script declarations, functions, states and classes, and checks what their
 * readers return. CodePackage carries each test: bodies are put together and added as exports,
 * Load turns them into a package, and Read parses one by its reference. Most checks end on zero
 * unread bytes, which catches a field read with the wrong size or under the wrong condition. Tests
 * of broken input call ReadObject directly when an error should reach the caller. A function is
 * the exception, since it keeps what it read before its script failed.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/ScriptBodyBuilder.h"
#include "packagelib/PackageErrors.h"
#include "packagelib/ScriptTokenErrors.h"
#include "packagelib/TUTObjectClassProperty.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>
#include <map>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;
using test::ScriptBodyBuilder;
using Bytes = std::vector<std::uint8_t>;

// A code package under construction: script objects of any class, the
// class imported from Core on first use.
class CodePackage {
public:
    // One version goes both to the package header and to the bodies, whose layout depends on it,
    // so the two cannot drift apart.
    explicit CodePackage(std::uint16_t version = 69) : builder(version), version_(version) {}

    ScriptBodyBuilder Body() { return ScriptBodyBuilder(builder, version_); }

    // Returns a reference counted from 1, to be handed to Read or written into another body as a
    // link.
    std::int32_t Add(std::string_view className, std::string_view name, const Bytes& body,
                     std::int32_t outer = 0) {
        return builder.AddExport(ClassRef(className), name, outer, body);
    }
    // Unlike Add, this sets no class reference, as a class export needs none, but it can take a
    // super class.
    std::int32_t AddClass(std::string_view name, const Bytes& body, std::int32_t super = 0) {
        PackageBuilder::Export row;
        row.ObjectName = std::string(name);
        row.SuperRef = super;
        row.Body = body;
        return builder.AddExport(row);
    }
    // Each class name is imported once and its reference reused, so adding many objects of one
    // class leaves a single import.
    std::int32_t ClassRef(std::string_view className) {
        auto found = classes_.find(std::string(className));
        if (found == classes_.end()) {
            found = classes_
                        .emplace(std::string(className),
                                 builder.AddImport("Core", "Class", 0, className))
                        .first;
        }
        return found->second;
    }

    // Builds from what has been added so far, so add every object before this call. Read works on
    // the package loaded here and must come after it.
    TUTPackage& Load() {
        package_.LoadFromMemory("Code.u", builder.Build());
        return package_;
    }

    // The cast throws std::bad_cast if the package made another reader type. A failed IsParsed is
    // merely recorded, so the caller's own checks still run. The reference points into package_
    // and lasts no longer than this CodePackage.
    template <class T> T& Read(std::int32_t ref) {
        auto& object = dynamic_cast<T&>(package_.GetExport(ref - 1)->GetObject());
        object.ReadObject(true);
        EXPECT_TRUE(object.IsParsed()) << object.GetObjectName();
        return object;
    }

    PackageBuilder builder;

private:
    std::uint16_t version_;
    std::map<std::string, std::int32_t> classes_;
    TUTPackage package_;
};

// Field takes the super link and then the next link, and the reader hands both back as stored: -2,
// 3 and 7 need not point at real objects.
TEST(ScriptFields, ConstEnumAndFieldLinks) {
    CodePackage code;
    const std::int32_t constant =
        code.Add("Const", "Pi", code.Body().NoProperties().Field(0, 7).String("3.14159").Body());
    const std::int32_t enumeration = code.Add("Enum", "EDir",
                                              code.Body()
                                                  .NoProperties()
                                                  .Field(0, 0)
                                                  .Index(3)
                                                  .Name("DIR_Up")
                                                  .Name("DIR_Down")
                                                  .Name("DIR_Left")
                                                  .Body());
    const std::int32_t field =
        code.Add("Field", "F", code.Body().NoProperties().Field(-2, 3).Body());
    code.Load();

    auto& pi = code.Read<TUTObjectClassConst>(constant);
    EXPECT_EQ(pi.GetConstValue(), "3.14159");
    EXPECT_EQ(pi.GetNextField(), 7);
    EXPECT_EQ(pi.GetUnreadBytes(), 0);

    auto& dir = code.Read<TUTObjectClassEnum>(enumeration);
    EXPECT_EQ(dir.GetEnumNameCount(), 3);
    EXPECT_EQ(dir.GetEnumName(1), "DIR_Down");
    // Three names have the indices 0 to 2. Both the index just past the end and -1 give an empty
    // name instead of an error.
    EXPECT_EQ(dir.GetEnumName(3), "");
    EXPECT_EQ(dir.GetEnumName(-1), "");
    EXPECT_EQ(dir.GetUnreadBytes(), 0);

    auto& plain = code.Read<TUTObjectClassField>(field);
    EXPECT_EQ(plain.GetSuperField(), -2);
    EXPECT_EQ(plain.GetNextField(), 3);
    EXPECT_EQ(plain.GetUnreadBytes(), 0);
}

// Two flag bits decide whether further data follows the category: 0x20 adds a replication offset
// and 0x02000000 a comment. Without its bit, the offset reads as 0xFFFF and the comment as empty.
// The flags 0x21 hold 0x20, so they bring an offset but no comment.
TEST(ScriptFields, PropertyFlagsAddReplicationOffsetAndComment) {
    struct Case {
        std::uint32_t Flags;
        std::uint16_t RepOffset;
        std::string Comment;
    };
    const Case cases[] = {
        {0x00000001u, 0xFFFF, ""},
        {0x00000021u, 0x1234, ""},
        {0x02000000u, 0xFFFF, "a comment"},
        {0x02000020u, 0x1234, "a comment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        CodePackage code;
        const std::int32_t ref = code.Add(
            "IntProperty", "Health",
            code.Body().NoProperties().Field(0, 0).Property(4, 16, c.Flags, "Pawn").Body());
        code.Load();
        auto& property = code.Read<TUTObjectClassIntProperty>(ref);
        EXPECT_EQ(property.GetArrayDim(), 4);
        EXPECT_EQ(property.GetElementSize(), 16);
        EXPECT_EQ(property.GetPropertyFlags(), c.Flags);
        EXPECT_EQ(property.GetCategory(), "Pawn");
        EXPECT_EQ(property.GetRepOffset(), c.RepOffset);
        EXPECT_EQ(property.GetComment(), c.Comment);
        EXPECT_EQ(property.GetUnreadBytes(), 0);
    }
}

TEST(ScriptFields, EachDeclarationSaysItsType) {
    CodePackage code;
    PackageBuilder& b = code.builder;
    const std::int32_t actor = b.AddImport("Core", "Class", 0, "Actor");
    // Spelled in lower case, this still counts as the base class: the ClassProperty case naming it
    // expects plain "Class", while Actor gives "Class<Actor>".
    const std::int32_t object = b.AddImport("Core", "Class", 0, "object");
    const std::int32_t classClass = b.AddImport("Core", "Class", 0, "Class");
    const std::int32_t enumeration =
        code.Add("Enum", "EPhysics", code.Body().NoProperties().Field(0, 0).Index(0).Body());
    const std::int32_t vector =
        code.Add("Struct", "Vector",
                 code.Body().NoProperties().Field(0, 0).Struct(0, 0, "Vector", 0).Body());
    // Writes the part common to all properties, then the extra values in the order the reader
    // takes them. They need not all be references: the 4 given to the fixed array is its element
    // count.
    auto declaration = [&](std::vector<std::int32_t> refs) {
        ScriptBodyBuilder body = code.Body();
        body.NoProperties().Field(0, 0).Property(1, 4, 0);
        for (const std::int32_t ref : refs) {
            body.Index(ref);
        }
        return body.Body();
    };
    const std::int32_t inner = code.Add("IntProperty", "Inner", declaration({}));
    struct Case {
        const char* ClassName;
        std::vector<std::int32_t> Refs;
        std::string Type;
    };
    // A zero enum reference means a plain byte. The two arrays name their inner declaration
    // differently: the fixed one prints its object name, "Inner[4]", the dynamic one its type,
    // "array<int>". An inner reference that leads to no property, as with the Actor import, leaves
    // the brackets empty.
    const Case cases[] = {
        {"Property", {}, "property"},
        {"ByteProperty", {0}, "byte"},
        {"ByteProperty", {enumeration}, "EPhysics"},
        {"IntProperty", {}, "int"},
        {"BoolProperty", {}, "bool"},
        {"FloatProperty", {}, "float"},
        {"NameProperty", {}, "name"},
        {"StrProperty", {}, "string"},
        {"StringProperty", {}, "string"},
        {"ObjectProperty", {actor}, "Actor"},
        {"ClassProperty", {classClass, object}, "Class"},
        {"ClassProperty", {classClass, actor}, "Class<Actor>"},
        {"FixedArrayProperty", {inner, 4}, "Inner[4]"},
        {"ArrayProperty", {inner}, "array<int>"},
        {"ArrayProperty", {actor}, "array<>"},
        {"MapProperty", {inner, inner}, "map"},
        {"StructProperty", {vector}, "Vector"},
    };
    std::vector<std::int32_t> refs;
    for (const Case& c : cases) {
        // These exports share the name P, so only their references, kept in the order of the
        // cases, tell them apart.
        refs.push_back(code.Add(c.ClassName, "P", declaration(c.Refs)));
    }
    code.Load();
    for (std::size_t i = 0; i < refs.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].ClassName) + " " + cases[i].Type);
        auto& property = code.Read<TUTObjectClassProperty>(refs[i]);
        EXPECT_EQ(property.GetDeclaredType(), cases[i].Type);
        EXPECT_EQ(property.GetUnreadBytes(), 0);
    }
    // The fixed positions from here on refer to rows of the table above, such as 2 for the byte
    // with an enum and 15 for the map. A row inserted before them shifts these numbers.
    auto& byEnum = code.Read<TUTObjectClassByteProperty>(refs[2]);
    EXPECT_EQ(byEnum.GetEnumRef(), enumeration);
    auto& meta = code.Read<TUTObjectClassClassProperty>(refs[11]);
    EXPECT_EQ(meta.GetPropertyClassRef(), classClass);
    EXPECT_EQ(meta.GetMetaClassRef(), actor);
    auto& fixed = code.Read<TUTObjectClassFixedArrayProperty>(refs[12]);
    EXPECT_EQ(fixed.GetElementCount(), 4);
    auto& map = code.Read<TUTObjectClassMapProperty>(refs[15]);
    EXPECT_EQ(map.GetKeyRef(), inner);
    EXPECT_EQ(map.GetValueRef(), inner);
    EXPECT_EQ(code.Read<TUTObjectClassStructProperty>(refs[16]).GetStructRef(), vector);
}

TEST(ScriptFields, ArrayWhoseInnerIsItselfEnds) {
    CodePackage code;
    // Export 1 is the array itself.
    const std::int32_t array =
        code.Add("ArrayProperty", "Loop",
                 code.Body().NoProperties().Field(0, 0).Property(1, 4, 0).Index(1).Body());
    code.Load();
    auto& property = code.Read<TUTObjectClassArrayProperty>(array);
    // An inner that is the array itself is treated like one that cannot be named, which ends the
    // recursion at the first level.
    EXPECT_EQ(property.GetDeclaredType(), "array<>");
}

TEST(ScriptFields, ArraysNestingEachOtherStopAtALimit) {
    CodePackage code;
    // Two arrays naming each other as their inner declaration.
    const std::int32_t first =
        code.Add("ArrayProperty", "A",
                 code.Body().NoProperties().Field(0, 0).Property(1, 4, 0).Index(2).Body());
    // Added second, so it has reference 2, the number already written into A.
    code.Add("ArrayProperty", "B",
             code.Body().NoProperties().Field(0, 0).Property(1, 4, 0).Index(1).Body());
    code.Load();
    auto& property = code.Read<TUTObjectClassArrayProperty>(first);
    const std::string type = property.GetDeclaredType();
    EXPECT_EQ(type.rfind("array<array<", 0), 0u) << type;
    // Each level adds seven characters, "array<" and ">", so a length under 200 allows at most 28
    // levels, while the check above asks for at least two.
    EXPECT_LT(type.size(), 200u);
    // The one read is the one made by Read. Naming the type passes through this array again and
    // again, and must not leave further reads open on it.
    EXPECT_EQ(property.GetReadCount(), 1);
}

// Runs one small function through three versions, as the script and the layout around it depend on
// the version.
TEST(ScriptStructs, FunctionReadsScriptThenNativeIndexAndFlags) {
    for (const std::uint16_t version : {std::uint16_t{61}, std::uint16_t{64}, std::uint16_t{69}}) {
        SCOPED_TRACE(version);
        CodePackage code(version);
        // Local = 5; return nothing (a bare return in version 61).
        const Bytes script{0x0F, 0x00, 0x05, 0x1D, 5, 0, 0, 0, 0x04, 0x0B};
        // The size counts units in memory, not bytes in the file. The script has 10 bytes, but its
        // variable reference takes one byte in the file and four in memory, so it counts
        // 1+1+4+1+4+1+1 = 13. Version 61 lacks the last byte, which gives 12.
        const std::int32_t units = version > 61 ? 13 : 12;
        const Bytes body =
            code.Body()
                .NoProperties()
                .Field(0, 0)
                .Struct(0, 0, "Tick", units)
                .Code(version > 61 ? script : Bytes(script.begin(), script.end() - 1))
                .FunctionTail(300, 16, 0x441, 0x77)
                .Body();
        const std::int32_t ref = code.Add("Function", "Tick", body);
        code.Load();
        auto& function = code.Read<TUTObjectClassFunction>(ref);
        EXPECT_EQ(function.GetCodeSize(), units);
        EXPECT_EQ(function.GetNativeIndex(), 300);
        EXPECT_EQ(function.GetOperatorPrecedence(), 16);
        EXPECT_EQ(function.GetFunctionFlags(), 0x441u);
        EXPECT_EQ(function.GetRepOffset(), 0x77);
        EXPECT_EQ(function.GetFriendlyName(), "Tick");
        EXPECT_EQ(function.GetLine(), 12);
        EXPECT_EQ(function.GetTextPos(), 345);
        EXPECT_EQ(function.GetUnreadBytes(), 0);
    }
}

// A script error does not leave a function's ReadObject: Read still finds it parsed. What came
// before the script, such as the name, is kept. The fields after it are not read, so the native
// index stays 0 instead of 5, the flags stay 0 instead of 0x401, and bytes are left over.
TEST(ScriptStructs, FunctionKeepsWhatItReadWhenItsScriptFails) {
    CodePackage code;
    const std::int32_t ref = code.Add("Function", "Broken",
                                      code.Body()
                                          .NoProperties()
                                          .Field(0, 0)
                                          .Struct(0, 0, "Broken", 4)
                                          .Code({0x03, 0x27, 0x0B, 0x0B})
                                          .FunctionTail(5, 0, 0x401)
                                          .Body());
    code.Load();
    auto& function = code.Read<TUTObjectClassFunction>(ref);
    EXPECT_EQ(function.GetFriendlyName(), "Broken");
    EXPECT_EQ(function.GetNativeIndex(), 0);
    EXPECT_EQ(function.GetFunctionFlags(), 0u);
    EXPECT_GT(function.GetUnreadBytes(), 0);
}

TEST(ScriptStructs, StructWithLargerVersionTakesTheSecondScriptSize) {
    CodePackage code(90);
    const std::int32_t ref = code.Add(
        "Struct", "Pair", code.Body().NoProperties().Field(0, 0).Struct(0, 3, "Pair", 7).Body());
    code.Load();
    auto& structure = code.Read<TUTObjectClassStruct>(ref);
    EXPECT_EQ(structure.GetScriptSize(), 7);
    EXPECT_EQ(structure.GetChildren(), 3);
    // No script bytes follow the size of 7, and still nothing is missing or left over: a plain
    // struct records the size without reading a script.
    EXPECT_EQ(structure.GetUnreadBytes(), 0);
}

// The good state shows the fields after its script being read in order. The bad one shows that a
// state, unlike a function, passes its script's error on to the caller.
TEST(ScriptStructs, StateReadsScriptMasksAndFlags) {
    CodePackage code;
    const std::int32_t good = code.Add("State", "Idle",
                                       code.Body()
                                           .NoProperties()
                                           .Field(0, 0)
                                           .Struct(0, 0, "Idle", 3)
                                           .Code({0x06, 0x00, 0x00})
                                           .StateTail(0x22, 0x5)
                                           .Body());
    const std::int32_t bad = code.Add("State", "Bad",
                                      code.Body()
                                          .NoProperties()
                                          .Field(0, 0)
                                          .Struct(0, 0, "Bad", 2)
                                          .Code({0x60, 0x01})
                                          .StateTail()
                                          .Body());
    TUTPackage& package = code.Load();
    auto& state = code.Read<TUTObjectClassState>(good);
    EXPECT_EQ(state.GetProbeMask()[0], 1);
    // Checking index 0 of one mask and index 7 of the other shows masks that were swapped or read
    // from a shifted position.
    EXPECT_EQ(state.GetIgnoreMask()[7], 16);
    EXPECT_EQ(state.GetLabelTableOffset(), 0x22);
    EXPECT_EQ(state.GetStateFlags(), 5u);
    EXPECT_EQ(state.GetUnreadBytes(), 0);
    TUTObject& broken = package.GetExport(bad - 1)->GetObject();
    EXPECT_THROW(broken.ReadObject(true), EInvalidUTNativeIndex);
    EXPECT_FALSE(broken.IsParsed());
    // The failed read is still paired with a release.
    broken.ReleaseObject();
}

// A class body does not begin with NoProperties as the other bodies do, because its property list
// comes at the very end. The version must be the one the CodePackage was made with, and units is
// the script's size in memory, which the caller has to work out.
Bytes ClassBody(CodePackage& code, std::uint16_t version, const Bytes& script, std::int32_t units,
                const Bytes& defaults) {
    ScriptBodyBuilder body(code.builder, version);
    body.Field(0, 0)
        .Struct(0, 0, "Pawn", units)
        .Code(script)
        .StateTail()
        .ClassTail(0x21, 0, "System");
    return body.Bytes(defaults).Body();
}

// The defaults can be found only if the script and all class fields before them are read to their
// exact length, so correct values here also prove the layout of each version.
TEST(ScriptClasses, DefaultPropertiesFollowTheClassFields) {
    for (const std::uint16_t version :
         {std::uint16_t{61}, std::uint16_t{62}, std::uint16_t{69}, std::uint16_t{90}}) {
        SCOPED_TRACE(version);
        CodePackage code(version);
        const std::int32_t mesh = code.builder.AddImport("Engine", "LodMesh", 0, "CowMesh");
        const Bytes defaults = PropertyBodyBuilder(code.builder)
                                   .Str("MenuName", "Nali Cow")
                                   .Object("Mesh", mesh)
                                   .Str("TeamSkin", "T_cow_")
                                   .Finish();
        const std::int32_t ref =
            code.AddClass("TCow", ClassBody(code, version, {0x04, 0x0B}, 2, defaults));
        code.Load();
        auto& cls = code.Read<TUTObjectClassClass>(ref);
        EXPECT_EQ(cls.GetUnreadBytes(), 0);
        EXPECT_EQ(cls.GetClassFlags(), 0x21u);
        EXPECT_EQ(cls.GetClassGuid()[0], 0xC0);
        // The config name is checked only for versions above 61.
        if (version > 61) {
            EXPECT_EQ(cls.GetClassConfigName(), "System");
        }
        const TUTPropertyList& properties = cls.GetProperties();
        ASSERT_NE(properties.FindProperty("MenuName"), nullptr);
        EXPECT_EQ(properties.FindProperty("MenuName")->GetValueText(), "\"Nali Cow\"");
        // An object value is kept as the raw reference, so it equals what AddImport returned.
        EXPECT_EQ(properties.GetValueOrEmpty("Mesh").ToInt(), mesh);
        // Property names are matched without regard to case. ToText gives the bare string, whereas
        // GetValueText above puts it in quotes.
        EXPECT_EQ(properties.GetValueOrEmpty("teamskin").ToText(), "T_cow_");
        // The closing None stays in the list as its last item, so Count is one more than the
        // number of stored values.
        EXPECT_EQ(properties.GetItem(properties.Count() - 1)->Name, "None");
    }
}

// With a size of 0 no token may be read, or the first class field would be taken for script. The
// list then holds its closing None and nothing else, hence a count of 1.
TEST(ScriptClasses, EmptyScriptGoesStraightToTheClassFields) {
    CodePackage code;
    const std::int32_t ref = code.AddClass(
        "Empty", ClassBody(code, 69, {}, 0, PropertyBodyBuilder(code.builder).Finish()));
    code.Load();
    auto& cls = code.Read<TUTObjectClassClass>(ref);
    EXPECT_EQ(cls.GetCodeSize(), 0);
    EXPECT_EQ(cls.GetUnreadBytes(), 0);
    EXPECT_EQ(cls.GetProperties().Count(), 1);
}

// The defaults lie behind the script, so once the script fails their start is unknown. The class
// must then show none of them, not a value read from the wrong place.
TEST(ScriptClasses, BrokenScriptLeavesNoDefaults) {
    CodePackage code;
    const Bytes defaults = PropertyBodyBuilder(code.builder).Str("MenuName", "X").Finish();
    const std::int32_t ref = code.AddClass("Bad", ClassBody(code, 69, {0x35, 0x0B}, 2, defaults));
    TUTPackage& package = code.Load();
    TUTObject& cls = package.GetExport(ref - 1)->GetObject();
    try {
        cls.ReadObject(true);
        // ADD_FAILURE records the failure and goes on, so the checks and the release below still
        // run.
        ADD_FAILURE() << "no error";
    } catch (const EUnknownUTOpcode& e) {
        EXPECT_STREQ(e.what(), "Unknown OpCode 0x35. Will try to continue.");
    }
    EXPECT_FALSE(cls.IsParsed());
    // The property list can be asked even after a failed read and simply lacks the name.
    EXPECT_EQ(cls.GetProperties().FindProperty("MenuName"), nullptr);
    cls.ReleaseObject();
}

// Every 0x0D takes the next expression as its operand, so reading this script nests 100000 levels.
// The reader has to stop at a limit with an exception, before the recursion uses up the stack.
TEST(ScriptClasses, CraftedDeepScriptIsRefused) {
    CodePackage code;
    Bytes script(100000, 0x0D); // goto label of goto label of ...
    script.push_back(0x27);
    const std::int32_t ref =
        code.AddClass("Deep", ClassBody(code, 69, script, static_cast<std::int32_t>(script.size()),
                                        PropertyBodyBuilder(code.builder).Finish()));
    TUTPackage& package = code.Load();
    TUTObject& cls = package.GetExport(ref - 1)->GetObject();
    EXPECT_THROW(cls.ReadObject(true), EScriptTooDeep);
    EXPECT_FALSE(cls.IsParsed());
    cls.ReleaseObject();
}

// A count read from a file must be checked against the bytes left before room is made for its
// items. At 9 bytes each, 268435455 items need 2415919095 bytes, more than a signed 32-bit number
// holds, so the product must not be worked out in that type.
TEST(ScriptClasses, CountsBeyondTheDataFail) {
    CodePackage code;
    ScriptBodyBuilder body = code.Body();
    // The class flags and the 16 GUID bytes are written by hand in place of ClassTail, so that the
    // dependency count can be chosen freely.
    body.Field(0, 0).Struct(0, 0, "C", 0).StateTail().Int32(0).Bytes(Bytes(16, 0));
    body.Index(0x0FFFFFFF); // dependencies
    const std::int32_t ref = code.AddClass("C", body.Body());
    ScriptBodyBuilder imports = code.Body();
    imports.Field(0, 0).Struct(0, 0, "D", 0).StateTail().Int32(0).Bytes(Bytes(16, 0));
    imports.Index(0).Index(0x0FFFFFFF).Bytes(Bytes(3, 0)); // no dependencies, package imports
    const std::int32_t importing = code.AddClass("D", imports.Body());
    // One name follows the huge count, which is the single byte reported as left.
    const std::int32_t enumeration = code.Add(
        "Enum", "E", code.Body().NoProperties().Field(0, 0).Index(0x0FFFFFFF).Index(1).Body());
    TUTPackage& package = code.Load();
    // Offsets count from the start of the file and point just past the count, so changing anything
    // written earlier shifts them. For example, D's three spare bytes end at 258; then the enum
    // writes one byte for its empty property list, two for its links and five for the count, which
    // gives 266.
    const std::pair<std::int32_t, std::string> cases[] = {
        {ref, "C dependencies: 268435455 items of 9 bytes at offset 190 do not fit in the file (0 "
              "bytes left)"},
        {importing, "D package imports: 268435455 items of 1 byte at offset 255 do not fit in the "
                    "file (3 bytes left)"},
        {enumeration, "E enum names: 268435455 items of 1 byte at offset 266 do not fit in the "
                      "file (1 bytes left)"},
    };
    for (const auto& [r, message] : cases) {
        TUTObject& object = package.GetExport(r - 1)->GetObject();
        try {
            object.ReadObject(true);
            ADD_FAILURE() << object.GetObjectName() << ": read";
        } catch (const EStreamReadError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        // Released after the failed read as well, before the next object is tried.
        object.ReleaseObject();
    }
}

} // namespace
} // namespace pellisca
