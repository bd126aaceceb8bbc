/*
 * Checks the reader that takes script byte code apart token by token. ScriptCode builds a package
 * in memory with a single Struct export around the given bytes, reads the object up to its code
 * and rewinds the script; the tests then call ReadToken. Two measures are compared throughout: the
 * bytes taken from the data, and the code size in memory units, where references count more than
 * they occupy. Further tests cover unknown opcodes, nesting depth, code that is cut short, and the
 * text made from tokens through the native function table.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/ScriptBodyBuilder.h"
#include "packagelib/NativeFunctions.h"
#include "packagelib/PackageErrors.h"
#include "packagelib/ScriptTokenErrors.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>
#include <memory>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::ScriptBodyBuilder;
using Bytes = std::vector<std::uint8_t>;

// A package with one Struct export whose byte code is the given bytes; the
// tests read it and then take tokens one by one.
class ScriptCode {
public:
    // The names go in before anything else is added to the builder, which keeps their indices
    // small. The cases write each index as one byte, so it must fit a one-byte compact index, that
    // is, stay below 64.
    explicit ScriptCode(std::uint16_t version) : builder_(version), version_(version) {
        none = static_cast<std::uint8_t>(builder_.Name("None"));
        label = static_cast<std::uint8_t>(builder_.Name("Lbl"));
        structClass_ = builder_.AddImport("Core", "Class", 0, "Struct");
    }

    // Call this once per ScriptCode: it adds an export to the shared builder but always returns
    // export 0. The returned object belongs to package_, so the ScriptCode must stay alive while
    // the reference is used.
    TUTObjectClassStruct& Load(const Bytes& code, std::int32_t scriptSize = 0) {
        ScriptBodyBuilder body(builder_, version_);
        // The calls append to the body in the order the reader expects, with the code last. The
        // cut-off tests compute file offsets from the code being at the very end.
        body.NoProperties().Field(0, 0).Struct(0, 0, "S", scriptSize).Code(code);
        builder_.AddExport(structClass_, "S", 0, body.Body());
        package_.LoadFromMemory("Code.u", builder_.Build());
        // A cast to a reference throws std::bad_cast if the export was not created as a struct
        // object, so a wrong class cannot go unnoticed.
        auto& object = dynamic_cast<TUTObjectClassStruct&>(package_.GetExport(0)->GetObject());
        object.ReadObject(true);
        // ReadObject stops in front of the byte code, so the unread rest must be exactly the bytes
        // passed in. Any other number would mean that the header fields were misread.
        EXPECT_EQ(object.GetUnreadBytes(), static_cast<std::int32_t>(code.size()));
        // Puts the reader at the first token with its counters at the start, so that GetCodeSize
        // covers just the tokens a test reads.
        object.RestartScript();
        return object;
    }

    // Public so that tests which write their code by hand can insert the name indices directly,
    // without WithNames.
    std::uint8_t none = 0;
    std::uint8_t label = 0;

private:
    PackageBuilder builder_;
    // Kept because the body builder has to write the same version as the package builder.
    std::uint16_t version_;
    std::int32_t structClass_ = 0;
    TUTPackage package_;
};

struct TokenCase {
    const char* Name;
    std::uint16_t Version;
    Bytes Code;
    // Differs from Consumed wherever a reference occurs. InstanceVariable takes 3 bytes, as 0x45
    // carries the continuation bit 0x40 and draws in a second index byte, yet counts 1 + 4 = 5,
    // the same as with a one-byte index.
    std::int32_t CodeSize; // memory units
    std::size_t Consumed;  // bytes of the data block
};

// Name indices in the cases: 0xF0 stands for "Lbl", 0xF1 for "None".
Bytes WithNames(Bytes code, const ScriptCode& names) {
    for (std::uint8_t& b : code) {
        b = b == 0xF0 ? names.label : b == 0xF1 ? names.none : b;
    }
    return code;
}

// Opcodes can depend on version and position. In version 61 opcode 0x04 stands alone, while at 69
// an expression follows. Also at 61, 0x14 as the first token takes three further bytes, but inside
// 0x0F it takes two expressions.
class ScriptToken : public testing::TestWithParam<TokenCase> {};

TEST_P(ScriptToken, ConsumesItsOperands) {
    const TokenCase& c = GetParam();
    ScriptCode script(c.Version);
    TUTObjectClassStruct& object = script.Load(WithNames(c.Code, script));
    // Taken after Load, so the object's header does not count towards the consumed bytes.
    const std::size_t start = object.GetData().GetPosition();
    object.ReadToken();
    // LabelTable shows both measures: two rows of a one-byte name and a four-byte offset consume 1
    // + 2 * 5 = 11 bytes, while the name counts as 4 in memory and gives 1 + 2 * 8 = 17.
    EXPECT_EQ(object.GetCodeSize(), c.CodeSize);
    EXPECT_EQ(object.GetData().GetPosition() - start, c.Consumed);
}

// Abbreviations: 0x0B "nothing" and 0x27 "true" are one-byte expressions;
// refs are one-byte compact indices counted as 4.
INSTANTIATE_TEST_SUITE_P(
    OperandTable, ScriptToken,
    testing::Values(
        TokenCase{"LocalVariable", 69, {0x00, 0x05}, 5, 2},
        TokenCase{"InstanceVariable", 69, {0x01, 0x45, 0x01}, 5, 3},
        TokenCase{"DefaultVariable", 69, {0x02, 0x05}, 5, 2},
        TokenCase{"NativeParm", 69, {0x29, 0x05}, 5, 2},
        TokenCase{"ReturnWithValue", 69, {0x04, 0x0B}, 2, 2},
        TokenCase{"ReturnBare61", 61, {0x04}, 1, 1},
        TokenCase{"Switch", 69, {0x05, 0x04, 0x0B}, 3, 3},
        TokenCase{"Jump", 69, {0x06, 0x10, 0x00}, 3, 3},
        TokenCase{"JumpIfNot", 69, {0x07, 0x10, 0x00, 0x27}, 4, 4},
        TokenCase{"Stop", 69, {0x08}, 1, 1},
        TokenCase{"Assert", 69, {0x09, 0x01, 0x00, 0x27}, 4, 4},
        TokenCase{"Case", 69, {0x0A, 0x02, 0x00, 0x24, 0x07}, 5, 5},
        TokenCase{"DefaultCase", 69, {0x0A, 0xFF, 0xFF}, 3, 3},
        TokenCase{"Nothing", 69, {0x0B}, 1, 1},
        TokenCase{"LabelTable", 69, {0x0C, 0xF0, 5, 0, 0, 0, 0xF1, 0xFF, 0xFF, 0, 0}, 17, 11},
        TokenCase{"GotoLabel", 69, {0x0D, 0x21, 0xF0}, 6, 3},
        TokenCase{"EatString", 69, {0x0E, 0x1F, 'x', 0}, 4, 4},
        TokenCase{"Let", 69, {0x0F, 0x00, 0x05, 0x1D, 1, 0, 0, 0}, 11, 8},
        TokenCase{"DynArrayElement", 69, {0x10, 0x25, 0x26}, 3, 3},
        TokenCase{"New", 69, {0x11, 0x0B, 0x0B, 0x0B, 0x0B}, 5, 5},
        TokenCase{"ClassContext", 69, {0x12, 0x17, 0x04, 0x00, 0x02, 0x01, 0x05}, 10, 7},
        TokenCase{"MetaCast", 69, {0x13, 0x05, 0x2A}, 6, 3},
        TokenCase{"LetBool", 69, {0x14, 0x27, 0x28}, 3, 3},
        TokenCase{"LetBoolNotFirstIn61", 61, {0x0F, 0x14, 0x27, 0x28, 0x27}, 5, 5},
        TokenCase{"OldBytePairsFirstIn61", 61, {0x14, 0x03, 0x07, 0x00}, 4, 4},
        TokenCase{"EndOfScriptTopLevel", 69, {0x15}, 1, 1},
        TokenCase{"EndOfScriptNested", 69, {0x0D, 0x15, 0x27}, 3, 3},
        TokenCase{"EndFunctionParms", 69, {0x16}, 1, 1}, TokenCase{"Self", 69, {0x17}, 1, 1},
        TokenCase{"Skip", 69, {0x18, 0x02, 0x00, 0x27}, 4, 4},
        TokenCase{"Context", 69, {0x19, 0x17, 0x04, 0x00, 0x02, 0x27}, 6, 6},
        TokenCase{"ArrayElement", 69, {0x1A, 0x25, 0x00, 0x05}, 7, 4},
        TokenCase{"VirtualFunction", 69, {0x1B, 0xF0, 0x1D, 1, 2, 3, 4, 0x16}, 11, 8},
        TokenCase{"GlobalFunction", 69, {0x38, 0xF0, 0x27, 0x28, 0x16}, 8, 5},
        TokenCase{"FinalFunction", 69, {0x1C, 0x05, 0x27, 0x16}, 7, 4},
        TokenCase{"IntConst", 69, {0x1D, 1, 2, 3, 4}, 5, 5},
        TokenCase{"FloatConst", 69, {0x1E, 0, 0, 0x80, 0x3F}, 5, 5},
        TokenCase{"StringConst", 69, {0x1F, 'a', 'b', 0}, 4, 4},
        TokenCase{"ObjectConst", 69, {0x20, 0x05}, 5, 2},
        TokenCase{"NameConst", 69, {0x21, 0xF0}, 5, 2},
        TokenCase{"RotationConst", 69, {0x22, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, 13, 13},
        TokenCase{"VectorConst", 69, {0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 13, 13},
        TokenCase{"ByteConst", 69, {0x24, 0x07}, 2, 2}, TokenCase{"IntZero", 69, {0x25}, 1, 1},
        TokenCase{"IntOne", 69, {0x26}, 1, 1}, TokenCase{"True", 69, {0x27}, 1, 1},
        TokenCase{"False", 69, {0x28}, 1, 1}, TokenCase{"NoObject", 69, {0x2A}, 1, 1},
        TokenCase{"Opcode43", 69, {0x2B, 0x01, 0x27}, 3, 3},
        TokenCase{"IntConstByte", 69, {0x2C, 0x09}, 2, 2},
        TokenCase{"BoolVariable", 69, {0x2D, 0x00, 0x05}, 6, 3},
        TokenCase{"DynamicCast", 69, {0x2E, 0x05, 0x2A}, 6, 3},
        TokenCase{"Iterator", 69, {0x2F, 0x27, 0x03, 0x00}, 4, 4},
        TokenCase{"IteratorPop", 69, {0x30}, 1, 1}, TokenCase{"IteratorNext", 69, {0x31}, 1, 1},
        TokenCase{"StructCmpEq", 69, {0x32, 0x05, 0x27, 0x28}, 7, 4},
        TokenCase{"StructCmpNe", 69, {0x33, 0x05, 0x27, 0x28}, 7, 4},
        TokenCase{"UnicodeStringConst", 69, {0x34, 'a', 0, 'b', 0, 0, 0}, 7, 7},
        TokenCase{"StructMember", 69, {0x36, 0x05, 0x00, 0x05}, 10, 4},
        TokenCase{"FirstConversion", 69, {0x39, 0x27}, 2, 2},
        TokenCase{"LastConversion", 69, {0x59, 0x25}, 2, 2},
        TokenCase{"NativeCallOneExpression", 69, {0x70, 0x1F, 'a', 0, 0x16}, 5, 5},
        TokenCase{"NativeCallTwoExpressions", 69, {0x81, 0x27, 0x28, 0x16}, 4, 4},
        TokenCase{"NativeCallNoParameters", 69, {0xFF, 0x16}, 2, 2},
        TokenCase{"ExtendedNative", 69, {0x61, 0x05, 0x27, 0x16}, 4, 4},
        TokenCase{"ExtendedNativeLowest", 69, {0x60, 0x70, 0x16}, 3, 3}),
    [](const testing::TestParamInfo<TokenCase>& param) { return std::string(param.param.Name); });

// Both rows carry the same name, so equal labels must not be merged. The closing None row is left
// out of the table but still counts in the code size: 1 + 3 * 8 = 25.
TEST(ScriptTokens, LabelTableKeepsEveryLabelButNone) {
    ScriptCode script(69);
    TUTObjectClassStruct& object = script.Load({0x0C, script.label, 5, 0, 0, 0, script.label, 9, 0,
                                                0, 0, script.none, 0xFF, 0xFF, 0xFF, 0xFF});
    object.ReadToken();
    ASSERT_EQ(object.GetLabelTable().size(), 2u);
    EXPECT_EQ(object.GetLabelTable()[1].Offset, 9);
    EXPECT_EQ(object.GetCodeSize(), 25);
}

struct ErrorCase {
    const char* Name;
    Bytes Code;
    std::string Message;
    // For an unknown opcode this includes the one-byte token after it, so 0x03 followed by 0x27
    // gives 2.
    std::size_t Consumed; // bytes before the error
};

// With opcode 0x60 the following byte is the native index itself. Index 111 (0x6F) is refused,
// while 112 (0x70) is accepted in the operand table, so 112 is the lowest valid one. The nested
// row shows that the error also passes out through an enclosing token.
TEST(ScriptTokens, OpcodesThatAreNoTokensAndLowNativeIndicesFail) {
    const ErrorCase cases[] = {
        {"opcode 3", {0x03, 0x27}, "Unknown OpCode 0x03. Will try to continue.", 2},
        {"opcode 53", {0x35, 0x27}, "Unknown OpCode 0x35. Will try to continue.", 2},
        {"opcode 55", {0x37, 0x25}, "Unknown OpCode 0x37. Will try to continue.", 2},
        {"opcode 90", {0x5A, 0x27}, "Unknown OpCode 0x5a. Will try to continue.", 2},
        {"opcode 95", {0x5F, 0x0B}, "Unknown OpCode 0x5f. Will try to continue.", 2},
        {"native 5", {0x60, 0x05}, "Invalid native function index 0x05", 2},
        {"native 111", {0x60, 0x6F}, "Invalid native function index 0x6f", 2},
        {"nested", {0x0F, 0x27, 0x60, 0x00}, "Invalid native function index 0x00", 4},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptCode script(69);
        TUTObjectClassStruct& object = script.Load(c.Code);
        const std::size_t start = object.GetData().GetPosition();
        // Two error types are accepted, and the message tells which one a row expects. Anything
        // else leaves the test as an unhandled exception.
        try {
            object.ReadToken();
            ADD_FAILURE() << "no error";
        } catch (const EUnknownUTOpcode& e) {
            EXPECT_EQ(e.what(), c.Message);
        } catch (const EInvalidUTNativeIndex& e) {
            EXPECT_EQ(e.what(), c.Message);
        }
        // The position is checked after the throw because the reader stays where it stopped,
        // behind the offending bytes.
        EXPECT_EQ(object.GetData().GetPosition() - start, c.Consumed);
    }
}

TEST(ScriptTokens, DeepNestingIsRefusedBeforeTheStackRunsOut) {
    ScriptCode script(69);
    // Each 0x0D needs an expression, which is again 0x0D, so reading recurses once per byte. The
    // depth limit has to throw long before 100000 nested calls.
    Bytes code(100000, 0x0D); // goto label of goto label of ...
    code.push_back(0x27);
    TUTObjectClassStruct& object = script.Load(code);
    EXPECT_THROW(object.ReadToken(), EScriptTooDeep);
    // The depth bookkeeping unwound: a fresh walk starts at the top again.
    object.RestartScript();
    // The code ends the data, so the last byte is the lone 0x27. Reading it from the restarted
    // state must count 1, with nothing left over from the aborted walk.
    object.GetData().Seek(static_cast<std::int64_t>(object.GetData().GetSize() - 1));
    object.ReadToken();
    EXPECT_EQ(object.GetCodeSize(), 1);
}

TEST(ScriptTokens, NestingWithinTheLimitIsRead) {
    ScriptCode script(69);
    // The wrappers plus the final 0x27 make a nesting exactly at the limit, which must still pass.
    // Every token here counts one unit, so the code size equals the depth.
    Bytes code(kMaxScriptTokenDepth - 1, 0x0D);
    code.push_back(0x27);
    TUTObjectClassStruct& object = script.Load(code);
    object.ReadToken();
    EXPECT_EQ(object.GetCodeSize(), kMaxScriptTokenDepth);
}

struct CutCase {
    const char* Name;
    Bytes Code;
    // This is where the failing value starts, not where the data runs out. IntConst has 2 of its 4
    // bytes, and the error points to offset 1 with 4 bytes wanted and 2 left.
    std::size_t At;     // where in the code the read fails
    std::size_t Wanted; // bytes the read wanted there
};

class ScriptTokensCut : public ::testing::TestWithParam<CutCase> {};

// The full message is compared, so offset, wanted count and remaining count must all be right. For
// RotationConst the first number is read whole, and the second fails at code offset 5 with 2 bytes
// left.
TEST_P(ScriptTokensCut, FailWithTheReadErrorSayingWhere) {
    const CutCase& c = GetParam();
    ScriptCode script(69);
    TUTObjectClassStruct& object = script.Load(c.Code);
    // The code ends the body: its place in the file follows from the row.
    const std::size_t codeAt = static_cast<std::size_t>(object.GetSerialOffset()) +
                               static_cast<std::size_t>(object.GetSerialSize()) - c.Code.size();
    try {
        object.ReadToken();
        FAIL() << "read";
    } catch (const EStreamReadError& e) {
        // Counted from the start of the failed read, since a read that does not fit consumes
        // nothing. The message varies "byte" and "bytes" for the wanted count but keeps "bytes"
        // for the rest, even when 1 is left.
        const std::size_t left = c.Code.size() - c.At;
        EXPECT_EQ(std::string(e.what()), "Stream read error: " + std::to_string(c.Wanted) +
                                             (c.Wanted == 1 ? " byte" : " bytes") + " at offset " +
                                             std::to_string(codeAt + c.At) +
                                             " do not fit in the file (" + std::to_string(left) +
                                             " bytes left)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operands, ScriptTokensCut,
    ::testing::Values(
        CutCase{"ParametersWithoutTheirEnd", {0x1B, 0x01, 0x27}, 3, 1},
        CutCase{"FunctionNameMissing", {0x1B}, 1, 1}, CutCase{"IntConst", {0x1D, 1, 2}, 1, 4},
        CutCase{"FloatConst", {0x1E, 0}, 1, 4}, CutCase{"JumpOffset", {0x06, 0x01}, 1, 2},
        CutCase{"RotationConst", {0x22, 1, 0, 0, 0, 2, 0}, 5, 4},
        CutCase{"ByteConst", {0x24}, 1, 1}, CutCase{"ExtendedNativeIndex", {0x60}, 1, 1},
        CutCase{"UnicodeString", {0x34, 'a', 0, 'b'}, 3, 2},
        CutCase{"LabelOffset", {0x0C, 0x01, 7, 0}, 2, 4}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(ScriptTokens, StringWithoutItsZeroSaysWhere) {
    ScriptCode script(69);
    // The error names the start of the text, just behind the opcode, and not the end of the data
    // where the search for the zero gave up. That start is 2 bytes before the end of the object.
    TUTObjectClassStruct& object = script.Load({0x1F, 'a', 'b'});
    const std::size_t textAt = static_cast<std::size_t>(object.GetSerialOffset()) +
                               static_cast<std::size_t>(object.GetSerialSize()) - 2;
    try {
        object.ReadToken();
        FAIL() << "read";
    } catch (const EStreamReadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Stream read error: no zero byte ends the text at offset " +
                      std::to_string(textAt) + " (2 bytes left in the file)");
    }
}

TEST(ScriptTokens, TokenTextNamesWhatWasRead) {
    ScriptCode script(69);
    TUTObjectClassStruct& object = script.Load({0x1B, script.label, 0x1F, 'h', 'i', 0, 0x16});
    const std::string text = object.ReadToken();
    // Searching for parts of the text leaves the surrounding format free to change; the label's
    // name and the quoted string are what must appear.
    EXPECT_NE(text.find("Lbl"), std::string::npos) << text;
    EXPECT_NE(text.find("\"hi\""), std::string::npos) << text;
}

TEST(ScriptTokens, OperatorTextFollowsTheNativeTable) {
    ScriptCode script(69);
    TUTObjectClassStruct& object =
        script.Load({0x70, 0x1F, 'a', 0, 0x1F, 'b', 0, 0x16, 0x81, 0x27, 0x16, 0x16});
    // Opcode 0x70 is native 112, which the table lists as the binary operator "$", so its name
    // goes between the two operands instead of in front of a parameter list.
    EXPECT_EQ(object.ReadToken(), "\"a\" $ \"b\"");
    // Starts right behind the 0x16 that closed the first call. Opcode 0x81 is native 129, written
    // as a prefix to its single operand; the last 0x16 stays unread.
    EXPECT_EQ(object.ReadToken(), "!true");
}

TEST(NativeFunctions, TableIsSortedAndNamesTheOperators) {
    const auto table = NativeFunctionTable(TUTGameVariant::UnrealTournament);
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 1; i < table.size(); ++i) {
        // Strictly less, so two entries with the same index fail here as well as entries out of
        // order.
        EXPECT_LT(table[i - 1].Index, table[i].Index);
    }
    // This is the entry that the operator text of opcode 0x70 rests on. The pointer is asserted
    // before use because an index without an entry gives null, as 5000 shows at the end.
    const TUTNativeFunction* concat = FindNativeFunction(TUTGameVariant::Unreal, 112);
    ASSERT_NE(concat, nullptr);
    EXPECT_EQ(concat->Name, "$");
    EXPECT_EQ(concat->Kind, TUTNativeKind::BinaryOperator);
    EXPECT_EQ(concat->Precedence, 40);
    ASSERT_NE(FindNativeFunction(TUTGameVariant::DeusEx, 139), nullptr);
    EXPECT_EQ(FindNativeFunction(TUTGameVariant::DeusEx, 139)->Kind,
              TUTNativeKind::PostfixOperator);
    EXPECT_EQ(FindNativeFunction(TUTGameVariant::Unknown, 5000), nullptr);
}

} // namespace
} // namespace pellisca
