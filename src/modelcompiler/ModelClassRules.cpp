#include "modelcompiler/ModelClassRules.h"

#include "platform/Strings.h"

#include <algorithm>

namespace pellisca {

TPlayerClassRules RulesOfPlayerClass(const TMeshItem& entry, const std::string& meshName) {
    TPlayerClassRules rules;
    if (FindStockClassRules(entry.ClassName, rules)) {
        rules.ClassName = entry.ClassName;
        rules.MeshName = meshName.empty() ? rules.MeshName : meshName;
        rules.Origin = RulesOrigin::Model;
        return rules;
    }
    rules.ClassName = entry.ClassName;
    rules.MeshName = meshName;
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

} // namespace pellisca
