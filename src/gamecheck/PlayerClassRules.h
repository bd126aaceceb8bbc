#pragma once

// What the game knows of a player class when it lists and loads its skins.

#include <string>

namespace pellisca {

class TModelo;
struct TModeloClass;

// How the class's menu and skin loading work.
enum class SkinRulesKind {
    MultiSkinned, // stock humans, the Skaarj hybrid: 4-character skin bases, faces
    Boss,         // TBoss: S1..S4 with team textures, portrait S5 + "Xan"
    OneSkin,      // TNali, TCow: every matching entry not beginning with "T_" is a skin
};

// Where a class's rules came from.
enum class RulesOrigin {
    Stock,   // the built-in table of the game's classes
    Model,   // recorded in the model file by the model compiler
    Derived, // derived from the model's sections (the check says so)
};

struct TPlayerClassRules {
    std::string ClassName; // "TMale1"
    std::string MeshName;  // part after the last "." of the default mesh: "Commando"
    SkinRulesKind Kind = SkinRulesKind::MultiSkinned;
    int FixedSkin = 0;
    int FaceSkin = 1;
    int TeamSkin1 = 2;
    int TeamSkin2 = 3;
    std::string DefaultSkin; // "CommandoSkins.cmdo"; may be empty
    std::string DefaultFace; // "Dominator" for TSkaarj; may be empty
    // One-skin classes: the package's team texture base ("TNaliMeshSkins.T_nali_").
    std::string TeamTextureBase;
    RulesOrigin Origin = RulesOrigin::Stock;
};

// The stock class named className (any case: "TMale1", "TBoss", "TCow"...), or
// the one whose mesh is meshName; false when neither is known.
bool FindStockClassRules(const std::string& nameOrMesh, TPlayerClassRules& rules);

// The recorded keys of a class over base: the stock class of that name when
// the game ships it, else base. The mesh is the recorded one, else base's.
// Origin is Model.
TPlayerClassRules ClassRulesOfRecord(const TModeloClass& recorded, TPlayerClassRules base);

// The rules of a model: the keys the model compiler recorded in its file when
// present, else the stock class of its mesh, else derived from its sections.
TPlayerClassRules ClassRulesOfModel(const TModelo& model);

// The rules derived from the model's sections alone (Origin Derived).
TPlayerClassRules DerivedClassRules(const TModelo& model);

} // namespace pellisca
