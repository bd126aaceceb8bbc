/*
 * Checks the warnings about names that the game would not list or would list wrongly. LinesOf
 * builds a small project from a table row and returns what SkinNameRuleLines says about it, and
 * the tests compare whole lines, so wording and order count. The models start from the shared test
 * model and are changed only where a rule looks: mesh, naming formats, section flags and player
 * class. The last test follows the same lines into the question that CheckProjectComplete asks.
 */
#include "project/SkinNameRules.h"

#include "TreeHelpers.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/RecordingPrompt.h"
#include "project/Completeness.h"

#include <gtest/gtest.h>
#include <vector>

namespace pellisca {
namespace {

using test::AddBareTexture;

struct Texture {
    int Section;
    std::string Identifier;
    std::string Description;
};

// One project and the lines expected for it, in order; empty Lines means that the names are fine.
struct RuleCase {
    const char* Name;
    std::string File; // the project file's name
    std::string Code; // the skin's code
    std::vector<Texture> Textures;
    std::vector<std::string> Lines;
};

// The test model (1 Body team, 2 Legs team, 3 Head face and team, 4 Belt) as
// a model of the game's Commando mesh.
std::unique_ptr<TModelo> CommandoModel() {
    auto model = test::MakeTestModel();
    // The rules compare package names with the part after the dot, "Commando".
    model->Mesh = "Botpack.Commando";
    return model;
}

std::vector<std::string> LinesOf(const TModelo& model, const RuleCase& c) {
    // The package name is the file name without its extension: "FCommandoSkins.plk" gives
    // "FCommandoSkins". A new project for each call keeps the textures of one case out of the
    // next.
    Project project(model, "/tmp/" + c.File);
    ProjectNode& skin = project.AddSkin(c.Code, "Red");
    for (const Texture& t : c.Textures) {
        AddBareTexture(*skin.FindSection(t.Section), t.Identifier, t.Description);
    }
    return SkinNameRuleLines(project);
}

TEST(SkinNameRules, MultiSkinnedModel) {
    const auto model = CommandoModel();
    // A set that breaks no rule: the default texture in section 1 carries the skin's description
    // and the one in section 3 is a face. Most rows below add a single flaw to it, so a row's one
    // line can be traced to that flaw.
    const std::vector<Texture> good = {{1, "", ""}, {3, "ann", "<Red Team>Ann"}};
    auto with = [&](std::vector<Texture> extra) {
        std::vector<Texture> all = good;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // The package row contains the mesh name but does not begin with it, which is what counts. In
    // the team rows the label is taken off before looking for a description: "<Red Team>Ace"
    // leaves "Ace" and is reported, "<Blue Team>" leaves nothing and is not.
    const RuleCase cases[] = {
        {"skin and face entries", "CommandoSkinsRed.plk", "redx", good, {}},
        {"mesh name compared in any case", "commandoRed.plk", "redx", good, {}},
        {"package without the mesh name",
         "FCommandoSkins.plk",
         "redx",
         good,
         {"The package \"FCommandoSkins\" does not begin with the mesh name \"Commando\": the "
          "game will not list its skins for this model (name the project file for example "
          "\"CommandoFCommandoSkins.plk\").\r\n"}},
        {"three-character code",
         "CommandoSkins.plk",
         "red",
         good,
         {"Red (red) has the skin code \"red\": the game lists and loads a skin by the first 4 "
          "characters of its texture names, so the code must have 4 characters.\r\n"}},
        {"first texture is a face",
         "CommandoSkins.plk",
         "redx",
         {{3, "ann", "Ann"}},
         {"Red (redx): no texture carries the skin's description in the .int, so the game will "
          "not list the skin (make the skin's first texture a default texture, in a section "
          "written to the .int).\r\n"}},
        {"description on a team texture",
         "CommandoSkins.plk",
         "redx",
         with({{1, "t_0", "<Red Team>Ace"}}),
         {"Red (redx).Body: the texture \"redx1T_0\" has a description in the .int, so the game "
          "lists it as a face of its own; remove its description.\r\n"}},
        {"description on a second default texture",
         "CommandoSkins.plk",
         "redx",
         with({{2, "", "Legs"}}),
         {"Red (redx).Legs: the texture \"redx2\" has a description in the .int, so the game "
          "lists it as a skin of its own; remove its description.\r\n"}},
        {"team label alone is no description",
         "CommandoSkins.plk",
         "redx",
         with({{1, "t_1", "<Blue Team>"}}),
         {}},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(LinesOf(*model, c), c.Lines) << c.Name;
    }
}

// The model's naming formats: a skin entry longer than 5 characters, a
// portrait not named base + "5" + face (section 4 made a talk texture).
TEST(SkinNameRules, NamingFormatsThatBreakTheGamesNames) {
    auto model = CommandoModel();
    // Gives "redx" + "_" + "1" = "redx_1", 6 characters where the game takes at most 5. Parts
    // counts from 0, so Parts[0] is section 1 and Parts[3] is section 4.
    model->Parts[0].Part.FormatNoTeamNoFace = "%SKIN%_%SECTION%";
    // Adds the flag to those the section has. The default format then gives "redx4ann" for the
    // face "ann", while the portrait is looked up as "redx5ann".
    model->Parts[3].Part.Flags |= SectionFlag::TalkTexture;
    const RuleCase c{"", "CommandoSkins.plk", "redx", {{1, "", ""}, {4, "ann", ""}}, {}};
    EXPECT_EQ(LinesOf(*model, c),
              (std::vector<std::string>{
                  "Red (redx): the texture \"redx_1\" carries the skin's description, but the "
                  "game lists only names of at most 5 characters as skins (the model's naming "
                  "format makes it longer).\r\n",
                  "Red (redx).Belt: the portrait \"redx4ann\" is not the name the game looks for "
                  "(\"redx5ann\"), so the face shows no portrait; the model's naming format gives "
                  "it another name.\r\n"}));
}

// A one-skin class (recorded by the model compiler): any code length, every
// described texture not beginning with "T_" is a skin.
TEST(SkinNameRules, OneSkinClass) {
    auto model = test::MakeTestModel();
    model->PlayerClass.Name = "TNali";
    // Lower case on purpose: the file name "TNaliMeshSkinsMine" still has to count as beginning
    // with it.
    model->PlayerClass.Mesh = "tnalimesh";
    model->PlayerClass.MultiSkinned = false;
    // The three-letter code "pri" would be reported for a multi-skinned model; here it brings no
    // line.
    const RuleCase c{"", "TNaliMeshSkinsMine.plk", "pri", {{1, "", ""}, {3, "ann", "Ann"}}, {}};
    EXPECT_EQ(LinesOf(*model, c),
              std::vector<std::string>{
                  "Red (pri).Head: the texture \"pri3ann\" has a description in the .int, so the "
                  "game lists it as a skin of its own; remove its description.\r\n"});
}

// A model the game has no class for (its mesh in the model's own package)
// gets no lines; the completeness question carries the lines after the
// tree's.
TEST(SkinNameRules, OnlyModelsOfTheGameAndAskedBeforeTheCompile) {
    auto own = CommandoModel();
    own->Mesh = "PelliscaSample.Sample";
    // Breaks the package rule, the code length rule and the first texture rule at once, so an
    // empty result can only come from the model's mesh.
    const RuleCase bad{"", "Mine.plk", "re", {{3, "ann", "Ann"}}, {}};
    EXPECT_TRUE(LinesOf(*own, bad).empty());

    const auto model = CommandoModel();
    Project project(*model, "/tmp/MySkins.plk");
    ProjectNode& skin = project.AddSkin("redx", "Red");
    // Code and texture follow the rules, which leaves the package name "MySkins" as the one rule
    // broken. The empty sections give the tree's own lines.
    AddBareTexture(*skin.FindSection(1), "", "");
    test::RecordingPrompt prompt;
    // The one question is answered with no, and CheckProjectComplete passes that on as false.
    prompt.Answers = {false};
    EXPECT_FALSE(CheckProjectComplete(project, prompt));
    ASSERT_EQ(prompt.Log.size(), 1u);
    const std::string& text = prompt.Log[0].Text;
    const std::size_t tree = text.find("Red (redx).Legs does not have enough textures.\r\n");
    const std::size_t rule = text.find("The package \"MySkins\" does not begin");
    EXPECT_NE(tree, std::string::npos);
    EXPECT_NE(rule, std::string::npos);
    EXPECT_LT(tree, rule);
    // Called with the root, the function gives the tree's lines alone; called with the project, it
    // adds the one line about the package.
    EXPECT_EQ(IncompleteProjectLines(project).size(),
              IncompleteProjectLines(project.Root()).size() + 1);
}

} // namespace
} // namespace pellisca
