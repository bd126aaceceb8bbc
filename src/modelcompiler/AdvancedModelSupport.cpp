/*
 * Decides from a package's import table and class exports whether it carries advanced model
 * support, then reads the settings from the SkinInfo class's defaults. The import is looked for
 * first, so a package without it is answered No before any class is searched. The status is set
 * before the object is read: when the object is not parsed, it stays Yes and the values stay as
 * they were initialised. A separate function turns the status into a line of text.
 */
#include "modelcompiler/AdvancedModelSupport.h"

#include "packagelib/ClassDefaults.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTPackage.h"
#include "platform/Strings.h"

#include <exception>

namespace pellisca {

namespace {

bool ImportsObject(const TUTPackage& package, std::string_view name) {
    for (const TUTImportTableObjectData& row : package.Imports()) {
        // The try sits inside the loop so that one damaged row is passed over and the rows after
        // it are still compared.
        try {
            if (SameText(row.GetObjectName(), name)) {
                return true;
            }
        } catch (const std::exception&) {
            // a damaged row names nothing
        }
    }
    return false;
}

void ReadValues(AdvancedModelSupport& support, const TUTPropertyList& properties) {
    AdvancedModelValues& v = support.Values;
    // No default is given here: without the property, TalkTextureID keeps the value
    // AdvancedModelValues starts with.
    if (const TUTProperty* p = properties.FindProperty("TalkTextureID")) {
        v.TalkTextureID = p->GetValue().ToText();
    }
    v.OldTextureNames =
        static_cast<int>(properties.GetValue("OldTextureNames", TUTVariant::FromInt(0)).ToInt());
    for (int n = 0; n < 4; ++n) {
        // Array elements are looked up by a name with the index in brackets, such as
        // ChangesWithTeam[2].
        const std::string index = "[" + std::to_string(n) + "]";
        const auto slot = static_cast<std::size_t>(n);
        v.ChangesWithTeam[slot] =
            properties.GetValue("ChangesWithTeam" + index, TUTVariant::FromBool(true)).ToBool();
        v.ChangesWithFace[slot] =
            properties.GetValue("ChangesWithFace" + index, TUTVariant::FromBool(false)).ToBool();
    }
    support.HighestSkinNumber =
        static_cast<int>(properties.GetValue("HighestSkinNumber", TUTVariant::FromInt(0)).ToInt());
    support.RelaxedSkinRules =
        properties.GetValue("bRelaxedSkinRules", TUTVariant::FromBool(false)).ToBool();
}

} // namespace

AdvancedModelSupport FindAdvancedModelSupport(TUTPackage& package) {
    AdvancedModelSupport support;
    if (!ImportsObject(package, "AdvancedModelSupport")) {
        return support;
    }
    // For a package file Foo.u the class looked for is FooSkinInfo.
    const int skinInfo =
        FindClassExport(package, package.GetFileName().stem().string() + "SkinInfo");
    if (skinInfo < 0) {
        support.Status = AdvancedModelStatus::Unsupported;
        return support;
    }
    support.Status = AdvancedModelStatus::Yes;
    support.Values.On = true;
    TUTObject& object = package.GetExport(skinInfo)->GetObject();
    ObjectReadGuard read(object);
    if (object.IsParsed()) {
        ReadValues(support, object.GetProperties());
    }
    return support;
}

std::string AdvancedModelSupportLine(AdvancedModelStatus status) {
    switch (status) {
    case AdvancedModelStatus::No:
        return "Advanced Model Support: No";
    case AdvancedModelStatus::Unsupported:
        return "Advanced Model Support: unsupported format!";
    case AdvancedModelStatus::Yes:
        break;
    }
    return "Advanced Model Support: Yes";
}

} // namespace pellisca
