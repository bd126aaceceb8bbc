// A texture whose image file is missing: kept in the tree, marked, its path
// written back as it came, refused by the compile with the file named, and
// given an image again by Locate or by the file coming back.

#include "CompileTestProject.h"
#include "project/CompilePackage.h"
#include "project/CompileProject.h"
#include "project/Completeness.h"
#include "project/TextureCommands.h"

#include <algorithm>
#include <fstream>

namespace pellisca::test {
namespace {

class MissingTexture : public CompileFixture {
protected:
    // SmallProject with a Legs texture of skin abcd whose file is not there,
    // stored with Windows separators.
    std::unique_ptr<Project> LoadWithMissing() {
        ProjectBuilder builder = SmallProject();
        // The backslash is escaped in C++, so the project file holds tex\Gone.bmp. The file is
        // never written here; a test that wants it back has to create it.
        builder.Add("abcd", 2, "t_2", "<Green Team>", "tex\\Gone.bmp");
        return Load(builder);
    }

    // Gives the last missing texture of the walk; the fixture's project has only one. The throw
    // ends a test whose project has none, where a null reference would be undefined.
    static ProjectNode& MissingNode(Project& project) {
        ProjectNode* found = nullptr;
        ForEachNode(project.Root(), [&](ProjectNode& node) {
            if (node.Level() == NodeLevel::Texture && node.Texture().Missing) {
                found = &node;
            }
        });
        if (!found) {
            throw std::logic_error("no missing texture");
        }
        return *found;
    }
};

TEST_F(MissingTexture, StaysInTheTreeMarkedAndIsSavedAsItCame) {
    auto project = LoadWithMissing();
    // The streamed text is evaluated only when the expectation fails, that is when the log has an
    // entry, so front() is not called on an empty log.
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    ProjectNode& node = MissingNode(*project);
    EXPECT_EQ(node.Caption(), "<Green Team> (t_2)");
    EXPECT_EQ(node.Section()->SectionNumber(), 2);
    const TObjetoTextura& texture = node.Texture();
    // In memory the stored path is resolved against the project's folder and its Windows separator
    // is turned into a directory step, while the saved text further down still shows it as stored.
    EXPECT_EQ(texture.Filename, home / "tex" / "Gone.bmp");
    EXPECT_TRUE(texture.Bitmap.Empty());
    EXPECT_FALSE(texture.Palette) << "the palettes pass it over";
    EXPECT_FALSE(texture.Processed);
    EXPECT_FALSE(project->Modified);

    const std::string text = ProjectFileText(*project);
    EXPECT_NE(text.find("[abcd#2#<Green Team> (t_2)]\r\nIdentifier=t_2\r\n"
                        "Description=<Green Team>\r\nFilename=tex\\Gone.bmp\r\n"),
              std::string::npos)
        << text;

    // The check names the file; the section does not lack a texture.
    const std::vector<std::string> lines = IncompleteProjectLines(*project);
    const std::string expected = "Blue Steel (abcd).Legs.<Green Team> (t_2) : the image file " +
                                 (home / "tex" / "Gone.bmp").string() + " is missing\r\n";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << ::testing::PrintToString(lines);
    // Legs has no usable image, yet the node counts as its texture: a second line about the
    // section would report the same gap twice.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Blue Steel (abcd).Legs does not"), std::string::npos) << line;
    }
}

TEST_F(MissingTexture, CompileIsRefusedNamingTheFileAndWritesNothing) {
    auto project = LoadWithMissing();
    // Empties the log so that the loop over it below sees only what the compile itself showed.
    prompt.Log.clear();
    TCompileOutcome outcome = RunCompile(*project, prompt, {});
    EXPECT_EQ(outcome.Status, CompileStatus::Failed);
    EXPECT_NE(outcome.Message.find((home / "tex" / "Gone.bmp").string() + " is missing"),
              std::string::npos)
        << outcome.Message;
    EXPECT_NE(outcome.Message.find("Locate..."), std::string::npos) << outcome.Message;
    for (const auto& shown : prompt.Log) {
        EXPECT_NE(shown.Kind, "ask") << "no completeness question before a sure failure";
    }
    // A refusal must come before either output is created, so neither the package nor its
    // definition file may exist.
    EXPECT_FALSE(std::filesystem::exists(CompiledPackageFile(project->File())));
    EXPECT_FALSE(std::filesystem::exists(CompiledDefinitionFile(project->File())));
    // The walk itself refuses too, whoever calls it.
    EXPECT_THROW(BuildCompiledPackage(*project, prompt), PelliscaError);
}

TEST_F(MissingTexture, LocateGivesTheImageOfAFileOfAnotherName) {
    auto project = LoadWithMissing();
    ProjectNode& node = MissingNode(*project);
    // A file the loader refuses changes nothing.
    std::ofstream(home / "broken.bmp", std::ios::binary) << "BM no bitmap";
    // The file is read before the node is touched, so a failure leaves the mark and the project's
    // unmodified state as they were.
    EXPECT_THROW(LocateTexture(*project, node, home / "broken.bmp"), PelliscaError);
    EXPECT_TRUE(node.Texture().Missing);
    EXPECT_FALSE(project->Modified);

    // The name legs_green.bmp carries no skin code, section or identifier. Locate therefore has to
    // take those from the node, which stays t_2 in section 2.
    const std::filesystem::path found = WriteTextureBmp(home / "found" / "legs_green.bmp", 8, 8);
    LocateTexture(*project, node, found);
    const TObjetoTextura& texture = node.Texture();
    EXPECT_FALSE(texture.Missing);
    EXPECT_EQ(texture.Filename, found);
    EXPECT_EQ(texture.Bitmap.Width(), 8);
    EXPECT_EQ(texture.Identifier, "t_2") << "the texture keeps its name";
    EXPECT_EQ(node.Section()->SectionNumber(), 2);
    EXPECT_TRUE(project->Modified);
    // The path kept from the project file gives way to the new one, written relative to the
    // project's folder and with forward slashes.
    EXPECT_NE(ProjectFileText(*project).find("Filename=found/legs_green.bmp\r\n"),
              std::string::npos);

    // While it was missing the texture had no palette, so the palettes are made now that there is
    // an image, before the compile is run.
    GeneratePalettes(*project, prompt);
    prompt.Answers = {true}; // the small project lacks textures the model asks for
    EXPECT_EQ(RunCompile(*project, prompt, {}).Status, CompileStatus::Compiled);
}

// Edit Texture with another file and a replacing import give it an image too.
TEST_F(MissingTexture, AnotherFileByEditOrImportClearsTheMark) {
    // Each way starts from a project loaded anew, so the mark cleared in the first round cannot
    // help the second.
    for (const bool byImport : {false, true}) {
        SCOPED_TRACE(byImport ? "import --replace" : "Edit Texture");
        auto project = LoadWithMissing();
        ProjectNode& node = MissingNode(*project);
        if (byImport) {
            // The name is what leads the import to the node: abcd is the skin, 2 the section and
            // t_2 the identifier. The last argument asks it to replace the texture that already
            // holds that place.
            const std::filesystem::path file = WriteTextureBmp(home / "in" / "abcd2t_2.bmp", 8, 8);
            const ImportSummary summary = ImportTextures(*project, {file}, nullptr, true);
            ASSERT_EQ(summary.Replaced.size(), 1u) << summary.Text();
            // The same node is reused and not a new one put in its place, so a reference taken
            // before the import stays valid.
            EXPECT_EQ(summary.Replaced[0], &node);
        } else {
            // The dialog is filled from the node and only its file is changed, so the edit keeps
            // the other values.
            TextureDialogState dialog = OpenTextureDialog(*project, node);
            dialog.BitmapFile = WriteTextureBmp(home / "in" / "green.bmp", 8, 8).string();
            ASSERT_TRUE(EditTexture(*project, node, dialog, prompt));
        }
        EXPECT_FALSE(node.Texture().Missing);
        EXPECT_EQ(node.Texture().Bitmap.Width(), 8);
        EXPECT_TRUE(project->Modified);
        EXPECT_TRUE(MissingTextureLines(project->Root()).empty());
    }
}

TEST_F(MissingTexture, TheWatchTakesTheFileBackWhenItIsInPlace) {
    auto project = LoadWithMissing();
    ProjectNode& node = MissingNode(*project);
    // Still not there: nothing changes and nothing is said.
    EXPECT_FALSE(CheckTextureFiles(*project, prompt));
    EXPECT_TRUE(prompt.Log.empty());
    EXPECT_TRUE(node.Texture().Missing);

    // This is the very path the marked texture still holds, which is how the check finds it
    // without being told.
    WriteTextureBmp(home / "tex" / "Gone.bmp", 4, 4);
    EXPECT_TRUE(CheckTextureFiles(*project, prompt));
    EXPECT_FALSE(node.Texture().Missing);
    EXPECT_EQ(node.Texture().Bitmap.Width(), 4);
    // The time of the file is now recorded. The next check compares against it and finds nothing
    // new.
    EXPECT_NE(node.Texture().FileTime, NoFileTime);
    EXPECT_TRUE(prompt.Log.empty());
    EXPECT_FALSE(CheckTextureFiles(*project, prompt)) << "read once";
}

TEST_F(MissingTexture, ItCanBeDeleted) {
    auto project = LoadWithMissing();
    // A deleted texture must leave no entry behind in the saved text, unlike entries that could
    // not be placed in the tree, which are written back.
    DeleteTexture(*project, MissingNode(*project));
    EXPECT_EQ(ProjectFileText(*project).find("Gone.bmp"), std::string::npos);
    EXPECT_TRUE(MissingTextureLines(project->Root()).empty());
}

} // namespace
} // namespace pellisca::test
