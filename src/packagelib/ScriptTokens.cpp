// The token walk over compiled script code. Sizes count memory units of
// the game's in-memory code: an object or name reference takes 4 whatever
// its compact index took in the file.
#include "packagelib/NativeFunctions.h"
#include "packagelib/ScriptToken.h"
#include "packagelib/ScriptTokenErrors.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTPackage.h"
#include "platform/Strings.h"

#include <string_view>
#include <vector>

namespace pellisca {

namespace {

constexpr int Code(ScriptToken token) {
    return static_cast<int>(token);
}

// A null text means the walk only measures the code. The operand readers below pass text on
// unchecked and still move the stream and CodeSize.
void Put(std::string* text, std::string_view part) {
    if (text != nullptr) {
        *text += part;
    }
}

void PutNumber(std::string* text, long long value) {
    if (text != nullptr) {
        *text += std::to_string(value);
    }
}

// Display names of the tokens that are not native calls.
std::string_view TokenName(ScriptToken token) {
    using enum ScriptToken;
    // Tokens without a name here, such as variables, constants and function calls, are shown by
    // their operands alone.
    switch (token) {
    case Return:
        return "return";
    case Switch:
        return "switch";
    case Jump:
        return "goto";
    case JumpIfNot:
        return "if!";
    case Stop:
        return "stop";
    case Assert:
        return "assert";
    case Case:
        return "case";
    case Nothing:
        return "nothing";
    case LabelTable:
        return "labels";
    case GotoLabel:
        return "goto label";
    case EatString:
        return "eat";
    case Let:
    case LetBool:
        return "let";
    case DynArrayElement:
    case ArrayElement:
        return "element";
    case New:
        return "new";
    case ClassContext:
    case Context:
        return "context";
    case MetaCast:
        return "metacast";
    case EndParmValue:
        return "end";
    case Self:
        return "self";
    case Skip:
        return "skip";
    case IntZero:
        return "0";
    case IntOne:
        return "1";
    case True:
        return "true";
    case False:
        return "false";
    case NoObject:
        return "none";
    case BoolVariable:
        return "boolvar";
    case DynamicCast:
        return "cast";
    case Iterator:
        return "foreach";
    case IteratorPop:
        return "pop";
    case IteratorNext:
        return "next";
    case StructCmpEq:
        return "struct==";
    case StructCmpNe:
        return "struct!=";
    case StructMember:
        return "member";
    default:
        return "";
    }
}

} // namespace

// Goes on from the current position until the counted memory size reaches ScriptSize. The file
// length of the code is not known beforehand because compact indexes vary in width, so walking the
// tokens is how its end is found. Labels gathered on the way are dropped, so a later read does not
// hold them twice.
void TUTObjectClassStruct::WalkScript() {
    while (CodeSize < ScriptSize) {
        Token(nullptr);
    }
    LabelTable.clear();
}

// Brings the stream and all counters back to the first token together; CodeSize is only right when
// it starts at 0 at CodeStart.
void TUTObjectClassStruct::RestartScript() {
    GetData().Seek(static_cast<std::int64_t>(CodeStart));
    CodeSize = 0;
    Depth = 0;
    LabelTable.clear();
}

// Reads one outermost token with everything nested in it, so one call gives the text of a full
// statement.
std::string TUTObjectClassStruct::ReadToken() {
    std::string text;
    Token(&text);
    return text;
}

// Reads one token and, through Operands, the tokens nested in it. The returned opcode is what lets
// Parameters recognize the end of a parameter list.
int TUTObjectClassStruct::Token(std::string* text) {
    if (Depth >= kMaxScriptTokenDepth) {
        throw EScriptTooDeep(kMaxScriptTokenDepth);
    }
    ++Depth;
    // Lowers Depth on exceptions as well. Without that, each unknown opcode a caller continues
    // after would leave the depth too high, and EndParmValue would misjudge whether it is
    // outermost.
    struct Leave {
        std::int32_t& Depth;
        ~Leave() { --Depth; }
    } leave{Depth};
    const int opcode = GetData().ReadByte();
    ++CodeSize;
    Operands(opcode, text);
    return opcode;
}

void TUTObjectClassStruct::Expr(std::string* text) {
    Put(text, "(");
    Token(text);
    Put(text, ")");
}

// Parameters runs even without text, since the stream has to pass the parameter tokens either way.
void TUTObjectClassStruct::ExprsUntilEnd(std::string* text) {
    std::vector<std::string> parameters = Parameters(text != nullptr);
    if (text != nullptr) {
        *text += "(";
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            *text += (i == 0 ? "" : ", ") + parameters[i];
        }
        *text += ")";
    }
}

