/*
 * Reads script structs, functions, states and classes in layers: each ReadData runs its base's
 * first and goes on from the stream position that left. The struct part stops at the first byte of
 * the compiled script, so functions and states call WalkScript before they read the fields stored
 * behind it. A class continues after its state part and finishes with its property list. The
 * package version decides which bytes are present, and the getters call CheckRead before they hand
 * out a value.
 */
#include "packagelib/TUTObjectClassStruct.h"

#include "packagelib/TUTPackage.h"

#include <new>

namespace pellisca {

std::int32_t TUTObjectClassStruct::GetScriptTextRef() const {
    CheckRead();
    return ScriptTextRef;
}

std::int32_t TUTObjectClassStruct::GetChildren() const {
    CheckRead();
    return ChildrenRef;
}

std::string TUTObjectClassStruct::GetFriendlyName() const {
    CheckRead();
    return GetPackage().GetName(FriendlyName);
}

std::int32_t TUTObjectClassStruct::GetLine() const {
    CheckRead();
    return Line;
}

std::int32_t TUTObjectClassStruct::GetTextPos() const {
    CheckRead();
    return TextPos;
}

std::int32_t TUTObjectClassStruct::GetScriptSize() const {
    CheckRead();
    return ScriptSize;
}

// Tells how much of the script has been walked, not how long it is. It is 0 after the struct part
// was read, and WalkScript raises it until it reaches ScriptSize.
std::int32_t TUTObjectClassStruct::GetCodeSize() const {
    CheckRead();
    return CodeSize;
}

void TUTObjectClassStruct::InitData() {
    TUTObjectClassField::InitData();
    ScriptTextRef = 0;
    ChildrenRef = 0;
    FriendlyName = 0;
    Line = 0;
    TextPos = 0;
    ScriptSize = 0;
    CodeStart = 0;
    CodeSize = 0;
    Depth = 0;
    LabelTable.clear();
}

void TUTObjectClassStruct::ReadData() {
    TUTObjectClassField::ReadData();
    TUTStream& data = GetData();
    ScriptTextRef = data.ReadIndex();
    ChildrenRef = data.ReadIndex();
    FriendlyName = data.ReadIndex();
    Line = data.ReadInt32();
    TextPos = data.ReadInt32();
    ScriptSize = data.ReadInt32();
    if (GetPackage().GetVersion() > 82) {
        ScriptSize = data.ReadInt32();
    }
    // Remembers where the byte code begins, so that RestartScript can return to it. Nothing has
    // been walked yet, hence the zero size and the empty label table.
    CodeStart = data.GetPosition();
    CodeSize = 0;
    Depth = 0;
    LabelTable.clear();
}

void TUTObjectClassStruct::FreeData() {
    LabelTable.clear();
    CodeSize = 0;
    Depth = 0;
    TUTObjectClassField::FreeData();
}

std::uint16_t TUTObjectClassFunction::GetNativeIndex() const {
    CheckRead();
    return NativeIndex;
}

std::uint8_t TUTObjectClassFunction::GetOperatorPrecedence() const {
    CheckRead();
    return OperatorPrecedence;
}

std::uint32_t TUTObjectClassFunction::GetFunctionFlags() const {
    CheckRead();
    return FunctionFlags;
}

std::uint16_t TUTObjectClassFunction::GetRepOffset() const {
    CheckRead();
    return RepOffset;
}

void TUTObjectClassFunction::InitData() {
    TUTObjectClassStruct::InitData();
    NativeIndex = 0;
    OperatorPrecedence = 0;
    FunctionFlags = 0;
    RepOffset = 0xFFFF;
}

void TUTObjectClassFunction::ReadData() {
    TUTObjectClassStruct::ReadData();
    // What follows the struct part is read as far as it goes: a function
    // keeps the fields it got.
    try {
        // Must come first, since the native index is stored directly behind the script. If the
        // walk fails, none of the fields below is read and they keep the values they had.
        WalkScript();
        TUTStream& data = GetData();
        // Packages below version 64 have extra bytes around these fields. Up to and including the
        // flags they take 2 + 2 + 1 + 1 + 2 + 4 = 12 bytes, against 2 + 1 + 4 = 7 in later ones.
        const bool old = GetPackage().GetVersion() < 64;
        if (old) {
            data.Skip(2);
        }
        NativeIndex = data.ReadWord();
        if (old) {
            data.Skip(1);
        }
        OperatorPrecedence = data.ReadByte();
        if (old) {
            data.Skip(2);
        }
        FunctionFlags = data.ReadUInt32();
        // The offset is present only with this bit. Flags of 0x42 have it, so a word is read;
        // flags of 0x02 do not, and RepOffset stays 0xFFFF.
        if ((FunctionFlags & kFunctionFlagNet) != 0) {
            RepOffset = data.ReadWord();
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the function's data, so it is passed on. This
        // handler has to stand before the next one, which would otherwise catch bad_alloc too, as
        // it derives from std::exception.
        throw;
    } catch (const std::exception&) {
    }
}

const std::array<std::uint8_t, 8>& TUTObjectClassState::GetProbeMask() const {
    CheckRead();
    return ProbeMask;
}

const std::array<std::uint8_t, 8>& TUTObjectClassState::GetIgnoreMask() const {
    CheckRead();
    return IgnoreMask;
}

std::uint16_t TUTObjectClassState::GetLabelTableOffset() const {
    CheckRead();
    return LabelTableOffset;
}

std::uint32_t TUTObjectClassState::GetStateFlags() const {
    CheckRead();
    return StateFlags;
}

void TUTObjectClassState::InitData() {
    TUTObjectClassStruct::InitData();
    ProbeMask = {};
    IgnoreMask = {};
    LabelTableOffset = 0;
    StateFlags = 0;
}

void TUTObjectClassState::ReadData() {
    TUTObjectClassStruct::ReadData();
    // Unlike in a function, an error from here on reaches the caller. A class reads on from where
    // this method stops, so it could not continue from a half-read state.
    WalkScript();
    TUTStream& data = GetData();
    data.ReadBuffer(ProbeMask.data(), ProbeMask.size());
    data.ReadBuffer(IgnoreMask.data(), IgnoreMask.size());
    LabelTableOffset = data.ReadWord();
    StateFlags = data.ReadUInt32();
}

std::uint32_t TUTObjectClassClass::GetClassFlags() const {
    CheckRead();
    return ClassFlags;
}

const TUTGuid& TUTObjectClassClass::GetClassGuid() const {
    CheckRead();
    return ClassGuid;
}

const std::vector<TUTObjectClassClass::Dependency>& TUTObjectClassClass::GetDependencies() const {
    CheckRead();
    return Dependencies;
}

const std::vector<std::int32_t>& TUTObjectClassClass::GetPackageImports() const {
    CheckRead();
    return PackageImports;
}

std::int32_t TUTObjectClassClass::GetClassWithinRef() const {
    CheckRead();
    return ClassWithinRef;
}

std::string TUTObjectClassClass::GetClassConfigName() const {
    CheckRead();
    return GetPackage().GetName(ClassConfigName);
}

void TUTObjectClassClass::InitData() {
    TUTObjectClassState::InitData();
    ClassFlags = 0;
    ClassGuid = {};
    Dependencies.clear();
    PackageImports.clear();
    ClassWithinRef = 0;
    ClassConfigName = 0;
}

void TUTObjectClassClass::ReadData() {
    TUTObjectClassState::ReadData();
    TUTStream& data = GetData();
    const int version = GetPackage().GetVersion();
    // Versions up to 61 have four more bytes here, but lack the two indices read further down for
    // later versions. ClassWithinRef therefore stays 0 for them.
    if (version <= 61) {
        data.Skip(4);
    }
    ClassFlags = data.ReadUInt32();
    ClassGuid = data.ReadGuid();
    const std::int32_t dependencyCount = data.ReadIndex();
    // An index of one byte at least, two int32.
    Dependencies.reserve(RequireBytes(dependencyCount, 9, "dependencies"));
    for (std::int32_t i = 0; i < dependencyCount; ++i) {
        Dependency dependency;
        dependency.ClassRef = data.ReadIndex();
        dependency.Deep = data.ReadInt32();
        dependency.ScriptTextCrc = data.ReadInt32();
        Dependencies.push_back(dependency);
    }
    const std::int32_t importCount = data.ReadIndex();
    // The 1 is the smallest size of a stored index in bytes.
    PackageImports.reserve(RequireBytes(importCount, 1, "package imports"));
    for (std::int32_t i = 0; i < importCount; ++i) {
        PackageImports.push_back(data.ReadIndex());
    }
    if (version > 61) {
        ClassWithinRef = data.ReadIndex();
        ClassConfigName = data.ReadIndex();
    }
    if (version > 84) {
        data.Skip(4);
    }
    // Has to come last, because the property list starts where the fields above end. A wrong
    // version test or skip would make it start at the wrong byte.
    ReadProperties();
}

// Empties only the lists; the flags, GUID and references keep their values until InitData resets
// them.
void TUTObjectClassClass::FreeData() {
    Dependencies.clear();
    PackageImports.clear();
    TUTObjectClassState::FreeData();
}

} // namespace pellisca
