/*
 * Checks which lines a project gets for sections that lack textures, and how those lines become a
 * question to the user. The tests build projects in memory on the test model and fill sections
 * with bare textures, of which only the identifier matters. An empty identifier is the default,
 * t_0 to t_3 are the team defaults, t_0john is a team face and john a plain face.
 * IncompleteProjectLines is compared line by line, while CheckProjectComplete runs against a
 * recording prompt whose answer is queued before the call.
 */
#include "project/Completeness.h"

#include "TreeHelpers.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/RecordingPrompt.h"

#include <gtest/gtest.h>
#include <vector>

namespace pellisca {
namespace {

using test::AddBareTexture;

// One skin "Red (redx)"; each case fills the sections with textures by
// identifier and expects the lines of the check.
struct CompletenessCase {
    const char* Name;
    std::vector<std::pair<int, std::string>> Textures; // section, identifier
    // The full result in order, each line with its CR LF; empty for a complete project.
    std::vector<std::string> Lines;
};

class CompletenessTest : public ::testing::Test {
protected:
    std::unique_ptr<TModelo> model = test::MakeTestModel();
};

TEST_F(CompletenessTest, LinesPerSection) {
    // Sections: 1 Body (TeamNeed), 2 Legs (no need), 3 Head (FaceNeed,
    // DefaultNeed), 4 Belt (no need).
    const std::string full[] = {"t_0", "t_1", "t_2", "t_3"};
    // A set that satisfies every section, from which the cases below take one texture away. Body
    // needs no plain default, as its four team textures are enough.
    std::vector<std::pair<int, std::string>> complete;
    for (const auto& id : full) {
        complete.emplace_back(1, id);
    }
    complete.emplace_back(2, "");
    complete.emplace_back(3, "");
    complete.emplace_back(3, "john");
    complete.emplace_back(4, "");

    // Returns a changed copy and leaves complete as it was. For example, with({{1, "T_3"}}, 1,
    // "t_3") gives Body t_0, t_1, t_2 and T_3. Section and identifier must both match for a
    // texture to be dropped, so dropping "" from section 2 leaves the default of section 3.
    auto with = [&](std::vector<std::pair<int, std::string>> extra, int dropSection,
                    const std::string& dropId) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& t : complete) {
            if (!(t.first == dropSection && t.second == dropId)) {
                out.push_back(t);
            }
        }
        out.insert(out.end(), extra.begin(), extra.end());
        return out;
    };

    const CompletenessCase cases[] = {
        {"complete", complete, {}},
        {"empty section without flags",
         with({}, 2, ""),
         {"Red (redx).Legs does not have enough textures.\r\n"}},
        {"team missing",
         with({}, 1, "t_3"),
         {"Red (redx).Body needs all default team textures.\r\n"}},
        {"upper case team ids count", with({{1, "T_3"}}, 1, "t_3"), {}},
        {"team face does not satisfy face need",
         with({{3, "t_0john"}}, 3, "john"),
         {"Red (redx).Head needs a face texture.\r\n"}},
        {"no default", with({}, 3, ""), {"Red (redx).Head needs a default texture.\r\n"}},
        {"t_ with a non-team digit is a face", with({{3, "t_5"}}, 3, "john"), {}},
    };
    for (const CompletenessCase& c : cases) {
        // A new project for each case, so that textures of one case cannot satisfy the next.
        Project project(*model, "/tmp/abcSkinsTest.plk");
        ProjectNode& skin = project.AddSkin("redx", "Red");
        for (const auto& [section, id] : c.Textures) {
            AddBareTexture(*skin.FindSection(section), id, "x");
        }
        EXPECT_EQ(IncompleteProjectLines(project.Root()), c.Lines) << c.Name;
    }
}

TEST_F(CompletenessTest, TeamFaceNeedAndOrderOfLines) {
    auto strict = test::MakeTestModel();
    // Parts counts from 0, so this is Body, section 1. The flags are added to the TeamNeed it
    // already has, which makes four needs.
    strict->Parts[0].Part.Flags |=
        SectionFlag::DefaultNeed | SectionFlag::FaceNeed | SectionFlag::TeamFaceNeed;
    Project project(*strict, "/tmp/abcSkinsTest.plk");
    ProjectNode& skin = project.AddSkin("redx", "Red");
    // One texture keeps Body from being reported as empty, yet it meets none of the four needs: it
    // is neither a default, a plain face nor a team default, and the other three teams have no
    // face.
    AddBareTexture(*skin.FindSection(1), "t_0john", "x");
    // The other sections get a default and a face, so every expected line is about Body.
    for (int s = 2; s <= 4; ++s) {
        AddBareTexture(*skin.FindSection(s), "", "x");
        AddBareTexture(*skin.FindSection(s), "john", "x");
    }
    const std::vector<std::string> expected = {
        "Red (redx).Body needs a default texture.\r\n",
        "Red (redx).Body needs a face texture.\r\n",
        "Red (redx).Body needs all default team textures.\r\n",
        "Red (redx).Body needs all team textures with face.\r\n",
    };
    EXPECT_EQ(IncompleteProjectLines(project.Root()), expected);
}

TEST_F(CompletenessTest, EmptyProjectAsksWithTheSingleLine) {
    Project project(*model, "/tmp/abcSkinsTest.plk");
    test::RecordingPrompt prompt;
    prompt.Answers = {false};
    EXPECT_FALSE(CheckProjectComplete(project.Root(), prompt));
    // The missing skins lead to one question, not to a line for each section, and the user's
    // answer is the result of the check.
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "ask");
    EXPECT_EQ(prompt.Log[0].Caption, "Error, project is incomplete!");
    EXPECT_EQ(prompt.Log[0].Text,
              "There isn't any skins in the project.\r\n\r\nDo you want to continue?");

    prompt.Answers = {true};
    EXPECT_TRUE(CheckProjectComplete(project.Root(), prompt));
}

TEST_F(CompletenessTest, TwoSkinsEachNamedInTheirLines) {
    Project project(*model, "/tmp/abcSkinsTest.plk");
    project.AddSkin("aaaa", "One");
    project.AddSkin("bbbb", "Two");
    test::RecordingPrompt prompt;
    prompt.Answers = {true};
    EXPECT_TRUE(CheckProjectComplete(project.Root(), prompt));
    const std::string& text = prompt.Log.at(0).Text;
    // Position 0 means that the text opens with the first section of the first skin.
    EXPECT_EQ(text.find("One (aaaa).Body does not have enough textures.\r\n"), 0u);
    // This match runs from the last section of the last skin into the question, so nothing may
    // stand between them but the blank line.
    EXPECT_NE(text.find("Two (bbbb).Belt does not have enough textures.\r\n\r\nDo you"),
              std::string::npos);
}

TEST_F(CompletenessTest, CompleteProjectAsksNothing) {
    Project project(*model, "/tmp/abcSkinsTest.plk");
    ProjectNode& skin = project.AddSkin("redx", "Red");
    for (const char* id : {"t_0", "t_1", "t_2", "t_3"}) {
        AddBareTexture(*skin.FindSection(1), id, "x");
    }
    AddBareTexture(*skin.FindSection(2), "", "x");
    AddBareTexture(*skin.FindSection(3), "", "x");
    AddBareTexture(*skin.FindSection(3), "ann", "x");
    AddBareTexture(*skin.FindSection(4), "", "x");
    test::RecordingPrompt prompt;
    // No answer is queued, because the check must return true without asking.
    EXPECT_TRUE(CheckProjectComplete(project.Root(), prompt));
    EXPECT_TRUE(prompt.Log.empty());
}

} // namespace
} // namespace pellisca
