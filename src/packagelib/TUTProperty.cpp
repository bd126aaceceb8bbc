/*
 * Holds decoded property tags and answers questions about them by name, index or text. A
 * TUTProperty is filled by Assign and keeps its value as raw bytes; the value and text getters go
 * through Describe, which hands the decoding to DescribeProperty. TUTPropertyList owns the
 * properties and looks them up by name and array element. FixArrayIndices belongs after the list
 * is filled, since it compares the entries with one another.
 */
#include "packagelib/TUTProperty.h"

#include "packagelib/PropertyFormat.h"
#include "platform/Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

namespace pellisca {

namespace {

// Names of static arrays whose element 0 is stored without an index even
// when it is the only element stored.
constexpr std::array<std::string_view, 23> kElementZeroNames = {
    "paths",
    "visnoreachpaths",
    "upstreampaths",
    "prunedpaths",
    "aiprofile",
    "multiskins",
    "lensaflare",
    "lensflareoffset",
    "lensflarescale",
    "delay",
    "gain",
    "outevents",
    "outdelays",
    "objshots",
    "objdesc",
    "damageevent",
    "damageeventthreshold",
    "tags",
    "events",
    "opentimes",
    "closetimes",
    "splats",
    "internaltime",
};

} // namespace

std::string TypeCodeName(std::int32_t code) {
    switch (code) {
    case kPropByte:
        return "Byte";
    case kPropInt:
        return "Int";
    case kPropBool:
        return "Bool";
    case kPropFloat:
        return "Float";
    case kPropObject:
        return "Object";
    case kPropName:
        return "Name";
    case kPropString:
        return "String";
    case kPropClass:
        return "Class";
    case kPropArray:
        return "Array";
    case kPropStruct:
        return "Struct";
    case kPropVector:
        return "Vector";
    case kPropRotator:
        return "Rotator";
    case kPropStr:
        return "Str";
    case kPropMap:
        return "Map";
    case kPropFixedArray:
        return "FixedArray";
    case kPropBuffer:
        return "Buffer";
    case kPropWord:
        return "Word";
    // kPropNone lands here too, which is why GetDescription leaves out the parentheses for an
    // empty type name.
    default:
        return {};
    }
}

int TUTProperty::StructElementCount() const {
    if (!Valid || TypeCode != kPropStruct) {
        return 0;
    }
    return CountStructElements(*this);
}

TUTVariant TUTProperty::GetValue() const {
    return Describe(-1).Value;
}

std::string TUTProperty::GetTypeName() const {
    return StructName.empty() ? TypeCodeName(TypeCode) : StructName;
}

// Element 2 of an Int property Foo holding 5 reads "Foo[2] (Int) = 5". A tag of type kPropNone
// without a struct name gives the bare name, as it has no value to show.
std::string TUTProperty::GetDescription() const {
    if (!Valid) {
        return {};
    }
    std::string text = Name;
    if (ArrayIndex >= 0) {
        text += "[" + std::to_string(ArrayIndex) + "]";
    }
    const std::string typeName = GetTypeName();
    if (!typeName.empty()) {
        text += " (" + typeName + ")";
    }
    if (TypeCode != kPropNone) {
        text += " = " + GetValueText();
    }
    return text;
}

std::string TUTProperty::GetValueText() const {
    return Describe(-1).Text;
}

void TUTProperty::Assign(TUTPackage* package, std::string name, std::string structName,
                         std::size_t size, const std::uint8_t* valueBytes, std::int32_t typeCode,
                         std::int32_t arrayIndex) {
    Package = package;
    Name = std::move(name);
    StructName = std::move(structName);
    // Copies the bytes, so the source buffer may go away afterwards. A null valueBytes stores an
    // empty value whatever size says.
    Value.assign(valueBytes, valueBytes + (valueBytes ? size : 0));
    TypeCode = typeCode;
    ArrayIndex = arrayIndex;
    Valid = true;
}

TUTDescribed TUTProperty::Describe(int elementIndex) const {
    // An unfilled property reads as the text "0", which TUTVariant converts to 0 or false, so
    // DescribeProperty never sees one from here.
    if (!Valid) {
        TUTDescribed result;
        result.Text = "0";
        result.Value = TUTVariant::FromText("0");
        return result;
    }
    return DescribeProperty(*this, elementIndex);
}

TUTProperty* TUTPropertyList::GetItem(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index)].get();
}

// The reference stays good while more items are added, because the vector moves only the owning
// pointers; Clear ends it. The new item is not Valid until Assign has run.
TUTProperty& TUTPropertyList::Add() {
    items_.push_back(std::make_unique<TUTProperty>());
    return *items_.back();
}

// "Foo[3]" is split into "foo" and element 3. A plain "Foo" looks for index -1, so it does not
// find an element that FixArrayIndices has numbered 0; ask for "Foo[0]" then. The first match in
// stored order is returned.
TUTProperty* TUTPropertyList::FindProperty(std::string_view name) const {
    std::string wanted = ToLower(name);
    std::int32_t element = -1;
    const std::size_t open = wanted.find('[');
    if (open != std::string::npos) {
        // The number between the first "[" and the last character.
        const std::size_t digitsEnd = wanted.size() > open + 1 ? wanted.size() - 1 : open + 1;
        const char* first = wanted.data() + open + 1;
        const char* last = wanted.data() + digitsEnd;
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        // A selector that is empty, not a whole number or too large for 32 bits counts as element
        // 0.
        element = (first != last && ec == std::errc() && end == last) ? value : 0;
        wanted.resize(open);
    }
    for (const auto& item : items_) {
        if (item->ArrayIndex == element && ToLower(item->Name) == wanted) {
            return item.get();
        }
    }
    return nullptr;
}

TUTVariant TUTPropertyList::GetValue(std::string_view name, const TUTVariant& defaultValue) const {
    const TUTProperty* property = FindProperty(name);
    return property ? property->GetValue() : defaultValue;
}

TUTVariant TUTPropertyList::GetValueOrEmpty(std::string_view name) const {
    return GetValue(name, TUTVariant());
}

void TUTPropertyList::FixArrayIndices() {
    // Element 0 of a static array is stored without an index: give it index 0
    // when the name is a known array or another element of it is stored.
    std::unordered_map<std::string_view, int> nameCounts;
    for (const auto& item : items_) {
        ++nameCounts[item->Name];
    }
    for (auto& item : items_) {
        if (item->ArrayIndex != -1) {
            continue;
        }
        const bool known = std::find(kElementZeroNames.begin(), kElementZeroNames.end(),
                                     std::string_view(item->Name)) != kElementZeroNames.end();
        // If Foo is stored once without an index and once with index 1, its count is 2 and the
        // first entry becomes Foo[0]. A single Foo outside the known names stays at -1, as a plain
        // property.
        if (known || nameCounts[item->Name] > 1) {
            item->ArrayIndex = 0;
        }
    }
}

} // namespace pellisca
