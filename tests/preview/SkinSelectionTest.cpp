/*
 * Checks how the preview lists skins, teams and faces, and which texture each section shows for
 * the current choice. Tests add skins and textures to the fixture's project, call LoadSkins to
 * fill the lists, then change a selection and read the result back from the actors. Each texture
 * is painted in one palette entry, so the entry number that ShownColour returns tells which
 * texture was drawn, and -1 means none. The team and face change calls redraw by themselves, as
 * does RebuildLists; after LoadSkins alone the tests call Draw3D.
 */
#include "SkinFixture.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using Strings = std::vector<std::string>;

class SkinSelectionTest : public SkinFixture {};

TEST_F(SkinSelectionTest, DefaultOnlySkinListsOneTeamAndOneFaceAndShowsItsDefaults) {
    ProjectNode& skin = project.AddSkin("abcd", "Plain Skin");
    // Section n is painted in entry 10 + n, so Body shows 11 and Plain 17, and a texture put on
    // the wrong actor gives a wrong number.
    for (int n : {BodySection, HeadSection, FaceSection, PlainSection}) {
        AddTexture(skin, n, "< Default >", 10 + n, "");
    }
    preview.LoadSkins(project);
    EXPECT_EQ(preview.skin_selection.Items, Strings{"Plain Skin (abcd)"});
    EXPECT_EQ(preview.skin_selection.Selected, 0);
    ASSERT_EQ(preview.SkinNodes.size(), 1u);
    // SkinNodes runs parallel to skin_selection.Items and points at the project's own nodes, so an
    // index in the list finds its skin.
    EXPECT_EQ(preview.SkinNodes[0], &skin);
    EXPECT_EQ(preview.team_selection.Items, Strings{"< Default >"});
    EXPECT_EQ(preview.face_selection.Items, Strings{"< Default >"});
    EXPECT_EQ(preview.team_selection.Selected, 0);
    EXPECT_EQ(preview.face_selection.Selected, 0);

    preview.Draw3D(project);
    for (int n : {BodySection, HeadSection, FaceSection, PlainSection}) {
        EXPECT_EQ(ShownColour(n), 10 + n) << "section " << n;
    }
}

// The textures are added out of section order on purpose, to tell the order of the lists from the
// order of insertion.
TEST_F(SkinSelectionTest, TeamsAndFacesAreCollectedOnceFromTheChosenSkinOnly) {
    ProjectNode& first = project.AddSkin("abcd", "First");
    ProjectNode& second = project.AddSkin("abce", "Second");
    AddTexture(first, BodySection, "<Red Team>", 1, "t_0");
    AddTexture(first, HeadSection, "<Red Team>John", 2, "t_0john");
    AddTexture(first, HeadSection, "<Blue Team>", 3, "t_1");
    // A team label of another letter case is the same team.
    AddTexture(first, BodySection, "<blue Team>", 4, "t_1x");
    AddTexture(first, FaceSection, "< Default >Mary", 5, "mary");
    AddTexture(first, FaceSection, "< Default >John", 6, "john");
    AddTexture(first, FaceSection, "< Default >", 7, "");
    AddTexture(second, BodySection, "<Gold Team>", 8, "t_3");
    AddTexture(second, FaceSection, "< Default >Zed", 9, "zed");

    preview.LoadSkins(project);
    EXPECT_EQ(preview.skin_selection.Items, (Strings{"First (abcd)", "Second (abce)"}));
    // Sections in order; the first spelling of a team is the one listed.
    EXPECT_EQ(preview.team_selection.Items, (Strings{"< Default >", "<Red Team>", "<blue Team>"}));
    // John comes before Mary because the Head section is walked first and already has him; the
    // John of the Face section adds no second entry.
    EXPECT_EQ(preview.face_selection.Items, (Strings{"< Default >", "John", "Mary"}));

    // Choosing a skin fills the team and face lists anew from that skin and puts both back on
    // entry 0, the default.
    preview.SkinSelectionChange(project, 1);
    EXPECT_EQ(preview.skin_selection.Selected, 1);
    EXPECT_EQ(preview.team_selection.Items, (Strings{"< Default >", "<Gold Team>"}));
    EXPECT_EQ(preview.face_selection.Items, (Strings{"< Default >", "Zed"}));
    EXPECT_EQ(preview.team_selection.Selected, 0);
    EXPECT_EQ(ShownColour(BodySection), -1); // no default body texture
    preview.TeamSelectionChange(project, 1);
    // Entry 8 is the gold body texture. It appears without a call to Draw3D, so the change itself
    // redraws.
    EXPECT_EQ(ShownColour(BodySection), 8);
    preview.FaceSelectionChange(project, 1);
    EXPECT_EQ(ShownColour(FaceSection), 9);
}

