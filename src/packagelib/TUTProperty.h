#pragma once

#include "packagelib/PropertyCodes.h"
#include "packagelib/TUTVariant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

class TUTObject;
class TUTPackage;

// "Byte", "Int", ... for the codes above; empty for any other.
std::string TypeCodeName(std::int32_t code);

// What Describe reports of a property or of one element of a struct value.
struct TUTDescribed {
    std::string Name;
    std::string TypeName;
    std::int32_t TypeCode = 0;
    std::string Text;
    TUTVariant Value;
};

// One tagged property of an object's data block; the value stays raw bytes
// until asked for.
class TUTProperty {
public:
    TUTProperty() = default;
    virtual ~TUTProperty() = default;

    bool Valid = false;
    TUTPackage* Package = nullptr;
    TUTObject* Owner = nullptr;
    std::string Name;
    std::int32_t ArrayIndex = -1;
    std::int32_t TypeCode = 0;
    std::vector<std::uint8_t> Value;
    std::string StructName;

    // Number of elements of a struct value (0 for anything else).
    virtual int StructElementCount() const;
    // Describe(-1).Value.
    virtual TUTVariant GetValue() const;
    // StructName when set, else TypeCodeName(TypeCode).
    virtual std::string GetTypeName() const;
    // "Name[i] (Type) = text"; empty when not Valid.
    virtual std::string GetDescription() const;
    // Describe(-1).Text.
    virtual std::string GetValueText() const;
    virtual void Assign(TUTPackage* package, std::string name, std::string structName,
                        std::size_t size, const std::uint8_t* valueBytes, std::int32_t typeCode,
                        std::int32_t arrayIndex);
    // The whole value (elementIndex -1) or one element of a struct value.
    virtual TUTDescribed Describe(int elementIndex) const;
};

// An object's tagged properties in stored order, the terminator included.
class TUTPropertyList {
public:
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    // nullptr outside 0..Count()-1.
    TUTProperty* GetItem(int index) const;
    TUTProperty& Add();

    // Name may end with an element selector "[n]"; case-insensitive.
    TUTProperty* FindProperty(std::string_view name) const;
    TUTVariant GetValue(std::string_view name, const TUTVariant& defaultValue) const;
    TUTVariant GetValueOrEmpty(std::string_view name) const;
    // Gives element 0 of stored static arrays its index (see the .cpp).
    void FixArrayIndices();

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TUTProperty>> items_;
};

} // namespace pellisca
