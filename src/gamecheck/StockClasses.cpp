/*
 * Holds a fixed table of skin rules for eight player classes and looks entries up by class or mesh
 * name. MakeTable builds the rows through Multi and OneSkin, StockClassTable keeps the single
 * copy, and FindStockClassRules searches it without regard to case.
 */
#include "gamecheck/StockClasses.h"

#include <algorithm>
#include <cctype>

namespace pellisca {

namespace {

// The four numbers are zero-based texture slots in the order fixed, face, first team, second team.
// Roles may share a slot: TFemale1 uses slot 0 both as fixed and as first team slot.
TPlayerClassRules Multi(const char* className, const char* mesh, int fixed, int face, int team1,
                        int team2, const char* defaultSkin, const char* defaultFace = "") {
    TPlayerClassRules rules;
    rules.ClassName = className;
    rules.MeshName = mesh;
    rules.Kind = SkinRulesKind::MultiSkinned;
    rules.FixedSkin = fixed;
    rules.FaceSkin = face;
    rules.TeamSkin1 = team1;
    rules.TeamSkin2 = team2;
    rules.DefaultSkin = defaultSkin;
    rules.DefaultFace = defaultFace;
    return rules;
}

// The bonus pack's one-skin classes: the skin goes into slot 0; their default
// face is a whole texture name.
TPlayerClassRules OneSkin(const char* className, const char* mesh, const char* defaultSkin,
                          const char* defaultFace, const char* teamBase) {
    // Passing 0 four times puts every role on the same slot; Kind must be set afterwards because
    // Multi writes MultiSkinned.
    TPlayerClassRules rules = Multi(className, mesh, 0, 0, 0, 0, defaultSkin, defaultFace);
    rules.Kind = SkinRulesKind::OneSkin;
    rules.TeamTextureBase = teamBase;
    return rules;
}

std::vector<TPlayerClassRules> MakeTable() {
    std::vector<TPlayerClassRules> table;
    table.push_back(Multi("TMale1", "Commando", 0, 1, 2, 3, "CommandoSkins.cmdo"));
    table.push_back(Multi("TMale2", "Soldier", 2, 3, 0, 1, "SoldierSkins.blkt"));
    table.push_back(Multi("TFemale1", "FCommando", 0, 3, 0, 1, "FCommandoSkins.cmdo"));
    table.push_back(Multi("TFemale2", "SGirl", 2, 3, 0, 1, "SGirlSkins.army"));
    table.push_back(Multi("TSkaarj", "TSkM", 0, 1, 2, 3, "TSkMSkins.Warr", "Dominator"));
    // The boss shares the slot layout of the multi-skinned classes and differs in Kind, which has
    // to change before push_back copies the row.
    TPlayerClassRules boss = Multi("TBoss", "Boss", 0, 1, 2, 3, "BossSkins.Boss");
    boss.Kind = SkinRulesKind::Boss;
    table.push_back(boss);
    table.push_back(OneSkin("TNali", "tnalimesh", "TNaliMeshSkins.Ouboudah",
                            "TNaliMeshSkins.nali-Face", "TNaliMeshSkins.T_nali_"));
    table.push_back(OneSkin("TCow", "TCowMesh", "TCowMeshSkins.WarCow", "TCowMeshSkins.WarCowFace",
                            "TCowMeshSkins.T_cow_"));
    return table;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    // The size test must come first: std::equal is given no end for b and would read past a
    // shorter one. The casts are needed because std::tolower is undefined for negative char
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const std::vector<TPlayerClassRules>& StockClassTable() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<TPlayerClassRules> table = MakeTable();
    return table;
}

bool FindStockClassRules(const std::string& nameOrMesh, TPlayerClassRules& rules) {
    const auto& table = StockClassTable();
    // Class names are searched through the whole table before mesh names, so a class name match
    // wins over a mesh name in an earlier row. On failure rules is left untouched.
    for (auto pick : {&TPlayerClassRules::ClassName, &TPlayerClassRules::MeshName}) {
        const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
            return SameNoCase(entry.*pick, nameOrMesh);
        });
        if (found != table.end()) {
            rules = *found;
            return true;
        }
    }
    return false;
}

} // namespace pellisca
