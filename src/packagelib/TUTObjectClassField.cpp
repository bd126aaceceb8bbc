/*
 * Reads the links shared by script fields, and on top of them the text of a constant or the name
 * list of an enumeration. Each ReadData calls its parent first, so the values are consumed from
 * base to derived, in stored order. Enumerations keep name indices and ask the package for the
 * text on request.
 */
#include "packagelib/TUTObjectClassField.h"

#include "packagelib/TUTPackage.h"

namespace pellisca {

std::int32_t TUTObjectClassField::GetSuperField() const {
    CheckRead();
    return SuperField;
}

std::int32_t TUTObjectClassField::GetNextField() const {
    CheckRead();
    return NextField;
}

void TUTObjectClassField::InitData() {
    TUTObject::InitData();
    SuperField = 0;
    NextField = 0;
}

void TUTObjectClassField::ReadData() {
    TUTObject::ReadData();
    TUTStream& data = GetData();
    // Both links are compact indices of varying length, so a subclass finds its own data only
    // after both have been read.
    SuperField = data.ReadIndex();
    NextField = data.ReadIndex();
}

const std::string& TUTObjectClassConst::GetConstValue() const {
    CheckRead();
    return ConstValue;
}

void TUTObjectClassConst::InitData() {
    TUTObjectClassField::InitData();
    ConstValue.clear();
}

void TUTObjectClassConst::ReadData() {
    TUTObjectClassField::ReadData();
    ConstValue = GetData().ReadString();
}

int TUTObjectClassEnum::GetEnumNameCount() const {
    CheckRead();
    return static_cast<int>(EnumNames.size());
}

std::string TUTObjectClassEnum::GetEnumName(int i) const {
    CheckRead();
    // An enumeration of two names answers 0 and 1; index 2 gives empty text instead of an
    // exception.
    if (i < 0 || i >= static_cast<int>(EnumNames.size())) {
        return {};
    }
    return GetPackage().GetName(EnumNames[static_cast<std::size_t>(i)]);
}

void TUTObjectClassEnum::InitData() {
    TUTObjectClassField::InitData();
    EnumNames.clear();
}

void TUTObjectClassEnum::ReadData() {
    TUTObjectClassField::ReadData();
    TUTStream& data = GetData();
    const std::int32_t count = data.ReadIndex();
    // One byte at least per compact index.
    EnumNames.reserve(RequireBytes(count, 1, "enum names"));
    for (std::int32_t i = 0; i < count; ++i) {
        // The earlier check counts one byte per name, but an index can take more, so these reads
        // can still run out of data.
        EnumNames.push_back(data.ReadIndex());
    }
}

void TUTObjectClassEnum::FreeData() {
    EnumNames.clear();
    TUTObjectClassField::FreeData();
}

} // namespace pellisca
