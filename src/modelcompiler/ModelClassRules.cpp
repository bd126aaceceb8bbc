/*
 * Supplies the skin rules and the class record for a model made for a player class. The class
 * comes either from the stock table or, when a package definition is given, from a scan of that
 * package. ClassForModelFile chooses between the two and fills both halves of the result, with
 * RecordOfRules deriving the record from the rules so that they agree.
 */
#include "modelcompiler/ModelClassRules.h"

#include "gamecheck/StockClasses.h"
#include "modelcompiler/PackageScan.h"
#include "platform/Error.h"
#include "platform/Strings.h"

#include <algorithm>

namespace pellisca {

TPlayerClassRules RulesOfPlayerClass(const TMeshItem& entry, const std::string& meshName) {
    TPlayerClassRules rules;
    // A stock match takes the table's slots and defaults over those of the entry; only the class
    // name and a non-empty mesh name replace the table's values.
    if (FindStockClassRules(entry.ClassName, rules)) {
        rules.ClassName = entry.ClassName;
        rules.MeshName = meshName.empty() ? rules.MeshName : meshName;
        rules.Origin = RulesOrigin::Model;
        return rules;
    }
    rules.ClassName = entry.ClassName;
    rules.MeshName = meshName;
    // An entry that does not say whether it is multi-skinned counts as multi-skinned.
    rules.Kind =
        entry.MultiSkinned.value_or(true) ? SkinRulesKind::MultiSkinned : SkinRulesKind::OneSkin;
    // A class that stores no FixedSkin has the script's default 0.
    rules.FixedSkin = std::max(entry.FixedSkin, 0);
    rules.FaceSkin = entry.FaceSlot;
    rules.TeamSkin1 = entry.TeamSlot1;
    rules.TeamSkin2 = entry.TeamSlot2;
    rules.DefaultSkin = entry.DefaultSkin;
    rules.DefaultFace = entry.DefaultFace;
    rules.Origin = RulesOrigin::Model;
    return rules;
}

std::optional<TPlayerClassRules> StockClassForModelFile(const std::string& className) {
    TPlayerClassRules rules;
    // Comparing the names as well refuses a match that the table holds under another class name,
    // so only a class listed by its own name is accepted.
    if (className.empty() || !FindStockClassRules(className, rules) ||
        !SameText(rules.ClassName, className)) {
        return std::nullopt;
    }
    rules.Origin = RulesOrigin::Model;
    return rules;
}

TModeloClass RecordOfRules(const TPlayerClassRules& rules, const std::string& teamSkin) {
    TModeloClass record;
    record.Name = rules.ClassName;
    record.Mesh = rules.MeshName;
    // Any kind other than OneSkin is recorded as multi-skinned.
    record.MultiSkinned = rules.Kind != SkinRulesKind::OneSkin;
    record.FixedSkin = rules.FixedSkin;
    record.FaceSkin = rules.FaceSkin;
    record.TeamSkin1 = rules.TeamSkin1;
    record.TeamSkin2 = rules.TeamSkin2;
    record.TeamSkin = teamSkin;
    record.DefaultSkin = rules.DefaultSkin;
    record.DefaultFace = rules.DefaultFace;
    return record;
}

std::vector<std::string> StockClassNames() {
    std::vector<std::string> names;
    for (const TPlayerClassRules& rules : StockClassTable()) {
        names.push_back(rules.ClassName);
    }
    return names;
}

ModelFileClass ClassForModelFile(const std::string& className,
                                 const std::filesystem::path& classPackage) {
    ModelFileClass chosen;
    // An empty package path means the name must be a stock class; there is no fallback from one
    // source to the other.
    if (classPackage.empty()) {
        const auto stock = StockClassForModelFile(className);
        if (!stock) {
            std::string names;
            for (const std::string& name : StockClassNames()) {
                names += (names.empty() ? "" : ", ") + name;
            }
            throw PelliscaError("The game has no player class " + className + " (its classes: " +
                                names + "); a class of another package is found through its .int.");
        }
        chosen.Rules = *stock;
        const std::string& base = stock->TeamTextureBase;
        // Keeps the part after the last dot: "A.B.C" gives "C". Without a dot, rfind gives npos,
        // adding 1 wraps to 0, and the whole text is kept.
        chosen.Record = RecordOfRules(chosen.Rules, base.substr(base.rfind('.') + 1));
        return chosen;
    }
    const TPackageScan scan = ScanPackage(classPackage, true);
    std::string names;
    for (const TMeshItem& entry : scan.Entries) {
        // The first entry whose name matches wins, in any letter case.
        if (SameText(entry.ClassName, className)) {
            chosen.Rules = RulesOfPlayerClass(entry, entry.MeshName);
            chosen.Record = RecordOfRules(chosen.Rules, entry.TeamFormat);
            return chosen;
        }
        // Names passed over are gathered for the error text, which is needed only if the loop ends
        // without a match.
        names += (names.empty() ? "" : ", ") + entry.ClassName;
    }
    throw PelliscaError(
        classPackage.filename().string() + " has no player class " + className +
        (names.empty() ? std::string(" (it names none)") : " (its player classes: " + names + ")") +
        ".");
}

} // namespace pellisca