// Collects the texts up to the end token, which is consumed but not added. Nested calls consume
// their own end tokens inside Token, so the first one seen here closes this list.
std::vector<std::string> TUTObjectClassStruct::Parameters(bool withText) {
    std::vector<std::string> parameters;
    while (true) {
        std::string part;
        if (Token(withText ? &part : nullptr) == Code(ScriptToken::EndFunctionParms)) {
            return parameters;
        }
        if (withText) {
            parameters.push_back(std::move(part));
        }
    }
}

std::int32_t TUTObjectClassStruct::Ref(std::string* text) {
    const std::int32_t ref = GetData().ReadIndex();
    CodeSize += 4;
    if (text != nullptr) {
        *text += ref == 0 ? std::string("None") : GetPackage().GetObjectPath(1, ref);
    }
    return ref;
}

std::int32_t TUTObjectClassStruct::NameIndex(std::string* text) {
    const std::int32_t index = GetData().ReadIndex();
    CodeSize += 4;
    Put(text, GetPackage().GetName(index));
    return index;
}

// Indexes below 0x70 are rejected before any parameter is read. Only the two-byte form can produce
// them: 0x60 0x10 gives index 0x10.
void TUTObjectClassStruct::NativeCall(int nativeIndex, std::string* text) {
    if (nativeIndex < Code(ScriptToken::FirstNative)) {
        throw EInvalidUTNativeIndex(nativeIndex);
    }
    // Every native call, operators included, ends its parameters with the
    // end token, so the walk needs no more than that; the table's kind only
    // shapes the text.
    std::vector<std::string> parameters = Parameters(text != nullptr);
    if (text == nullptr) {
        return;
    }
    const TUTNativeFunction* native =
        FindNativeFunction(GetPackage().GetGameVariant(), nativeIndex);
    const std::string name =
        native != nullptr ? std::string(native->Name) : "native" + std::to_string(nativeIndex);
    const TUTNativeKind kind = native != nullptr ? native->Kind : TUTNativeKind::Function;
    // Operator forms are used only when the parameter count fits, giving "a + b" for two;
    // otherwise the call is written as name(a, b), so no parameter is lost from the text.
    if (kind == TUTNativeKind::BinaryOperator && parameters.size() == 2) {
        *text += parameters[0] + " " + name + " " + parameters[1];
    } else if (kind == TUTNativeKind::PrefixOperator && parameters.size() == 1) {
        *text += name + parameters[0];
    } else if (kind == TUTNativeKind::PostfixOperator && parameters.size() == 1) {
        *text += parameters[0] + name;
    } else {
        *text += name + "(";
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            *text += (i == 0 ? "" : ", ") + parameters[i];
        }
        *text += ")";
    }
}

