#pragma once

#include "packagelib/TUTGuid.h"
#include "packagelib/TUTObjectClassField.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pellisca {

// Deepest nesting of script tokens the reader follows; deeper byte code is
// refused rather than allowed to exhaust the stack.
inline constexpr int kMaxScriptTokenDepth = 256;

// FunctionFlags bit: a replication offset follows.
inline constexpr std::uint32_t kFunctionFlagNet = 0x40u;

// A script struct: its children and compiled script. The byte code is
// walked token by token only to reach what is stored after it.
class TUTObjectClassStruct : public TUTObjectClassField {
public:
    using TUTObjectClassField::TUTObjectClassField;

    std::int32_t GetScriptTextRef() const;
    std::int32_t GetChildren() const;
    std::string GetFriendlyName() const;
    std::int32_t GetLine() const;
    std::int32_t GetTextPos() const;
    std::int32_t GetScriptSize() const;
    std::int32_t GetCodeSize() const;

    // Consumes the rest of the compiled script (until CodeSize reaches
    // ScriptSize), then forgets the label table.
    void WalkScript();
    // Puts the data block back at the start of the byte code with nothing
    // walked, for reading tokens one by one after the object was read.
    void RestartScript();
    // Reads one token with its operands and returns its text (for display).
    // Throws EUnknownUTOpcode, EInvalidUTNativeIndex, EScriptTooDeep or the
    // stream's read error.
    std::string ReadToken();

    struct Label {
        std::int32_t NameIndex = 0;
        std::int32_t Offset = 0;
    };
    const std::vector<Label>& GetLabelTable() const { return LabelTable; }

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;

private:
    // One token; appends its text to text when given. Returns the opcode.
    int Token(std::string* text);
    void Operands(int opcode, std::string* text);
    void Expr(std::string* text);
    // Parameters of a call: tokens up to and including the end token (22).
    void ExprsUntilEnd(std::string* text);
    // The tokens up to the end token, with their texts when asked for.
    std::vector<std::string> Parameters(bool withText);
    void NativeCall(int nativeIndex, std::string* text);
    std::int32_t Ref(std::string* text);
    std::int32_t NameIndex(std::string* text);

    std::int32_t ScriptTextRef = 0;
    std::int32_t ChildrenRef = 0;
    std::int32_t FriendlyName = 0;
    std::int32_t Line = 0;
    std::int32_t TextPos = 0;
    std::int32_t ScriptSize = 0;
    std::size_t CodeStart = 0;
    std::int32_t CodeSize = 0;
    std::int32_t Depth = 0;
    std::vector<Label> LabelTable;
};

// A script function: its script, then its native index and flags.
class TUTObjectClassFunction : public TUTObjectClassStruct {
public:
    using TUTObjectClassStruct::TUTObjectClassStruct;

    std::uint16_t GetNativeIndex() const;
    std::uint8_t GetOperatorPrecedence() const;
    std::uint32_t GetFunctionFlags() const;
    std::uint16_t GetRepOffset() const;

protected:
    void InitData() override;
    void ReadData() override;

private:
    std::uint16_t NativeIndex = 0;
    std::uint8_t OperatorPrecedence = 0;
    std::uint32_t FunctionFlags = 0;
    std::uint16_t RepOffset = 0xFFFF;
};

// A script state: its script, then masks and flags.
class TUTObjectClassState : public TUTObjectClassStruct {
public:
    using TUTObjectClassStruct::TUTObjectClassStruct;

    const std::array<std::uint8_t, 8>& GetProbeMask() const;
    const std::array<std::uint8_t, 8>& GetIgnoreMask() const;
    std::uint16_t GetLabelTableOffset() const;
    std::uint32_t GetStateFlags() const;

protected:
    void InitData() override;
    void ReadData() override;

private:
    std::array<std::uint8_t, 8> ProbeMask{};
    std::array<std::uint8_t, 8> IgnoreMask{};
    std::uint16_t LabelTableOffset = 0;
    std::uint32_t StateFlags = 0;
};

// A script class (an export with ClassRef 0): its state part, class fields,
// and at the end of its data its default properties, which become the
// object's property list.
class TUTObjectClassClass : public TUTObjectClassState {
public:
    using TUTObjectClassState::TUTObjectClassState;

    struct Dependency {
        std::int32_t ClassRef = 0;
        std::int32_t Deep = 0;
        std::int32_t ScriptTextCrc = 0;
    };

    std::uint32_t GetClassFlags() const;
    const TUTGuid& GetClassGuid() const;
    const std::vector<Dependency>& GetDependencies() const;
    const std::vector<std::int32_t>& GetPackageImports() const;
    std::int32_t GetClassWithinRef() const;
    std::string GetClassConfigName() const;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;

private:
    std::uint32_t ClassFlags = 0;
    TUTGuid ClassGuid{};
    std::vector<Dependency> Dependencies;
    std::vector<std::int32_t> PackageImports;
    std::int32_t ClassWithinRef = 0;
    std::int32_t ClassConfigName = 0;
};

} // namespace pellisca
