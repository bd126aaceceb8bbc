// The token walk over compiled script code. Sizes count memory units of
// the game's in-memory code: an object or name reference takes 4 whatever
// its compact index took in the file.
#include "packagelib/NativeFunctions.h"
#include "packagelib/ScriptTokenErrors.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTPackage.h"
#include "platform/Strings.h"

#include <string_view>
#include <vector>

namespace pellisca {

namespace {

constexpr int kEndFunctionParms = 22;
constexpr int kFirstExtendedNative = 96;
constexpr int kFirstNative = 112;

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
std::string_view TokenName(int opcode) {
    switch (opcode) {
    case 4:
        return "return";
    case 5:
        return "switch";
    case 6:
        return "goto";
    case 7:
        return "if!";
    case 8:
        return "stop";
    case 9:
        return "assert";
    case 10:
        return "case";
    case 11:
        return "nothing";
    case 12:
        return "labels";
    case 13:
        return "goto label";
    case 14:
        return "eat";
    case 15:
    case 20:
        return "let";
    case 16:
    case 26:
        return "element";
    case 17:
        return "new";
    case 18:
    case 25:
        return "context";
    case 19:
        return "metacast";
    case 21:
        return "end";
    case 23:
        return "self";
    case 24:
        return "skip";
    case 37:
        return "0";
    case 38:
        return "1";
    case 39:
        return "true";
    case 40:
        return "false";
    case 42:
        return "none";
    case 45:
        return "boolvar";
    case 46:
        return "cast";
    case 47:
        return "foreach";
    case 48:
        return "pop";
    case 49:
        return "next";
    case 50:
        return "struct==";
    case 51:
        return "struct!=";
    case 54:
        return "member";
    default:
        return "";
    }
}

} // namespace

void TUTObjectClassStruct::WalkScript() {
    while (CodeSize < ScriptSize) {
        Token(nullptr);
    }
    LabelTable.clear();
}

void TUTObjectClassStruct::RestartScript() {
    GetData().Seek(static_cast<std::int64_t>(CodeStart));
    CodeSize = 0;
    Depth = 0;
    LabelTable.clear();
}

std::string TUTObjectClassStruct::ReadToken() {
    std::string text;
    Token(&text);
    return text;
}

int TUTObjectClassStruct::Token(std::string* text) {
    if (Depth >= kMaxScriptTokenDepth) {
        throw EScriptTooDeep(kMaxScriptTokenDepth);
    }
    ++Depth;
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

std::vector<std::string> TUTObjectClassStruct::Parameters(bool withText) {
    std::vector<std::string> parameters;
    while (true) {
        std::string part;
        if (Token(withText ? &part : nullptr) == kEndFunctionParms) {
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

void TUTObjectClassStruct::NativeCall(int nativeIndex, std::string* text) {
    if (nativeIndex < kFirstNative) {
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

void TUTObjectClassStruct::Operands(int opcode, std::string* text) {
    TUTStream& data = GetData();
    const int version = GetPackage().GetVersion();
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

    if (opcode >= kFirstNative) {
        NativeCall(opcode, text);
        return;
    }
    if (opcode >= kFirstExtendedNative) {
        const int low = data.ReadByte();
        CodeSize += 1;
        NativeCall(((opcode - kFirstExtendedNative) << 8) + low, text);
        return;
    }
    if (opcode >= 57 && opcode <= 89) {
        Put(text, "conv");
        Expr(text);
        return;
    }
    if (opcode >= 90 && opcode <= 95) {
        Expr(text);
        throw EUnknownUTOpcode(opcode);
    }
    Put(text, TokenName(opcode));
    switch (opcode) {
    case 0:
    case 1:
    case 2:
    case 32:
    case 41:
        Ref(text);
        break;
    case 4:
        if (version > 61) {
            Expr(text);
        }
        break;
    case 5:
        byte();
        Expr(text);
        break;
    case 6:
        word();
        break;
    case 7:
    case 9:
    case 24:
        word();
        Expr(text);
        break;
    case 8:
    case 11:
    case kEndFunctionParms:
    case 23:
    case 37:
    case 38:
    case 39:
    case 40:
    case 42:
    case 48:
    case 49:
        break;
    case 10:
        if (word() != 0xFFFF) {
            Expr(text);
        }
        break;
    case 12:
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
    case 13:
    case 14:
    case 45:
        Expr(text);
        break;
    case 20:
        if (version == 61 && CodeSize == 1) {
            // Old compilers wrote a run of byte pairs here, ended by a 0.
            while (data.ReadByte() != 0) {
                data.ReadByte();
                CodeSize += 2;
            }
            CodeSize += 1;
            break;
        }
        Expr(text);
        Expr(text);
        break;
    case 15:
    case 16:
    case 26:
        Expr(text);
        Expr(text);
        break;
    case 17:
        for (int i = 0; i < 4; ++i) {
            Expr(text);
        }
        break;
    case 18:
    case 25:
        Expr(text);
        word();
        byte();
        Expr(text);
        break;
    case 19:
    case 46:
    case 54:
        Ref(text);
        Expr(text);
        break;
    case 21:
        if (Depth != 1) {
            Expr(text);
        }
        break;
    case 27:
    case 56:
        Put(text, " ");
        NameIndex(text);
        ExprsUntilEnd(text);
        break;
    case 28:
        Put(text, " ");
        Ref(text);
        ExprsUntilEnd(text);
        break;
    case 29:
        int32();
        break;
    case 30:
        float32();
        break;
    case 31: {
        const std::string value = data.ReadZString();
        CodeSize += static_cast<std::int32_t>(value.size()) + 1;
        Put(text, "\"");
        Put(text, value);
        Put(text, "\"");
        break;
    }
    case 33:
        NameIndex(text);
        break;
    case 34:
        for (int i = 0; i < 3; ++i) {
            int32();
            Put(text, " ");
        }
        break;
    case 35:
        for (int i = 0; i < 3; ++i) {
            float32();
            Put(text, " ");
        }
        break;
    case 36:
    case 44:
        byte();
        break;
    case 43:
        byte();
        Expr(text);
        break;
    case 47:
        Expr(text);
        word();
        break;
    case 50:
    case 51:
        Ref(text);
        Expr(text);
        Expr(text);
        break;
    case 52:
        while (true) {
            const std::uint16_t character = data.ReadWord();
            CodeSize += 2;
            if (character == 0) {
                break;
            }
        }
        break;
    default: // 3, 53, 55: not tokens
        Expr(text);
        throw EUnknownUTOpcode(opcode);
    }
}

} // namespace pellisca
