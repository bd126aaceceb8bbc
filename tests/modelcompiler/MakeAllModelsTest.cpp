/*
 * Runs MakeAllModels over folders of small player packages and checks what it makes, what it skips
 * and the reason given for each. WritePlayers builds a package and its matching definition file,
 * the fixture points the home folder at a temporary one, and the report is compared with the files
 * found there. Model files stay in that home between runs of one test, so a later run meets the
 * results of an earlier one.
 */
#include "modelcompiler/MakeAllModels.h"

#include "fixtures/RecordingPrompt.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::MeshPackageBuilder;
using test::PackageBuilder;
using test::PropertyBodyBuilder;
using Lines = std::vector<std::string>;

// The path is "<package>.<class>". The MetaClass is what makes the entry a player: the voice entry
// below differs in it and is neither made nor reported as skipped.
std::string PlayerLine(const std::string& path) {
    return "Object=(Name=" + path + ",Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n";
}

// <name>.u with one LodMesh per class "<class>:<mesh>"; a mesh starting
// with "Gone." is an import from a package that is not there.
void WritePlayers(const test::TempDir& dir, const std::string& name, const Lines& classes) {
    MeshPackageBuilder b;
    PackageBuilder& p = b.Package();
    std::vector<std::int32_t> refs;
    // The meshes are added in a first pass so that refs[i] is ready when the second pass writes
    // class i. "TLost:Gone.LostMesh" gives the class TLost and an import of LostMesh, the first
    // five characters "Gone." being cut off. An entry without a colon would use its whole text for
    // both names, since npos + 1 wraps to 0.
    for (const std::string& c : classes) {
        const std::string mesh = c.substr(c.find(':') + 1);
        refs.push_back(mesh.starts_with("Gone.")
                           ? test::ImportFrom(p, "Gone", "Engine", "LodMesh", mesh.substr(5))
                           : b.AddLodMesh(mesh, test::TwoFrameMesh(), test::ThreeFaceLod()));
    }
    std::string definition = "[Public]\r\n";
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::string className = classes[i].substr(0, classes[i].find(':'));
        test::AddPlayerClass(p, className,
                             PropertyBodyBuilder(p)
                                 .Object("Mesh", refs[i])
                                 .Str("MenuName", className + " menu")
                                 .Finish());
        definition += PlayerLine(name + "." + className);
    }
    dir.Write(name + ".u", b.Build());
    dir.Write(name + ".int", definition);
}

class MakeAll : public ::testing::Test {
protected:
    void SetUp() override { HomeFolder::Set(home.Path()); }

    test::TempDir system;
    test::TempDir home;
    test::RecordingPrompt prompt;
};

TEST_F(MakeAll, MakesWhatReadsAndSaysWhyTheRestWasSkipped) {
    WritePlayers(system, "Alpha", {"TOne:OneMesh", "TLost:Gone.LostMesh"});
    WritePlayers(system, "beta", {"TTwo:TwoMesh", "TOld:OldMesh"});
    // The explicit length keeps the two zero bytes, which would otherwise end the string.
    system.Write("Binary.int", std::string("\x01\x02\0\0", 4));
    system.Write("Voices.int",
                 "[Public]\r\nObject=(Name=V.X,Class=Class,MetaClass=BotPack.VoiceMale)\r\n");
    system.Write("NoPackage.int", PlayerLine("NoPackage.TNo"));
    WritePlayers(system, "Cut", {"TCut:CutMesh"});
    // Only the package is cut. Its definition file stays whole, so the failure comes from reading
    // Cut.u.
    std::filesystem::resize_file(system / "Cut.u",
                                 std::filesystem::file_size(system / "Cut.u") / 2);
    // Occupies the name that TOld's model would take. The text is compared again after the run to
    // show that the file was not overwritten.
    home.Write("CustomModels/OldMesh.plke", "[Model]\r\nPrefix=OldMesh\r\n");

    MakeAllModelsOptions options;
    options.Folder = system.Path();
    const MakeAllModelsReport report = MakeAllModels(options, prompt);

    // Sorted without regard to case: in plain byte order beta.int would come last, after
    // Voices.int.
    EXPECT_EQ(report.Definitions, (Lines{"Alpha.int", "beta.int", "Binary.int", "Cut.int",
                                         "NoPackage.int", "Voices.int"}));
    ASSERT_EQ(report.Made.size(), 2u);
    EXPECT_EQ(report.Made[0].ClassName, "TOne");
    EXPECT_EQ(report.Made[0].Caption, "TOne menu");
    EXPECT_EQ(report.Made[0].ModelFile, home / "CustomModels/OneMesh.plkez");
    EXPECT_EQ(report.Made[1].ModelFile, home / "CustomModels/TwoMesh.plkez");
    const auto entries = ZipArchive::List(report.Made[0].ModelFile);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "OneMesh.plke"), entries.end());

    struct Expected {
        const char* Definition;
        // Empty when the whole package was skipped before any class could be named.
        const char* ClassName;
        const char* Reason;
    };
    // Voices.int has no row: it counts as a definition file read, but offers no player class to
    // make or skip.
    const std::vector<Expected> expected = {
        {"Alpha.int", "TLost", "Mesh/LodMesh/SkeletalMesh object not found."},
        {"beta.int", "TOld", "the model file OldMesh.plke already exists"},
        {"Binary.int", "", "Binary.int is not a package definition file"},
        {"Cut.int", "", "The package is damaged or cut short.\n"},
        {"NoPackage.int", "", "NoPackage.u not found (named by NoPackage.int)"}};
    ASSERT_EQ(report.Skipped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report.Skipped[i].Definition, expected[i].Definition);
        EXPECT_EQ(report.Skipped[i].ClassName, expected[i].ClassName);
        EXPECT_NE(report.Skipped[i].Reason.find(expected[i].Reason), std::string::npos)
            << report.Skipped[i].Reason;
    }
    // The skip reason also holds what the prompt-level message alone would not tell: that the
    // mesh's package was missing.
    EXPECT_NE(report.Skipped[0].Reason.find("Mesh package not found"), std::string::npos);
    EXPECT_EQ(test::ReadText(home / "CustomModels/OldMesh.plke"), "[Model]\r\nPrefix=OldMesh\r\n");

    // Progress per package, the wait window closed again.
    EXPECT_EQ(prompt.WaitTexts.front(), "Making models for the game's player classes");
    EXPECT_NE(std::find(prompt.WaitTexts.begin(), prompt.WaitTexts.end(), "Reading beta.int"),
              prompt.WaitTexts.end());
    EXPECT_EQ(prompt.ProgressValues.back(), 100);
    // Back at zero although several packages failed on the way, so every wait that was opened has
    // also been closed.
    EXPECT_EQ(prompt.BusyDepth, 0);

    const Lines lines = MakeAllModelsReportLines(report);
    EXPECT_EQ(lines.front(), "Made OneMesh.plkez (TOne menu, Alpha.int)");
    // The counts do not add up to each other because they measure different things. Alpha and beta
    // give one made and one skipped class each, and Binary, Cut and NoPackage are skipped as whole
    // packages, which makes 2 and 5 from 6 files.
    EXPECT_EQ(lines.back(), "2 made, 5 skipped, 6 definition files read");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Skipped package (NoPackage.int): NoPackage.u not found (named by "
                        "NoPackage.int)"),
              lines.end());

    // A second run makes nothing and keeps what is there.
    const MakeAllModelsReport again = MakeAllModels(options, prompt);
    EXPECT_TRUE(again.Made.empty());
    // The five from before plus TOne and TTwo, whose model files now exist.
    EXPECT_EQ(again.Skipped.size(), 7u);
}