// Expects the opcode byte to be read and counted already, and reads exactly the operands that
// belong to it. Each read is paired with its step in CodeSize; if the two drift apart, WalkScript
// stops at the wrong place.
void TUTObjectClassStruct::Operands(int opcode, std::string* text) {
    TUTStream& data = GetData();
    const int version = GetPackage().GetVersion();
    // The space after the number keeps it apart from a following number. A context token thus
    // reads "context(a)12 4(b)", with 12 from the word and 4 from the byte.
    auto word = [&]() {
        const std::uint16_t value = data.ReadWord();
        CodeSize += 2;
        PutNumber(text, value);
        Put(text, " ");
        return value;
    };
    auto byte = [&]() {
        const std::uint8_t value = data.ReadByte();
        CodeSize += 1;
        PutNumber(text, value);
        return value;
    };
    auto int32 = [&]() {
        PutNumber(text, data.ReadInt32());
        CodeSize += 4;
    };
    auto float32 = [&]() {
        const float value = data.ReadFloat();
        CodeSize += 4;
        if (text != nullptr) {
            *text += std::to_string(value);
        }
    };

    // The ranges are tested from the top down, and each test relies on the ones before it having
    // taken the higher opcodes.
    if (opcode >= Code(ScriptToken::FirstNative)) {
        NativeCall(opcode, text);
        return;
    }
    // The opcode gives the high part of the index: 0x61 0x2C is (1 << 8) + 44 = 300.
    if (opcode >= Code(ScriptToken::ExtendedNative)) {
        const int low = data.ReadByte();
        CodeSize += 1;
        NativeCall(((opcode - Code(ScriptToken::ExtendedNative)) << 8) + low, text);
        return;
    }
    if (opcode >= Code(ScriptToken::FirstConversion) &&
        opcode <= Code(ScriptToken::LastConversion)) {
        Put(text, "conv");
        Expr(text);
        return;
    }
    // One expression is read before the throw, so the stream and CodeSize stand behind it when a
    // caller chooses to continue. If that expression fails itself, its own error is the one that
    // gets out.
    if (opcode >= Code(ScriptToken::FirstUnknown)) {
        Expr(text);
        throw EUnknownUTOpcode(opcode);
    }
    const auto token = static_cast<ScriptToken>(opcode);
    Put(text, TokenName(token));
    switch (token) {
    case ScriptToken::LocalVariable:
    case ScriptToken::InstanceVariable:
    case ScriptToken::DefaultVariable:
    case ScriptToken::ObjectConst:
    case ScriptToken::NativeParm:
        Ref(text);
        break;
    case ScriptToken::Return:
        // In packages of version 61 and below, a return token stands alone; later ones put an
        // expression after it, and reading it or not decides where the next token starts.
        if (version > 61) {
            Expr(text);
        }
        break;
    case ScriptToken::Switch:
        byte();
        Expr(text);
        break;
    case ScriptToken::Jump:
        word();
        break;
    case ScriptToken::JumpIfNot:
    case ScriptToken::Assert:
    case ScriptToken::Skip:
        // The word comes before the expression here, while Iterator below has it after.
        word();
        Expr(text);
        break;
    case ScriptToken::Stop:
    case ScriptToken::Nothing:
    case ScriptToken::EndFunctionParms:
    case ScriptToken::Self:
    case ScriptToken::IntZero:
    case ScriptToken::IntOne:
    case ScriptToken::True:
    case ScriptToken::False:
    case ScriptToken::NoObject:
    case ScriptToken::IteratorPop:
    case ScriptToken::IteratorNext:
        break;
    case ScriptToken::Case:
        // The word 0xFFFF marks a case without a value expression, so the next token is already a
        // new statement.
        if (word() != 0xFFFF) {
            Expr(text);
        }
        break;
    // An entry is a name and an offset, 4 units each. The closing entry named "none" is counted
    // but not stored: two labels take 24 units.
    case ScriptToken::LabelTable:
        while (true) {
            Label label;
            label.NameIndex = data.ReadIndex();
            label.Offset = data.ReadInt32();
            CodeSize += 8;
            if (ToLower(GetPackage().NameAt(label.NameIndex)) == "none") {
                break;
            }
            LabelTable.push_back(label);
        }
        break;
    case ScriptToken::GotoLabel:
    case ScriptToken::EatString:
    case ScriptToken::BoolVariable:
        Expr(text);
        break;
    case ScriptToken::LetBool:
        // CodeSize already includes this token's own byte, so 1 means it is the very first token
        // of the script. Anywhere else, or in another version, it is an ordinary assignment with
        // two expressions.
        if (version == 61 && CodeSize == 1) {
            // Old compilers wrote a run of byte pairs here, ended by a 0.
            while (data.ReadByte() != 0) {
                data.ReadByte();
                CodeSize += 2;
            }
            // Counts the closing 0. The bytes 5 1 7 2 0 are two pairs and the end, 5 units in all.
            CodeSize += 1;
            break;
        }
        Expr(text);
        Expr(text);
        break;
    case ScriptToken::Let:
    case ScriptToken::DynArrayElement:
    case ScriptToken::ArrayElement:
        Expr(text);
        Expr(text);
        break;
    case ScriptToken::New:
        // All four operands are present in the code each time, so the count is fixed.
        for (int i = 0; i < 4; ++i) {
            Expr(text);
        }
        break;
    case ScriptToken::ClassContext:
    case ScriptToken::Context:
        // The order is the object expression, a word, a byte, and then the expression evaluated on
        // that object.
        Expr(text);
        word();
        byte();
        Expr(text);
        break;
    case ScriptToken::MetaCast:
    case ScriptToken::DynamicCast:
    case ScriptToken::StructMember:
        Ref(text);
        Expr(text);
        break;
    case ScriptToken::EndParmValue:
        // Token has raised Depth already, so 1 means that this token is outermost. There it stands
        // alone; inside another token it wraps an expression.
        if (Depth != 1) {
            Expr(text);
        }
        break;
    // These two name their function by a name index, whereas FinalFunction holds an object
    // reference. Both kinds end their parameters with the end token.
    case ScriptToken::VirtualFunction:
    case ScriptToken::GlobalFunction:
        Put(text, " ");
        NameIndex(text);
        ExprsUntilEnd(text);
        break;
    case ScriptToken::FinalFunction:
        Put(text, " ");
        Ref(text);
        ExprsUntilEnd(text);
        break;
    case ScriptToken::IntConst:
        int32();
        break;
    case ScriptToken::FloatConst:
        float32();
        break;
    case ScriptToken::StringConst: {
        const std::string value = data.ReadZString();
        // The 1 is the terminating zero, which ReadZString leaves out of the value: "ab" counts 3
        // units.
        CodeSize += static_cast<std::int32_t>(value.size()) + 1;
        Put(text, "\"");
        Put(text, value);
        Put(text, "\"");
        break;
    }
    case ScriptToken::NameConst:
        NameIndex(text);
        break;
    case ScriptToken::RotationConst:
        for (int i = 0; i < 3; ++i) {
            int32();
            Put(text, " ");
        }
        break;
    case ScriptToken::VectorConst:
        for (int i = 0; i < 3; ++i) {
            float32();
            Put(text, " ");
        }
        break;
    case ScriptToken::ByteConst:
    case ScriptToken::IntConstByte:
        byte();
        break;
    case ScriptToken::ResizeString:
        byte();
        Expr(text);
        break;
    case ScriptToken::Iterator:
        Expr(text);
        word();
        break;
    case ScriptToken::StructCmpEq:
    case ScriptToken::StructCmpNe:
        Ref(text);
        Expr(text);
        Expr(text);
        break;
    case ScriptToken::UnicodeStringConst:
        // Only the size matters here, so the characters are passed over. The closing zero counts
        // too: two characters take 6 units.
        while (true) {
            const std::uint16_t character = data.ReadWord();
            CodeSize += 2;
            if (character == 0) {
                break;
            }
        }
        break;
    // Handled like the unknown range above: one expression is consumed first so that reading can
    // continue behind it.
    default: // 0x03, 0x35, 0x37: not tokens
        Expr(text);
        throw EUnknownUTOpcode(opcode);
    }
}

} // namespace pellisca
