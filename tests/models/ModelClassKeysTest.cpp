/*
 * Checks the class keys of a model section on their way from the text of a model file to the
 * PlayerClass of the loaded TModelo, and back to text again. The first test writes a file per case
 * through ModelFileBuilder, loads it and compares the whole TModeloClass. The second carries one
 * fully filled value through the writer, Assign and packing, so a key dropped at one of those
 * stages shows up as an unequal PlayerClass.
 */
#include "CatalogFixture.h"
#include "models/ModelFileWriter.h"
#include "models/ModelPacker.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

class ModelClassKeys : public CatalogFixture {};

// The class keys the model compiler records, read into PlayerClass; values
// that are no slot number or no yes/no count as not recorded.
TEST_F(ModelClassKeys, ReadFromTheModelSection) {
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Keys;
        TModeloClass Expected;
    };
    TModeloClass commando;
    commando.Name = "TMale1";
    commando.Mesh = "Commando";
    commando.MultiSkinned = true;
    commando.FixedSkin = 0;
    commando.FaceSkin = 1;
    commando.TeamSkin1 = 2;
    commando.TeamSkin2 = 3;
    commando.DefaultSkin = "CommandoSkins.cmdo";
    TModeloClass nali;
    nali.Name = "TNali";
    nali.Mesh = "tnalimesh";
    nali.MultiSkinned = false;
    nali.TeamSkin = "T_nali_";
    nali.DefaultFace = "TNaliMeshSkins.Priest";
    // The name is the one valid value in its case. -1 and 256 are no slot numbers, "two" and the
    // empty text are no numbers at all and "maybe" is neither yes nor no, so the other fields must
    // keep the defaults of a fresh TModeloClass.
    TModeloClass odd;
    odd.Name = "TOdd";
    const std::vector<Case> cases = {
        {"none recorded", {}, {}},
        {"stock human",
         {{"PlayerClass", "TMale1"},
          {"ClassMesh", "Commando"},
          {"MultiSkinned", "Yes"},
          {"FixedSkin", "0"},
          {"FaceSkin", "1"},
          {"TeamSkin1", "2"},
          {"TeamSkin2", "3"},
          {"DefaultSkin", "CommandoSkins.cmdo"}},
         commando},
        {"one skin",
         {{"PlayerClass", "TNali"},
          {"ClassMesh", "tnalimesh"},
          {"MultiSkinned", "NO"},
          {"TeamSkin", "T_nali_"},
          {"DefaultFace", "TNaliMeshSkins.Priest"}},
         nali},
        {"bad values",
         {{"PlayerClass", "TOdd"},
          {"MultiSkinned", "maybe"},
          {"FixedSkin", "-1"},
          {"FaceSkin", "256"},
          {"TeamSkin1", "two"},
          {"TeamSkin2", ""}},
         odd},
    };
    for (const Case& c : cases) {
        // A fresh builder for each case keeps one case's keys out of the next. The keys go in
        // before Section1 is opened, since Key adds to the section opened last.
        auto builder = ModelFileBuilder::SecondLayout("Foo", "Foo");
        for (const auto& [key, value] : c.Keys) {
            builder.Key(key, value);
        }
        builder.Section("Section1").Key("Name", "SKIN0").Key("Face", "Yes");
        builder.WritePlain(Custom("Foo.plke"));
        EXPECT_EQ(LoadOne().PlayerClass, c.Expected) << c.Name;
    }
}

// Written back by the second-layout writer, kept by Assign and by packing.
TEST_F(ModelClassKeys, RoundTripThroughWriterAssignAndPacking) {
    ModelFileBuilder::SecondLayout("Foo", "Foo")
        .Key("Mesh", "EpicCustomModels.TSkM")
        .Key("PlayerClass", "TSkaarj")
        .Key("ClassMesh", "TSkM")
        .Key("MultiSkinned", "yes")
        .Key("FixedSkin", "0")
        .Key("FaceSkin", "1")
        .Key("TeamSkin1", "2")
        .Key("TeamSkin2", "3")
        .Key("TeamSkin", "T_skaarj_")
        .Key("DefaultSkin", "TSkMSkins.Warr")
        .Key("DefaultFace", "Dominator")
        .Section("Section1")
        .Key("Name", "SKIN0")
        .WritePlain(Custom("Foo.plke"));
    const TModelo first = LoadOne();
    ASSERT_EQ(first.PlayerClass.Name, "TSkaarj");
    EXPECT_EQ(first.PlayerClass.DefaultFace, "Dominator");

    TModelo copy;
    copy.Assign(first);
    EXPECT_EQ(copy.PlayerClass, first.PlayerClass);

    const std::string text = SecondLayoutText(first, "UnrealTournament");
    const IniFile ini = IniFile::Parse(text);
    EXPECT_EQ(ini.ReadString("Model", "ClassMesh"), "TSkM");
    EXPECT_EQ(ini.ReadString("Model", "MultiSkinned"), "yes");
    WriteFileAtomic(Custom("Foo.plke"), text);
    EXPECT_EQ(LoadOne().PlayerClass, first.PlayerClass);

    PackModelFile(Custom("Foo.plke"), first);
    const TModelo packed = LoadOne();
    // The .plkez in the Location shows that the class keys below were read from the archive and
    // not from the plain file written earlier.
    EXPECT_EQ(packed.Location, "CustomModels/Foo.plkez|Model");
    EXPECT_EQ(packed.PlayerClass, first.PlayerClass);

    // A model without class keys writes none.
    TModelo plain = first;
    // Clearing the struct leaves the rest of the model in place, so [Model] is still written and
    // the pointer from FindSection can be used.
    plain.PlayerClass = {};
    const IniFile bare = IniFile::Parse(SecondLayoutText(plain, ""));
    for (const char* key : {"PlayerClass", "ClassMesh", "MultiSkinned", "FaceSkin"}) {
        EXPECT_FALSE(bare.FindSection("Model")->Find(key)) << key;
    }
}

} // namespace
} // namespace pellisca::test
