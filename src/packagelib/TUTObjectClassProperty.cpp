/*
 * Reads script variable declarations from an export's data and turns the type of each kind into
 * source text. A ReadData override first runs its base's, then reads its own references from the
 * same stream, so the order of calls follows the stored order. GetDeclaredType checks that the
 * object was read and calls the virtual DeclaredType, which for object, struct and enumeration
 * references looks up a name. A dynamic array goes further: it reads the inner declaration as an
 * object of its own and asks that for its type.
 */
#include "packagelib/TUTObjectClassProperty.h"

#include "packagelib/TUTPackage.h"
#include "platform/Strings.h"

namespace pellisca {

namespace {

// Array declarations name their inner declaration; a crafted package may
// make that chain loop.
constexpr int kMaxInnerDepth = 8;
// Counts the inner declarations being read on this thread. It is not a member because each level
// of nesting is a DeclaredType call on another object, and all of them must see the same count.
thread_local int innerDepth = 0;

} // namespace

std::uint16_t TUTObjectClassProperty::GetArrayDim() const {
    CheckRead();
    return ArrayDim;
}

std::uint16_t TUTObjectClassProperty::GetElementSize() const {
    CheckRead();
    return ElementSize;
}

std::uint32_t TUTObjectClassProperty::GetPropertyFlags() const {
    CheckRead();
    return PropertyFlags;
}

std::string TUTObjectClassProperty::GetCategory() const {
    CheckRead();
    return GetPackage().GetName(Category);
}

std::uint16_t TUTObjectClassProperty::GetRepOffset() const {
    CheckRead();
    return RepOffset;
}

const std::string& TUTObjectClassProperty::GetComment() const {
    CheckRead();
    return Comment;
}

std::string TUTObjectClassProperty::GetDeclaredType() {
    CheckRead();
    return DeclaredType();
}

std::string TUTObjectClassProperty::NameOf(std::int32_t ref) const {
    return GetPackage().GetObjectPath(1, ref);
}

void TUTObjectClassProperty::InitData() {
    TUTObjectClassField::InitData();
    ArrayDim = 0;
    ElementSize = 0;
    PropertyFlags = 0;
    Category = 0;
    // This value stays when the declaration has no replication offset, because ReadData then
    // leaves the field alone.
    RepOffset = 0xFFFF;
    Comment.clear();
}

void TUTObjectClassProperty::ReadData() {
    TUTObjectClassField::ReadData();
    TUTStream& data = GetData();
    ArrayDim = data.ReadWord();
    ElementSize = data.ReadWord();
    PropertyFlags = data.ReadUInt32();
    Category = data.ReadIndex();
    // The two optional fields come in this order. A flag tested wrongly would shift whatever the
    // derived class reads next, since nothing in the stream marks a field as absent.
    if ((PropertyFlags & kPropertyFlagNet) != 0) {
        RepOffset = data.ReadWord();
    }
    if ((PropertyFlags & kPropertyFlagCommentString) != 0) {
        Comment = data.ReadString();
    }
}

std::int32_t TUTObjectClassByteProperty::GetEnumRef() const {
    CheckRead();
    return EnumRef;
}

void TUTObjectClassByteProperty::InitData() {
    TUTObjectClassProperty::InitData();
    EnumRef = 0;
}

void TUTObjectClassByteProperty::ReadData() {
    TUTObjectClassProperty::ReadData();
    EnumRef = GetData().ReadIndex();
}

std::string TUTObjectClassByteProperty::DeclaredType() {
    // Reference 0 means that no enumeration is named, so the text is the plain type.
    return EnumRef == 0 ? std::string("byte") : NameOf(EnumRef);
}

std::int32_t TUTObjectClassObjectProperty::GetPropertyClassRef() const {
    CheckRead();
    return PropertyClassRef;
}

void TUTObjectClassObjectProperty::InitData() {
    TUTObjectClassProperty::InitData();
    PropertyClassRef = 0;
}

void TUTObjectClassObjectProperty::ReadData() {
    TUTObjectClassProperty::ReadData();
    PropertyClassRef = GetData().ReadIndex();
}

std::string TUTObjectClassObjectProperty::DeclaredType() {
    return NameOf(PropertyClassRef);
}

std::int32_t TUTObjectClassClassProperty::GetMetaClassRef() const {
    CheckRead();
    return MetaClassRef;
}

void TUTObjectClassClassProperty::InitData() {
    TUTObjectClassObjectProperty::InitData();
    MetaClassRef = 0;
}

void TUTObjectClassClassProperty::ReadData() {
    TUTObjectClassObjectProperty::ReadData();
    MetaClassRef = GetData().ReadIndex();
}

std::string TUTObjectClassClassProperty::DeclaredType() {
    const std::string meta = NameOf(MetaClassRef);
    std::string text = TUTObjectClassObjectProperty::DeclaredType();
    // The metaclass is shown only if it narrows the type. With the names "Class" and "Pawn" the
    // text is "Class<Pawn>"; with the metaclass "Object", in any letter case, it is just "Class".
    if (ToLower(meta) != "object") {
        text += "<" + meta + ">";
    }
    return text;
}

std::int32_t TUTObjectClassFixedArrayProperty::GetInnerRef() const {
    CheckRead();
    return InnerRef;
}

std::int32_t TUTObjectClassFixedArrayProperty::GetElementCount() const {
    CheckRead();
    return ElementCount;
}

void TUTObjectClassFixedArrayProperty::InitData() {
    TUTObjectClassProperty::InitData();
    InnerRef = 0;
    ElementCount = 0;
}

void TUTObjectClassFixedArrayProperty::ReadData() {
    TUTObjectClassProperty::ReadData();
    InnerRef = GetData().ReadIndex();
    ElementCount = GetData().ReadIndex();
}

std::string TUTObjectClassFixedArrayProperty::DeclaredType() {
    return NameOf(InnerRef) + "[" + std::to_string(ElementCount) + "]";
}

std::int32_t TUTObjectClassArrayProperty::GetInnerRef() const {
    CheckRead();
    return InnerRef;
}

void TUTObjectClassArrayProperty::InitData() {
    TUTObjectClassProperty::InitData();
    InnerRef = 0;
}

void TUTObjectClassArrayProperty::ReadData() {
    TUTObjectClassProperty::ReadData();
    InnerRef = GetData().ReadIndex();
}

std::string TUTObjectClassArrayProperty::DeclaredType() {
    std::string inner;
    // Only a reference to an export can be followed, since the inner declaration has to be read
    // from this package. Otherwise row is null and the result is "array<>".
    TUTExportTableObjectData* row =
        IsExportRef(InnerRef) ? GetPackage().GetExport(ExportIndexOfRef(InnerRef)) : nullptr;
    // The index test stops an array that names itself, and the depth test ends longer loops. In a
    // chain of arrays the first sees depth 0 and the eighth sees 7, so both go on; the ninth sees
    // 8 and returns "array<>".
    if (row != nullptr && row->ExportIndex != GetExportIndex() && innerDepth < kMaxInnerDepth) {
        if (auto* property = dynamic_cast<TUTObjectClassProperty*>(&row->GetObject())) {
            ++innerDepth;
            // Releases the inner object and lowers the count on every way out of the block,
            // including an exception from the calls below. Without it a failed read would leave
            // the count raised for later calls on this thread.
            struct Leave {
                TUTObject& Object;
                ~Leave() {
                    Object.ReleaseObject();
                    --innerDepth;
                }
            } leave{*property};
            property->ReadObject(true);
            // GetDeclaredType begins with CheckRead, so it is called only if the inner declaration
            // was parsed. If not, inner stays empty.
            if (property->IsParsed()) {
                inner = property->GetDeclaredType();
            }
        }
    }
    return "array<" + inner + ">";
}

std::int32_t TUTObjectClassMapProperty::GetKeyRef() const {
    CheckRead();
    return KeyRef;
}

std::int32_t TUTObjectClassMapProperty::GetValueRef() const {
    CheckRead();
    return ValueRef;
}

void TUTObjectClassMapProperty::InitData() {
    TUTObjectClassProperty::InitData();
    KeyRef = 0;
    ValueRef = 0;
}

void TUTObjectClassMapProperty::ReadData() {
    TUTObjectClassProperty::ReadData();
    KeyRef = GetData().ReadIndex();
    ValueRef = GetData().ReadIndex();
}

std::int32_t TUTObjectClassStructProperty::GetStructRef() const {
    CheckRead();
    return StructRef;
}

void TUTObjectClassStructProperty::InitData() {
    TUTObjectClassProperty::InitData();
    StructRef = 0;
}

void TUTObjectClassStructProperty::ReadData() {
    TUTObjectClassProperty::ReadData();
    StructRef = GetData().ReadIndex();
}

std::string TUTObjectClassStructProperty::DeclaredType() {
    return NameOf(StructRef);
}

} // namespace pellisca
