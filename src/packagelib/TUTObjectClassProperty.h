/*
 * Declares the script variable kinds as a hierarchy over one shared declaration part. A kind
 * overrides the protected DeclaredType to give its text and, if it stores references, InitData and
 * ReadData as well. References are kept as the int32 values read from the data, and names are
 * looked up only when a text is asked for.
 */
#pragma once

#include "packagelib/TUTObjectClassField.h"

#include <cstdint>
#include <string>

namespace pellisca {

// PropertyFlags bits that add fields to a declaration.
inline constexpr std::uint32_t kPropertyFlagNet = 0x20u;
// With both bits set, the comment string comes after the replication offset.
inline constexpr std::uint32_t kPropertyFlagCommentString = 0x02000000u;

// A script variable declaration. Each kind adds the references its type
// needs and says its type as source text (GetDeclaredType).
class TUTObjectClassProperty : public TUTObjectClassField {
public:
    using TUTObjectClassField::TUTObjectClassField;

    std::uint16_t GetArrayDim() const;
    std::uint16_t GetElementSize() const;
    std::uint32_t GetPropertyFlags() const;
    // The category name; empty when the name index is outside the table.
    std::string GetCategory() const;
    // 0xFFFF unless the flags have kPropertyFlagNet set.
    std::uint16_t GetRepOffset() const;
    // Empty if the declaration carries no comment. The reference points into this object, so copy
    // the string if it has to outlive the object or its next InitData.
    const std::string& GetComment() const;
    // The declared type as source text: "int", "byte", "Actor", "Class<Pawn>", ...
    std::string GetDeclaredType();

protected:
    void InitData() override;
    void ReadData() override;
    // Called through GetDeclaredType, which has already checked that the object was read, so an
    // override may use its fields directly. The text here is the fallback for a kind without an
    // override.
    virtual std::string DeclaredType() { return "property"; }
    // The last component of an object reference's path.
    std::string NameOf(std::int32_t ref) const;

private:
    std::uint16_t ArrayDim = 0;
    std::uint16_t ElementSize = 0;
    std::uint32_t PropertyFlags = 0;
    // Index into the package's name table, resolved by GetCategory on each call.
    std::int32_t Category = 0;
    std::uint16_t RepOffset = 0xFFFF;
    std::string Comment;
};

// A byte variable, which stores one reference after the shared part. The reference decides whether
// the text is "byte" or the enumeration's name.
class TUTObjectClassByteProperty : public TUTObjectClassProperty {
public:
    using TUTObjectClassProperty::TUTObjectClassProperty;
    // The enumeration of the values; 0 for a plain byte.
    std::int32_t GetEnumRef() const;

protected:
    void InitData() override;
    void ReadData() override;
    std::string DeclaredType() override;

private:
    std::int32_t EnumRef = 0;
};

// Defines a kind whose type text is a fixed word. Such a kind stores nothing after the shared
// part, so it inherits InitData and ReadData unchanged; one that has references to read needs a
// written-out class.
#define PELLISCA_SIMPLE_PROPERTY(ClassName, TypeText)                                              \
    class ClassName : public TUTObjectClassProperty {                                              \
    public:                                                                                        \
        using TUTObjectClassProperty::TUTObjectClassProperty;                                      \
                                                                                                   \
    protected:                                                                                     \
        std::string DeclaredType() override { return TypeText; }                                   \
    };

PELLISCA_SIMPLE_PROPERTY(TUTObjectClassIntProperty, "int")
PELLISCA_SIMPLE_PROPERTY(TUTObjectClassBoolProperty, "bool")
PELLISCA_SIMPLE_PROPERTY(TUTObjectClassFloatProperty, "float")
PELLISCA_SIMPLE_PROPERTY(TUTObjectClassNameProperty, "name")
PELLISCA_SIMPLE_PROPERTY(TUTObjectClassStrProperty, "string")
PELLISCA_SIMPLE_PROPERTY(TUTObjectClassStringProperty, "string")

#undef PELLISCA_SIMPLE_PROPERTY

class TUTObjectClassObjectProperty : public TUTObjectClassProperty {
public:
    using TUTObjectClassProperty::TUTObjectClassProperty;
    std::int32_t GetPropertyClassRef() const;

protected:
    void InitData() override;
    void ReadData() override;
    std::string DeclaredType() override;

private:
    std::int32_t PropertyClassRef = 0;
};

// Stores two references, the property class read by the base and then the metaclass. Its text
// builds on the base's, as in "Class<Pawn>".
class TUTObjectClassClassProperty : public TUTObjectClassObjectProperty {
public:
    using TUTObjectClassObjectProperty::TUTObjectClassObjectProperty;
    std::int32_t GetMetaClassRef() const;

protected:
    void InitData() override;
    void ReadData() override;
    std::string DeclaredType() override;

private:
    std::int32_t MetaClassRef = 0;
};

// An array whose length is part of the declaration. The element reference is stored first and the
// count second, both in the index encoding, and the count appears in brackets in the text.
class TUTObjectClassFixedArrayProperty : public TUTObjectClassProperty {
public:
    using TUTObjectClassProperty::TUTObjectClassProperty;
    std::int32_t GetInnerRef() const;
    std::int32_t GetElementCount() const;

protected:
    void InitData() override;
    void ReadData() override;
    std::string DeclaredType() override;

private:
    std::int32_t InnerRef = 0;
    std::int32_t ElementCount = 0;
};

// An array without a stored length. Asking for its type may read another export, so the call can
// cost more than a name lookup.
class TUTObjectClassArrayProperty : public TUTObjectClassProperty {
public:
    using TUTObjectClassProperty::TUTObjectClassProperty;
    std::int32_t GetInnerRef() const;

protected:
    void InitData() override;
    void ReadData() override;
    std::string DeclaredType() override;

private:
    std::int32_t InnerRef = 0;
};

// Key and value references are available through the getters, but the type text does not mention
// them.
class TUTObjectClassMapProperty : public TUTObjectClassProperty {
public:
    using TUTObjectClassProperty::TUTObjectClassProperty;
    std::int32_t GetKeyRef() const;
    std::int32_t GetValueRef() const;

protected:
    void InitData() override;
    void ReadData() override;
    std::string DeclaredType() override { return "map"; }

private:
    std::int32_t KeyRef = 0;
    std::int32_t ValueRef = 0;
};

// A variable of a script struct type; its text is the name of the struct that StructRef points to.
class TUTObjectClassStructProperty : public TUTObjectClassProperty {
public:
    using TUTObjectClassProperty::TUTObjectClassProperty;
    std::int32_t GetStructRef() const;

protected:
    void InitData() override;
    void ReadData() override;
    std::string DeclaredType() override;

private:
    std::int32_t StructRef = 0;
};

} // namespace pellisca
