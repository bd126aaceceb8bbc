#include "gamecheck/PlayerClassRules.h"
#include "models/TModelo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pellisca {

namespace {

// The part after the last "." of a mesh name; the prefix when the model has
// no mesh (a model made from a 3D file).
std::string MeshNameOf(const TModelo& model) {
    const std::size_t dot = model.Mesh.rfind('.');
    std::string mesh = dot == std::string::npos ? model.Mesh : model.Mesh.substr(dot + 1);
    return mesh.empty() ? model.Prefix : mesh;
}

// The slot a section's textures fill: section n holds slot n - 1.
int SlotOfSection(const TModeloPart& part) {
    return part.SectionNumber() - 1;
}

// Face slot = the face section, team slots = the team sections, fixed slot =
// the first section with neither; the talk texture is no slot. A slot the
// sections do not give falls back to the fixed one.
TPlayerClassRules DerivedRules(const TModelo& model) {
    TPlayerClassRules rules;
    rules.ClassName.clear();
    rules.MeshName = MeshNameOf(model);
    rules.Kind = SkinRulesKind::MultiSkinned;
    rules.Origin = RulesOrigin::Derived;
    int first = -1;
    int fixed = -1;
    int face = -1;
    std::vector<int> teams;
    for (const TModeloPartItem& item : model.Parts) {
        const TModeloPart& part = item.Part;
        if (part.Has(SectionFlag::TalkTexture) || part.SectionNumber() < 1) {
            continue;
        }
        const int slot = SlotOfSection(part);
        if (first < 0) {
            first = slot;
        }
        const bool isFace = part.Has(SectionFlag::Face);
        const bool isTeam = part.Has(SectionFlag::Team);
        if (isFace && face < 0) {
            face = slot;
        }
        if (isTeam) {
            teams.push_back(slot);
        }
        if (!isFace && !isTeam && fixed < 0) {
            fixed = slot;
        }
    }
    rules.FixedSkin = fixed >= 0 ? fixed : std::max(first, 0);
    rules.FaceSkin = face >= 0 ? face : rules.FixedSkin;
    rules.TeamSkin1 = !teams.empty() ? teams[0] : rules.FixedSkin;
    rules.TeamSkin2 = teams.size() > 1 ? teams[1] : rules.TeamSkin1;
    rules.DefaultSkin.clear();
    rules.DefaultFace.clear();
    rules.TeamTextureBase.clear();
    return rules;
}

// "TNaliMeshSkins.T_nali_": the package of the default skin (else the mesh
// name and "Skins") and the class's team texture base.
std::string TeamTextureBaseOf(const TPlayerClassRules& rules, const std::string& teamSkin) {
    const std::size_t dot = rules.DefaultSkin.rfind('.');
    const std::string package =
        dot == std::string::npos ? rules.MeshName + "Skins" : rules.DefaultSkin.substr(0, dot);
    return package + "." + teamSkin;
}

} // namespace

TPlayerClassRules ClassRulesOfRecord(const TModeloClass& recorded, TPlayerClassRules base) {
    TPlayerClassRules rules;
    std::string mesh = recorded.Mesh.empty() ? base.MeshName : recorded.Mesh;
    if (!FindStockClassRules(recorded.Name, rules)) {
        rules = std::move(base);
    }
    rules.ClassName = recorded.Name;
    if (!mesh.empty()) {
        rules.MeshName = std::move(mesh);
    }
    if (recorded.MultiSkinned) {
        if (!*recorded.MultiSkinned) {
            rules.Kind = SkinRulesKind::OneSkin;
        } else if (rules.Kind == SkinRulesKind::OneSkin) {
            rules.Kind = SkinRulesKind::MultiSkinned;
        }
    }
    auto slot = [](std::int32_t value, int& field) {
        if (value >= 0) {
            field = value;
        }
    };
    slot(recorded.FixedSkin, rules.FixedSkin);
    slot(recorded.FaceSkin, rules.FaceSkin);
    slot(recorded.TeamSkin1, rules.TeamSkin1);
    slot(recorded.TeamSkin2, rules.TeamSkin2);
    if (!recorded.DefaultSkin.empty()) {
        rules.DefaultSkin = recorded.DefaultSkin;
    }
    if (!recorded.DefaultFace.empty()) {
        rules.DefaultFace = recorded.DefaultFace;
    }
    if (rules.Kind == SkinRulesKind::OneSkin && !recorded.TeamSkin.empty()) {
        rules.TeamTextureBase = TeamTextureBaseOf(rules, recorded.TeamSkin);
    }
    rules.Origin = RulesOrigin::Model;
    return rules;
}

TPlayerClassRules DerivedClassRules(const TModelo& model) {
    return DerivedRules(model);
}

TPlayerClassRules ClassRulesOfModel(const TModelo& model) {
    if (!model.PlayerClass.Name.empty()) {
        return ClassRulesOfRecord(model.PlayerClass, DerivedRules(model));
    }
    TPlayerClassRules rules;
    const std::string mesh = model.Mesh.substr(model.Mesh.rfind('.') + 1); // npos + 1 is 0
    if (!mesh.empty() && FindStockClassRules(mesh, rules)) {
        return rules;
    }
    return DerivedRules(model);
}

} // namespace pellisca
