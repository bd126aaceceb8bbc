/*
 * Turns the raw value bytes of one property into a name, a type, a typed value and display text.
 * DescribeProperty builds a ValueFormatter for a single call; its Format picks the reader by type
 * code, and FormatStruct calls Format again for the members of a struct. All levels share one
 * stream, and members carry no offsets, so they must be read in declaration order. A struct's
 * layout comes from the built-in table first and from its script definition second; with neither,
 * the value stays a raw buffer.
 */
#include "packagelib/PropertyFormat.h"

#include "packagelib/BuiltinStructs.h"
#include "packagelib/EnumCache.h"
#include "packagelib/StructLookup.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TUTStream.h"

#include <charconv>
#include <cstring>
#include <map>

namespace pellisca {

namespace {

// Struct values nest (a struct element of struct type); a definition that
// contains itself would otherwise recurse without consuming bytes.
constexpr int kMaxStructDepth = 16;
// Members formatted for one value at most: definitions whose members are
// structs of themselves would otherwise multiply the work at each level.
constexpr int kMaxFormattedElements = 4096;

// The longest finite float takes a sign, 39 digits, the point and 6 decimals, 47 characters, so
// the 64-byte buffer holds it. 1.5 becomes "1.500000".
std::string FormatFloat(float value) {
    // "%f" with "." whatever the process locale is.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.000000");
}

// Gives the class part of a reference text such as Texture'Pkg.Name'. A reference whose row is not
// found, or whose row has an empty class name, counts as a class itself and yields "Class".
std::string ReferencedClassName(const TUTPackage& package, std::int32_t ref) {
    std::string name;
    if (IsExportRef(ref)) {
        if (const auto* row = package.GetExport(ExportIndexOfRef(ref))) {
            name = row->GetClassName();
        }
    } else if (IsImportRef(ref)) {
        if (const auto* row = package.GetImport(ImportIndexOfRef(ref))) {
            name = row->GetClassName();
        }
    }
    return name.empty() ? std::string("Class") : name;
}

// Serves one value only: the stream position, the definition cache and the element count all carry
// over between nested Format calls. It keeps a reference to the property and a view of its bytes,
// so the property must outlive it, and the property's Package must not be null.
class ValueFormatter {
public:
    explicit ValueFormatter(const TUTProperty& property)
        : property_(property), package_(*property.Package),
          stream_(std::span<const std::uint8_t>(property.Value)) {}

    // Reads one value at the stream position and leaves the stream behind it, which is what lets
    // FormatStruct call this for one member after another. elementIndex matters for struct values
    // only; depth counts the enclosing structs.
    TUTDescribed Format(std::int32_t typeCode, const std::string& typeName, const std::string& name,
                        int elementIndex, int depth) {
        TUTDescribed out;
        out.Name = name;
        out.TypeName = typeName;
        out.TypeCode = typeCode;
        switch (typeCode) {
        case kPropNone:
            break;
        case kPropByte: {
            const std::uint8_t b = stream_.ReadByte();
            out.Value = TUTVariant::FromByte(b);
            // The enum lookup gets the property's owner and the member name as well as the type
            // name. A byte with no enum name found is shown as its number.
            const auto valueName = FindEnumValueName(package_, property_.Owner, name, typeName, b);
            out.Text = valueName ? *valueName : std::to_string(b);
            break;
        }
        case kPropInt: {
            const std::int32_t v = stream_.ReadInt32();
            out.Value = TUTVariant::FromInt(v);
            out.Text = std::to_string(v);
            break;
        }
        case kPropBool: {
            const bool v = stream_.ReadByte() != 0;
            out.Value = TUTVariant::FromBool(v);
            out.Text = v ? "True" : "False";
            break;
        }
        case kPropFloat: {
            const float v = stream_.ReadFloat();
            out.Value = TUTVariant::FromDouble(static_cast<double>(v));
            out.Text = FormatFloat(v);
            break;
        }
        case kPropObject: {
            const std::int32_t r = stream_.ReadIndex();
            out.Value = TUTVariant::FromInt(r);
            out.Text = r == 0 ? std::string("None")
                              : ReferencedClassName(package_, r) + "'" +
                                    package_.GetObjectPath(-1, r) + "'";
            break;
        }
        case kPropName: {
            const std::int32_t i = stream_.ReadIndex();
            out.Value = TUTVariant::FromInt(i);
            out.Text = package_.NameAt(i);
            break;
        }
        case kPropString:
        case kPropStr: {
            std::string text = stream_.ReadSizedString();
            // Trailing NULs are dropped before quoting, so they appear neither in the text nor in
            // the stored value.
            while (!text.empty() && text.back() == '\0') {
                text.pop_back();
            }
            out.Text = package_.QuoteString(text);
            out.Value = TUTVariant::FromText(std::move(text));
            break;
        }
        case kPropClass: {
            const std::int32_t r = stream_.ReadIndex();
            out.Value = TUTVariant::FromInt(r);
            out.Text =
                r == 0 ? std::string("None") : "Class'" + package_.GetObjectPath(-1, r) + "'";
            break;
        }
        case kPropStruct:
            FormatStruct(out, typeName, elementIndex, depth);
            break;
        case kPropWord: {
            const std::uint16_t v = stream_.ReadWord();
            out.Value = TUTVariant::FromWord(v);
            out.Text = std::to_string(v);
            break;
        }
        default:
            // Array, Map, FixedArray, Buffer and codes without a format: the
            // bytes as they are.
            out.Value = TakeRest();
            break;
        }
        return out;
    }

private:
    // Empties the stream, so a member that is read after this one finds no bytes left. Text is not
    // set here, which leaves raw values with the bytes alone.
    TUTVariant TakeRest() {
        const auto rest = stream_.ReadBytes(static_cast<std::int64_t>(stream_.Remaining()));
        return TUTVariant::FromBytes(rest);
    }

