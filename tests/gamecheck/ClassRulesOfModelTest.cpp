/*
 * Checks how a model is turned into player class rules, by running a table of models through
 * ClassRulesOfModel and comparing each result as one line of text. The expected lines cover three
 * sources: keys recorded in the model, a stock class found by its mesh name, and rules derived
 * from the sections' flags. The last word of a line names the source. Slots count from 0 and
 * section numbers from 1, so section 2 is slot 1.
 */
#include "gamecheck/PlayerClassRules.h"
#include "models/TModelo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca {
namespace {

using namespace SectionFlag;

// The rules in one line, to compare whole.
std::string Describe(const TPlayerClassRules& r) {
    // Both arrays are indexed by the enum's value, so their order must follow SkinRulesKind and
    // RulesOrigin. An added or reordered enumerator needs the same change here.
    const char* kinds[] = {"multi", "boss", "one"};
    const char* origins[] = {"stock", "model", "derived"};
    // Empty texts are printed as nothing, which is why the expected lines contain double spaces
    // such as "face  team".
    return r.ClassName + "/" + r.MeshName + " " + kinds[static_cast<int>(r.Kind)] + " slots " +
           std::to_string(r.FixedSkin) + "," + std::to_string(r.FaceSkin) + "," +
           std::to_string(r.TeamSkin1) + "," + std::to_string(r.TeamSkin2) + " skin " +
           r.DefaultSkin + " face " + r.DefaultFace + " team " + r.TeamTextureBase + " " +
           origins[static_cast<int>(r.Origin)];
}

TModelo Model(const std::string& prefix, const std::string& mesh,
              const std::vector<std::uint32_t>& sections) {
    TModelo model;
    model.Prefix = prefix;
    model.Mesh = mesh;
    // Each entry packs the section number and its flags into one value, as in 1 | Face | Team. The
    // parts differ in nothing else.
    for (std::uint32_t flags : sections) {
        model.AddPart("Part", flags, 0, 0, "%SKIN%%SECTION%", "%SKIN%%SECTION%%FACE%",
                      "%SKIN%%SECTION%T_%TEAM%", "%SKIN%%SECTION%T_%TEAM%%FACE%");
    }
    return model;
}

TEST(ClassRulesOfModel, RecordedKeysStockMeshOrDerivedFromSections) {
    // Sections: 1 body with face and team, 2 visor, 3 the talk texture.
    const std::vector<std::uint32_t> sample = {1 | Face | Team, 2, 3 | Face | TalkTexture};

    // The default skin and face are left unrecorded, yet the expected line has them: they come
    // from the stock class of that name.
    TModelo skaarj = Model("TSkM", "EpicCustomModels.TSkM", sample);
    skaarj.PlayerClass.Name = "TSkaarj";
    skaarj.PlayerClass.Mesh = "TSkM";
    skaarj.PlayerClass.FixedSkin = 0;
    skaarj.PlayerClass.FaceSkin = 1;
    skaarj.PlayerClass.TeamSkin1 = 2;
    skaarj.PlayerClass.TeamSkin2 = 3;

    // No stock class has this name. FixedSkin stays unset and comes back as 1, and T_my_ is
    // recorded without a package but comes back as MyMeshSkins.T_my_.
    TModelo ownOneSkin = Model("MyMesh", "MyPack.MyMesh", sample);
    ownOneSkin.PlayerClass.Name = "TMyNali";
    ownOneSkin.PlayerClass.MultiSkinned = false;
    ownOneSkin.PlayerClass.FaceSkin = 0;
    ownOneSkin.PlayerClass.TeamSkin = "T_my_";
    ownOneSkin.PlayerClass.DefaultSkin = "MyMeshSkins.Priest";

    TModelo nali = Model("tnalimesh", "EpicCustomModels.tnalimesh", sample);
    nali.PlayerClass.Name = "tnali"; // MultiSkinned not recorded: the stock class's
    nali.PlayerClass.Mesh = "tnalimesh";

    // Only TeamSkin1 is recorded among the slots, and it must survive beside the filled-in ones.
    // The mesh name is taken from the model's mesh, without the package before the dot.
    TModelo ownMulti = Model("Robo", "RoboPack.RoboMesh", sample);
    ownMulti.PlayerClass.Name = "TRobo";
    ownMulti.PlayerClass.MultiSkinned = true;
    ownMulti.PlayerClass.TeamSkin1 = 3;

    // The derived Robo case shows the slots at work: section 4 has neither face nor team and gives
    // fixed slot 3, section 2 gives face slot 1, sections 1 and 3 give team slots 0 and 2. In Ext
    // no section is plain, so the fixed slot is 0, and the talk texture in section 5 takes no
    // slot. A stock mesh matches in any case and returns in the stock spelling.
    const struct {
        const char* Name;
        TModelo Model;
        std::string Rules;
    } cases[] = {
        {"recorded stock class", skaarj,
         "TSkaarj/TSkM multi slots 0,1,2,3 skin TSkMSkins.Warr face Dominator team  model"},
        {"recorded one-skin class of a mod", ownOneSkin,
         "TMyNali/MyMesh one slots 1,0,0,0 skin MyMeshSkins.Priest face  team "
         "MyMeshSkins.T_my_ model"},
        {"recorded class without MultiSkinned", nali,
         "tnali/tnalimesh one slots 0,0,0,0 skin TNaliMeshSkins.Ouboudah face "
         "TNaliMeshSkins.nali-Face team TNaliMeshSkins.T_nali_ model"},
        {"recorded class of a mod, slots partly recorded", ownMulti,
         "TRobo/RoboMesh multi slots 1,0,3,0 skin  face  team  model"},
        {"stock mesh", Model("Soldier", "Botpack.Soldier", sample),
         "TMale2/Soldier multi slots 2,3,0,1 skin SoldierSkins.blkt face  team  stock"},
        {"stock mesh in any case", Model("x", "Botpack.commando", sample),
         "TMale1/Commando multi slots 0,1,2,3 skin CommandoSkins.cmdo face  team  stock"},
        {"derived from the sections", Model("Sample", "PelliscaSample.Sample", sample),
         "/Sample multi slots 1,0,0,0 skin  face  team  derived"},
        {"derived, no mesh: the prefix",
         Model("Robo", "", {1 | Team, 2 | Face | FaceNeed, 3 | Team | TeamNeed, 4 | Masked}),
         "/Robo multi slots 3,1,0,2 skin  face  team  derived"},
        {"derived, every section with face and team",
         Model("Ext", "", {1 | Face | Team, 2 | Face | Team, 5 | Face | TalkTexture}),
         "/Ext multi slots 0,0,0,1 skin  face  team  derived"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(ClassRulesOfModel(c.Model)), c.Rules) << c.Name;
    }
}

} // namespace
} // namespace pellisca
