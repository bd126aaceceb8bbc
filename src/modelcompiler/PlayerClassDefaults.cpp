/*
 * Turns one class export of a package into a model list entry, or into a reason why there is none.
 * A lookup object copies the class's own stored properties once, then answers each query from that
 * copy first and from the super classes second. The Mesh value decides the outcome: it must be
 * stored, not be 0, and lead to a mesh class in the tables of the package that stored it, which
 * may have to be opened first. The remaining properties are read only after that and have
 * fallbacks, so their absence rejects nothing.
 */
#include "modelcompiler/PlayerClassDefaults.h"

#include "packagelib/ClassDefaults.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTPackage.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <exception>
#include <memory>
#include <optional>

namespace pellisca {

namespace {

// A property of the class or of the nearest super class storing it.
struct FoundValue {
    TUTVariant Value;
    std::string PackageName; // the package whose tables the value refers to
};

// Holds a reference to the package, not a copy, so the package must outlive the lookup.
class ClassDefaultsLookup {
public:
    ClassDefaultsLookup(TUTPackage& package, int classExportIndex)
        : package_(package), index_(classExportIndex) {
        TUTObject& object = package.GetExport(classExportIndex)->GetObject();
        ObjectReadGuard read(object);
        if (!object.IsParsed()) {
            throw PelliscaError("the class's data cannot be read");
        }
        for (const auto& property : object.GetProperties()) {
            // Properties not marked valid are left out, so Find treats them as not stored and goes
            // on to the super classes.
            if (property->Valid) {
                own_.push_back({property->Name, property->ArrayIndex, property->GetValue()});
            }
        }
    }

    std::optional<FoundValue> Find(std::string_view name) const {
        for (const OwnValue& value : own_) {
            // An entry with an array index above 0 is passed over, so element 1 of an array never
            // answers for the whole property. With duplicates the first match wins.
            if (value.ArrayIndex <= 0 && SameText(value.Name, name)) {
                // The file name without folder and extension, so "Foo.u" gives "Foo".
                // ReadPlayerClassDefaults builds its side of the comparison the same way, so a
                // value of the class itself never causes another package to be opened.
                return FoundValue{value.Value, package_.GetFileName().stem().string()};
            }
        }
        if (auto inherited = FindClassDefault(package_, index_, name)) {
            return FoundValue{inherited->Value, inherited->PackageName};
        }
        return std::nullopt;
    }

