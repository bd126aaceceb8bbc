#pragma once

#include "packagelib/TUTObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

// A script field: every declaration inside a class (constants, enumerations,
// properties, structs, functions, states) links to the next of its outer.
class TUTObjectClassField : public TUTObject {
public:
    using TUTObject::TUTObject;

    std::int32_t GetSuperField() const;
    std::int32_t GetNextField() const;

protected:
    void InitData() override;
    void ReadData() override;

    std::int32_t SuperField = 0;
    std::int32_t NextField = 0;
};

// A script constant: its value as source text.
class TUTObjectClassConst : public TUTObjectClassField {
public:
    using TUTObjectClassField::TUTObjectClassField;

    const std::string& GetConstValue() const;

protected:
    void InitData() override;
    void ReadData() override;

private:
    std::string ConstValue;
};

// A script enumeration: the names of its values in value order.
class TUTObjectClassEnum : public TUTObjectClassField {
public:
    using TUTObjectClassField::TUTObjectClassField;

    int GetEnumNameCount() const;
    // The name of value i; empty outside the list.
    std::string GetEnumName(int i) const;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;

private:
    std::vector<std::int32_t> EnumNames;
};

} // namespace pellisca