TEST_F(SkinSelectionTest, ProjectWithoutSkinsHasEmptyListsAndDrawsWireframes) {
    preview.LoadSkins(project);
    for (const TSelectionList* list :
         {&preview.skin_selection, &preview.team_selection, &preview.face_selection}) {
        EXPECT_EQ(list->Count(), 0);
        // An empty list has -1 selected, not 0, so no code may index the items without checking.
        EXPECT_EQ(list->Selected, -1);
    }
    preview.Draw3D(project);
    for (int n = 1; n <= TScene::ActorCount; ++n) {
        EXPECT_TRUE(IsWireframe(n)) << "actor " << n;
    }
    EXPECT_FALSE(preview.Scene.HUD.Visible);
    EXPECT_TRUE(prompt.Log.empty());
}

// Chosen team and face against the textures a section has: which one shows.
TEST_F(SkinSelectionTest, TextureFallsBackFromTeamAndFaceToTheDefault) {
    struct Case {
        const char* Name;
        int Section;
        std::vector<std::string> Present; // descriptions the section has
        int Team;                         // index in teams: 0 default, 1 red
        int Face;                         // index in faces: 0 default, 1 F
        std::string Expected;             // the description shown; "" wire
    };
    // Head, with both flags, tries team and face, then the team alone, then the default team with
    // the face, then the plain default. The team thus outranks the face: with <Red Team> and <
    // Default >F both present, red wins. Body tries only the team and then the default, Face only
    // the default team with the face and then the default, and Plain only the default.
    const std::vector<Case> cases = {
        {"team and face",
         HeadSection,
         {"<Red Team>F", "<Red Team>", "< Default >F", "< Default >"},
         1,
         1,
         "<Red Team>F"},
        {"team without its face",
         HeadSection,
         {"<Red Team>", "< Default >F", "< Default >"},
         1,
         1,
         "<Red Team>"},
        {"face without the team",
         HeadSection,
         {"< Default >F", "< Default >"},
         1,
         1,
         "< Default >F"},
        {"only the default", HeadSection, {"< Default >"}, 1, 1, "< Default >"},
        {"default team with a face",
         HeadSection,
         {"<Red Team>", "< Default >F", "< Default >"},
         0,
         1,
         "< Default >F"},
        {"team with the default face",
         HeadSection,
         {"<Red Team>F", "<Red Team>", "< Default >"},
         1,
         0,
         "<Red Team>"},
        {"team section ignores the face",
         BodySection,
         {"<Red Team>F", "< Default >F", "< Default >"},
         1,
         1,
         "< Default >"},
        {"team section takes the team",
         BodySection,
         {"<Red Team>", "< Default >"},
         1,
         1,
         "<Red Team>"},
        {"face section ignores the team",
         FaceSection,
         {"<Red Team>", "< Default >"},
         1,
         0,
         "< Default >"},
        {"face section takes the face",
         FaceSection,
         {"<Red Team>F", "< Default >F"},
         1,
         1,
         "< Default >F"},
        {"plain section always the default",
         PlainSection,
         {"<Red Team>F", "<Red Team>", "< Default >F", "< Default >"},
         1,
         1,
         "< Default >"},
        {"nothing found", PlainSection, {"<Red Team>"}, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The project outlives each case, so the skin of the case before has to go or it would
        // still be listed and drawn.
        DeleteSkins();
        ProjectNode& skin = project.AddSkin("abcd", "Skin");
        // Red team and face F are always listed, from a section not looked at.
        AddTexture(skin, GlassSection, "<Red Team>F", 200, "t_0f");
        // Texture i is painted in entry i + 1, at most 4, which keeps it apart from the 200 used
        // on Glass. The identifier x0, x1 and so on gives each texture its own file name.
        for (std::size_t i = 0; i < c.Present.size(); ++i) {
            AddTexture(skin, c.Section, c.Present[i], static_cast<int>(i) + 1,
                       "x" + std::to_string(i));
        }
        preview.LoadSkins(project);
        // The default heads both lists even when no texture uses it, as in the last case, where
        // every texture is red. The indexes 0 and 1 of the table rely on this.
        ASSERT_EQ(preview.team_selection.Items, (Strings{"< Default >", "<Red Team>"}));
        ASSERT_EQ(preview.face_selection.Items, (Strings{"< Default >", "F"}));
        // Assigning the field only stores the index; the face change on the next line redraws with
        // both choices in place.
        preview.team_selection.Selected = c.Team;
        preview.FaceSelectionChange(project, c.Face);

        // Turns the expected description into its palette entry: in "default team with a face", <
        // Default >F is at index 1, so entry 2 is expected. An empty description matches none and
        // leaves -1, the value ShownColour gives for an actor without a texture.
        int expected = -1;
        for (std::size_t i = 0; i < c.Present.size(); ++i) {
            if (c.Present[i] == c.Expected) {
                expected = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(ShownColour(c.Section), expected);
    }
}

TEST_F(SkinSelectionTest, RebuildKeepsTheChoicesAndListsTheChosenSkinsTeams) {
    ProjectNode& first = project.AddSkin("abcd", "First");
    ProjectNode& second = project.AddSkin("abce", "Second");
    AddTexture(first, BodySection, "<Blue Team>", 1, "t_1");
    AddTexture(second, BodySection, "<Red Team>", 2, "t_0");
    AddTexture(second, FaceSection, "< Default >Ann", 3, "ann");
    preview.LoadSkins(project);
    preview.SkinSelectionChange(project, 1);
    preview.TeamSelectionChange(project, 1);
    preview.FaceSelectionChange(project, 1);

    // A skin that sorts first arrives: the choices stay with their texts.
    project.AddSkin("abca", "Arrived");
    // Sorting puts abca ahead of abcd and abce, which moves Second from index 1 to 2. Keeping the
    // old index would have chosen First.
    project.Sort();
    // The skin has to be matched before the teams and faces, since those two lists are filled from
    // the chosen skin.
    preview.RebuildLists(project);
    EXPECT_EQ(preview.skin_selection.Text(), "Second (abce)");
    EXPECT_EQ(preview.skin_selection.Selected, 2);
    EXPECT_EQ(preview.team_selection.Items, (Strings{"< Default >", "<Red Team>"}));
    EXPECT_EQ(preview.team_selection.Text(), "<Red Team>");
    EXPECT_EQ(preview.face_selection.Text(), "Ann");
    EXPECT_EQ(ShownColour(BodySection), 2);
    EXPECT_EQ(ShownColour(FaceSection), 3);

    // The face texture goes: its entry is gone, the team stays.
    ProjectNode* faceSection = second.FindSection(FaceSection);
    faceSection->RemoveChild(*faceSection->Children().front());
    preview.RebuildLists(project);
    // A choice whose text is gone becomes -1; it does not fall back to the default at entry 0.
    EXPECT_EQ(preview.face_selection.Selected, -1);
    EXPECT_EQ(preview.team_selection.Text(), "<Red Team>");
    EXPECT_EQ(ShownColour(BodySection), 2);

    // The chosen skin goes: nothing is chosen and every section is drawn as lines.
    project.Root().RemoveChild(second);
    preview.RebuildLists(project);
    // No neighbouring skin takes the place of the removed one, and without a chosen skin the team
    // list is empty too, lacking even the default.
    EXPECT_EQ(preview.skin_selection.Selected, -1);
    EXPECT_EQ(preview.team_selection.Count(), 0);
    EXPECT_TRUE(IsWireframe(BodySection));
}

// Draw3D has to cope with lists that are out of date, as a skin can leave the project before
// RebuildLists runs.
TEST_F(SkinSelectionTest, SkinRemovedWithoutRebuildIsNoLongerDrawn) {
    ProjectNode& skin = project.AddSkin("abcd", "Only");
    AddTexture(skin, PlainSection, "< Default >", 4, "");
    preview.LoadSkins(project);
    preview.Draw3D(project);
    EXPECT_EQ(ShownColour(PlainSection), 4);
    project.Root().RemoveChild(skin);
    // SkinNodes was filled before the removal, so drawing has to depend on the skin still being in
    // the project and not on the list alone.
    preview.Draw3D(project);
    EXPECT_TRUE(IsWireframe(PlainSection));
}

} // namespace
} // namespace pellisca::test