    std::int32_t Int(std::string_view name, std::int32_t def) const {
        const auto found = Find(name);
        // The default stands in only for a property that is not found; a stored 0 is returned as
        // 0.
        return found ? static_cast<std::int32_t>(found->Value.ToInt()) : def;
    }
    // A missing property and a stored empty text look the same to the caller.
    std::string Text(std::string_view name) const {
        const auto found = Find(name);
        return found ? found->Value.ToText() : std::string();
    }
    // Unlike Text, this keeps "not stored" apart from a stored false.
    std::optional<bool> Bool(std::string_view name) const {
        const auto found = Find(name);
        return found ? std::optional<bool>(found->Value.ToBool()) : std::nullopt;
    }

private:
    struct OwnValue {
        std::string Name;
        std::int32_t ArrayIndex;
        TUTVariant Value;
    };
    TUTPackage& package_;
    int index_;
    std::vector<OwnValue> own_;
};

// Class and object name of a reference; empty when it points nowhere.
std::pair<std::string, std::string> NamesOf(const TUTPackage& package, std::int32_t ref) {
    try {
        if (IsExportRef(ref)) {
            if (const auto* row = package.GetExport(ExportIndexOfRef(ref))) {
                return {row->GetClassName(), row->GetObjectName()};
            }
        } else if (IsImportRef(ref)) {
            if (const auto* row = package.GetImport(ImportIndexOfRef(ref))) {
                return {row->GetClassName(), row->GetObjectName()};
            }
        }
    } catch (const std::exception&) {
        // a damaged row names nothing
    }
    return {};
}

// DefaultSkinName is "Package.Base"; a bare base lies in DefaultPackage
// ("CommandoSkins.").
std::string DefaultSkinOf(const ClassDefaultsLookup& lookup) {
    std::string skin = lookup.Text("DefaultSkinName");
    // An empty name stays empty even when DefaultPackage is set. With "CommandoSkins" or
    // "CommandoSkins." as the package, a bare "cmdo" becomes "CommandoSkins.cmdo"; without a
    // package it stays "cmdo".
    if (!skin.empty() && skin.find('.') == std::string::npos) {
        std::string package = lookup.Text("DefaultPackage");
        if (!package.empty() && package.back() != '.') {
            package += '.';
        }
        skin = package + skin;
    }
    return skin;
}

} // namespace

bool IsMeshClassName(const std::string& className) {
    return SameText(className, "mesh") || SameText(className, "lodmesh") ||
           SameText(className, "skeletalmesh");
}

PlayerClassEntry ReadPlayerClassDefaults(TUTPackage& package, int classExportIndex) {
    PlayerClassEntry result;
    // Item is assigned as the last step of the block, so an exception on the way leaves it empty
    // and the handler only has to fill in Reason.
    try {
        const ClassDefaultsLookup lookup(package, classExportIndex);
        const auto mesh = lookup.Find("Mesh");
        if (!mesh) {
            result.Reason = "the class has no Mesh";
            return result;
        }
        const auto ref = static_cast<std::int32_t>(mesh->Value.ToInt());
        if (ref == 0) {
            result.Reason = "the class's Mesh is None";
            return result;
        }
        // An inherited Mesh refers to the tables of its class's package.
        std::filesystem::path referencePackage = package.GetFileName();
        // Owns the super class's package while tables points into it, so it is declared outside
        // the block that opens it.
        std::unique_ptr<TUTPackage> other;
        const TUTPackage* tables = &package;
        if (!SameText(mesh->PackageName, package.GetFileName().stem().string())) {
            // The super class's package is looked for only in the folder of the scanned package,
            // with the extension ".u".
            const auto file =
                FindExistingPath(package.GetFileName().parent_path() / (mesh->PackageName + ".u"));
            if (!file) {
                result.Reason = "the package " + mesh->PackageName + " of its Mesh is missing";
                return result;
            }
            other = TUTPackage::CreateFrom(*file, package);
            tables = other.get();
            referencePackage = *file;
        }
        auto [className, objectName] = NamesOf(*tables, ref);
        // A reference that NamesOf could not resolve has an empty class name and is turned away
        // here as well. A texture Foo would read "its Mesh Texture'Foo' is no Mesh, ...", an
        // unresolved one "its Mesh reference is no Mesh, ...".
        if (!IsMeshClassName(className)) {
            result.Reason = "its Mesh " +
                            (objectName.empty() ? std::string("reference")
                                                : (className.empty() ? "Class" : className) + "'" +
                                                      objectName + "'") +
                            " is no Mesh, LodMesh or SkeletalMesh";
            return result;
        }
        TMeshItem item;
        item.ClassName = package.GetExport(classExportIndex)->GetObjectName();
        item.MeshReference = ref;
        // The reference number means something only together with this path; in another package's
        // tables the same number would select another row.
        item.ReferencePackage = referencePackage;
        item.MeshClass = className;
        item.MeshName = objectName;
        item.Caption = lookup.Text("MenuName");
        if (item.Caption.empty()) {
            item.Caption = item.ClassName;
        }
        item.TeamFormat = lookup.Text("TeamSkin");
        item.FaceSlot = lookup.Int("FaceSkin", 0);
        item.FixedSkin = lookup.Int("FixedSkin", -1);
        item.TeamSlot1 = lookup.Int("TeamSkin1", 1);
        item.TeamSlot2 = lookup.Int("TeamSkin2", 2);
        item.MultiSkinned = lookup.Bool("bIsMultiSkinned");
        item.DefaultSkin = DefaultSkinOf(lookup);
        item.DefaultFace = lookup.Text("DefaultFace");
        result.Item = std::move(item);
    } catch (const std::exception& e) {
        result.Reason = std::string("its defaults cannot be read: ") + e.what();
    }
    return result;
}

} // namespace pellisca