    // Fills out with the whole struct as "(X=1, Y=2)", or replaces it by the single member at
    // elementIndex. With -1, or an index past the last member, no member matches and the whole
    // value is formatted.
    void FormatStruct(TUTDescribed& out, const std::string& structName, int elementIndex,
                      int depth) {
        if (depth >= kMaxStructDepth) {
            out.Value = TakeRest();
            out.TypeCode = kPropBuffer;
            return;
        }
        std::string pairs;
        bool selected = false;
        auto element = [&](const std::string& elementName, std::int32_t code,
                           const std::string& elementType, bool select) {
            // The count runs over the whole value, nested structs included, and is not reset.
            // Going over the limit is reported as a read error, so a struct read from a script
            // definition falls back to raw bytes just as it does for a short value.
            if (++formattedElements_ > kMaxFormattedElements) {
                throw EStreamReadError();
            }
            const std::string type = elementType.empty() ? TypeCodeName(code) : elementType;
            // Nested structs are formatted whole, hence the -1: an element index applies to the
            // outermost struct only.
            TUTDescribed part = Format(code, type, elementName, -1, depth + 1);
            if (select) {
                // The member takes over name, type and value of the result, so the caller sees it
                // as a property of its own.
                out = std::move(part);
                selected = true;
                return;
            }
            pairs += elementName + "=" + part.Text + ", ";
        };

        const auto known = FindKnownStruct(structName);
        if (!known.empty()) {
            // Members before the wanted one are still read, because that is the only way to reach
            // its bytes; those after it are left unread.
            for (std::size_t i = 0; i < known.size() && !selected; ++i) {
                element(std::string(known[i].ElementName), known[i].TypeCode,
                        std::string(known[i].TypeName), static_cast<int>(i) == elementIndex);
            }
        } else {
            const std::optional<TUTStructDefinition> definition = Definition(structName);
            if (!definition) {
                out.Value = TakeRest();
                out.TypeCode = kPropBuffer;
                out.Text.clear();
                return;
            }
            out.TypeName = definition->FriendlyName;
            // Saved after the friendly name is set, so a fallback keeps that name while it drops
            // whatever a failed member left in out.
            const TUTDescribed start = out;
            const std::size_t position = stream_.GetPosition();
            try {
                int k = 0;
                for (const auto& child : definition->Elements) {
                    if (selected) {
                        break;
                    }
                    ++k;
                    // k is already raised here, so elementIndex 0 matches the first member at k =
                    // 1, and -1 would need k = 0, which does not occur.
                    element(child.Name, child.TypeCode, child.TypeName, k == elementIndex + 1);
                }
            } catch (const EStreamReadError&) {
                // The value is shorter than its definition says (a definition
                // of another version of the struct): the bytes as they are.
                out = start;
                // The failed members have moved the stream; without going back, the raw value
                // would lack its first bytes.
                stream_.Seek(static_cast<std::int64_t>(position));
                out.Value = TakeRest();
                out.TypeCode = kPropBuffer;
                return;
            }
        }
        if (!selected) {
            // Cuts the ", " after the last member. A struct without members has no pairs to cut
            // and becomes "()".
            if (pairs.size() >= 2) {
                pairs.resize(pairs.size() - 2);
            }
            out.Text = "(" + pairs + ")";
            out.Value = TUTVariant::FromText(out.Text);
        }
    }

    // Misses are stored too, as an empty optional, so a struct name that occurs many times in a
    // value is looked up in the packages once.
    const std::optional<TUTStructDefinition>& Definition(const std::string& structName) {
        auto found = definitions_.find(structName);
        if (found == definitions_.end()) {
            found =
                definitions_.emplace(structName, FindStructDefinition(property_, structName)).first;
        }
        return found->second;
    }

    const TUTProperty& property_;
    TUTPackage& package_;
    TUTStream stream_;
    std::map<std::string, std::optional<TUTStructDefinition>> definitions_;
    int formattedElements_ = 0;
};

} // namespace

// A property without a package cannot resolve names or references, so only its own name is
// returned.
TUTDescribed DescribeProperty(const TUTProperty& property, int elementIndex) {
    if (!property.Package) {
        TUTDescribed empty;
        empty.Name = property.Name;
        return empty;
    }
    ValueFormatter formatter(property);
    return formatter.Format(property.TypeCode, property.StructName, property.Name, elementIndex, 0);
}

// Looks in the same two places in the same order as FormatStruct, so 0 up to the count minus 1 are
// the element indexes DescribeProperty can select.
int CountStructElements(const TUTProperty& property) {
    const auto known = FindKnownStruct(property.StructName);
    if (!known.empty()) {
        return static_cast<int>(known.size());
    }
    const auto definition = FindStructDefinition(property, property.StructName);
    return definition ? static_cast<int>(definition->Elements.size()) : 0;
}

} // namespace pellisca
