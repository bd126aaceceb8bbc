/*
 * Finds the members of a script-defined struct by its name, for values whose layout is not built
 * in. FindStructDefinition resolves the name to an export, possibly in another package, and
 * ReadDefinition follows that struct's linked list of child fields, turning property children into
 * elements with a type code and type name. List order is kept, because the formatter reads value
 * bytes in that order.
 */
#include "packagelib/StructLookup.h"

#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObjectClassProperty.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TUTProperty.h"
#include "platform/Strings.h"

#include <array>
#include <new>
#include <set>
#include <utility>

namespace pellisca {

// The comparison ignores case. A class that is not in the table gives kPropBuffer, which makes the
// formatter show the member as raw bytes instead of misreading it.
std::int32_t TypeCodeOfPropertyClass(const std::string& className) {
    static const std::array<std::pair<std::string_view, std::int32_t>, 13> kCodes = {{
        {"byteproperty", kPropByte},
        {"intproperty", kPropInt},
        {"boolproperty", kPropBool},
        {"floatproperty", kPropFloat},
        {"objectproperty", kPropObject},
        {"nameproperty", kPropName},
        {"stringproperty", kPropString},
        {"classproperty", kPropClass},
        {"arrayproperty", kPropArray},
        {"structproperty", kPropStruct},
        {"strproperty", kPropStr},
        {"mapproperty", kPropMap},
        {"fixedarrayproperty", kPropFixedArray},
    }};
    const std::string lower = ToLower(className);
    for (const auto& [name, code] : kCodes) {
        if (name == lower) {
            return code;
        }
    }
    return kPropBuffer;
}

namespace {

// More members than any struct has; ends a child chain that loops.
constexpr int kMaxStructMembers = 4096;

// Class, object and struct members are named by the path of what they refer to, and a nested
// struct is later looked up by this very name. Other members give their declared type; if that is
// empty, the formatter uses the name of the type code.
std::string ElementTypeName(TUTObjectClassProperty& child) {
    const TUTPackage& package = child.GetPackage();
    if (auto* cls = dynamic_cast<TUTObjectClassClassProperty*>(&child)) {
        return package.GetObjectPath(1, cls->GetMetaClassRef());
    }
    if (auto* object = dynamic_cast<TUTObjectClassObjectProperty*>(&child)) {
        return package.GetObjectPath(1, object->GetPropertyClassRef());
    }
    if (auto* structProperty = dynamic_cast<TUTObjectClassStructProperty*>(&child)) {
        return package.GetObjectPath(1, structProperty->GetStructRef());
    }
    return child.GetDeclaredType();
}

// exportIndex must belong to an existing row of the package, as the row is used without a check.
// An export that is not a struct throws, which FindStructDefinition turns into "none found".
TUTStructDefinition ReadDefinition(TUTPackage& package, int exportIndex) {
    TUTObject& object = package.GetExport(exportIndex)->GetObject();
    auto* definition = dynamic_cast<TUTObjectClassStruct*>(&object);
    if (!definition) {
        throw PelliscaError("not a struct reader");
    }
    ObjectReadGuard structRead(*definition);
    TUTStructDefinition result;
    result.FriendlyName = definition->GetFriendlyName();
    std::set<std::int32_t> seen;
    std::int32_t child = definition->GetChildren();
    // The chain ends at a reference that is not an export, at a child seen before, or at the
    // member limit. For a loop 5, 7, 5 the second 5 is not inserted, so two children are read.
    while (IsExportRef(child) && seen.insert(child).second &&
           static_cast<int>(seen.size()) <= kMaxStructMembers) {
        TUTExportTableObjectData* row = package.GetExport(ExportIndexOfRef(child));
        if (!row) {
            break;
        }
        TUTObject& childObject = row->GetObject();
        auto* field = dynamic_cast<TUTObjectClassField*>(&childObject);
        if (!field) {
            break;
        }
        ObjectReadGuard childRead(*field);
        // Fields that are not properties add no element, but the chain continues through them to
        // the members behind.
        if (auto* member = dynamic_cast<TUTObjectClassProperty*>(field)) {
            TUTStructElementDef element;
            element.Name = member->GetObjectName();
            element.TypeCode = TypeCodeOfPropertyClass(member->GetClassName());
            element.TypeName = ElementTypeName(*member);
            result.Elements.push_back(std::move(element));
        }
        child = field->GetNextField();
    }
    return result;
}

} // namespace

// An empty result covers a missing package, an empty name, a struct that is not found and one that
// cannot be read, so callers need a single fallback.
std::optional<TUTStructDefinition> FindStructDefinition(const TUTProperty& property,
                                                        const std::string& structName) {
    if (!property.Package || structName.empty()) {
        return std::nullopt;
    }
    std::string ownerClass;
    // The owner's class only helps the search. If it cannot be read, the lookup goes on with an
    // empty class name instead of giving up.
    if (property.Owner) {
        try {
            ownerClass = property.Owner->GetClassName();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            ownerClass.clear();
        }
    }
    try {
        TUTResolvedObject found = property.Package->ResolveObject(
            kMatchObjectName | kMatchClassName, structName, "struct", "", ownerClass);
        if (!found.Package || found.ExportIndex < 0) {
            return std::nullopt;
        }
        // Objects of a package opened here are released before it goes.
        return ReadDefinition(*found.Package, found.ExportIndex);
    } catch (const PelliscaError&) {
        // An unreadable definition counts as none: the value stays raw bytes.
        return std::nullopt;
    }
}

} // namespace pellisca