// The mesh lives in Gone.u, which is there but no package, or damaged.
TEST_F(MakeAll, AMeshPackageThatDoesNotReadSaysWhy) {
    WritePlayers(system, "Alpha", {"TLost:Gone.LostMesh"});
    // Shortens a copy of Alpha.u, so the result begins as a real package does. It needs Alpha.u to
    // be on disk already and longer than the size asked for, as resize would otherwise pad with
    // zeros.
    const auto cut = [&](std::size_t size) {
        std::vector<std::uint8_t> bytes = ReadFileBytes(system / "Alpha.u");
        bytes.resize(size);
        return bytes;
    };
    struct Case {
        std::vector<std::uint8_t> Gone;
        std::string Reason;
    };
    // Four wrong bytes are reported as no package, while three bytes, even correct ones, count as
    // cut short.
    const Case cases[] = {
        {{'t', 'e', 'x', 't'}, "The file is not an Unreal package.\n"},
        {cut(60), "The package is damaged or cut short.\n"},
        {cut(3), "The package is damaged or cut short.\n"},
    };
    for (const Case& c : cases) {
        system.Write("Gone.u", c.Gone);
        MakeAllModelsOptions options;
        options.Folder = system.Path();
        const MakeAllModelsReport report = MakeAllModels(options, prompt);
        // Nothing is made in any round, so no model file is left to change the next round's
        // reason. Gone.u has no definition file and adds no entry of its own.
        ASSERT_EQ(report.Skipped.size(), 1u);
        EXPECT_EQ(report.Skipped[0].ClassName, "TLost");
        // Searching backwards from position 0 can match only at the start, so the reason must
        // begin with the error, followed by the full path of Gone.u and not that of Alpha.u.
        EXPECT_EQ(report.Skipped[0].Reason.rfind(c.Reason + (system / "Gone.u").string() + ": ", 0),
                  0u)
            << report.Skipped[0].Reason;
    }
}

TEST_F(MakeAll, MissingFolderIsAnError) {
    MakeAllModelsOptions options;
    options.Folder = system / "NoSuchFolder";
    // A folder that is not there must throw, and not pass for an empty one with nothing to make.
    EXPECT_THROW(MakeAllModels(options, prompt), PelliscaError);
}

TEST_F(MakeAll, RealPlayerModelsOfMultiMesh) {
    if (test::SharedTestData().empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    for (const char* file : {"multimesh.int", "MultiMesh.u", "epiccustommodels.u"}) {
        std::filesystem::copy_file(test::SharedTestData() / "playermesh" / file, system / file);
    }
    MakeAllModelsOptions options;
    options.Folder = system.Path();
    const MakeAllModelsReport report = MakeAllModels(options, prompt);
    ASSERT_EQ(report.Made.size(), 3u) << MakeAllModelsReportLines(report).back();
    Lines files;
    for (const MadeModel& made : report.Made) {
        files.push_back(made.ModelFile.filename().string());
    }
    // Sorting makes the check independent of the order of making. Byte order puts capitals first,
    // hence tnalimesh at the end. The files are named after the meshes, not the classes: tcow
    // gives TCowMesh.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (Lines{"TCowMesh.plkez", "TSkM.plkez", "tnalimesh.plkez"}));
}

} // namespace
} // namespace pellisca
