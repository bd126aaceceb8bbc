/*
 * Pins the exact wording of the reasons tests give when they skip, so that output can be searched
 * for fixed phrases. The functions for missing files also decide: they return an empty text when
 * everything is present. Two temporary folders, one empty and one with a single data file, take
 * turns as PELLISCA_SHARED.
 */
#include "fixtures/SkipReasons.h"

#include "fixtures/ChildProcess.h"
#include "fixtures/Environment.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace pellisca::test {
namespace {

TEST(SkipReasons, EachCauseHasOneTextWithItsFixedPhrase) {
    TempDir empty;
    TempDir shared;
    shared.Write("testdata/playermesh/MultiMesh.u", "x");
    // The test program itself is a file sure to lie beside the test.
    const std::string program = ThisProgram().filename().string();
    std::string noFolder;
    std::string noFolderWithFiles;
    {
        // Both texts are fetched while the variable points at the empty folder, because the table
        // below is built after it has changed.
        const EnvironmentScope set("PELLISCA_SHARED", empty.Path().string());
        noFolder = MissingSharedData();
        noFolderWithFiles = MissingSharedData({"playermesh/MultiMesh.u"});
    }
    const EnvironmentScope set("PELLISCA_SHARED", shared.Path().string());
    struct Case {
        std::string Got;
        std::string Want;
    };
    // If the whole folder is missing, the reason names the folder and leaves out the files asked
    // for.
    const std::string folder = (empty.Path() / "testdata").string();
    // Where the folder exists, only the missing names are listed, in the order asked and joined by
    // ", ". Of the three meshsrc and playermesh files, the middle one is present and drops out.
    const Case cases[] = {
        {noFolder, "shared test data absent: " + folder},
        {noFolderWithFiles, "shared test data absent: " + folder},
        {MissingSharedData(), ""},
        {MissingSharedData({"playermesh/MultiMesh.u"}), ""},
        {MissingSharedData({"playermesh/MultiMesh.u", "mesh/relics.u"}),
         "shared test data absent: mesh/relics.u"},
        {MissingSharedData(std::vector<std::string>{"meshsrc/box_d.3d", "playermesh/MultiMesh.u",
                                                    "meshsrc/test1.3ds"}),
         "shared test data absent: meshsrc/box_d.3d, meshsrc/test1.3ds"},
        // A folder of the data counts as present.
        {MissingSharedData({"playermesh"}), ""},
        {MissingSharedData({"playermesh/Gone"}), "shared test data absent: playermesh/Gone"},
        {MissingBuiltFiles({program.c_str()}), ""},
        {MissingBuiltFiles({program.c_str(), "no-such-program", "samples/None.plk"}),
         "not built beside the test: no-such-program, samples/None.plk"},
        {NoOffscreenOpenGL("EGL_KHR_surfaceless_context missing"),
         "no offscreen OpenGL context: EGL_KHR_surfaceless_context missing"},
        {No3DView("No OpenGL context could be created on this display."),
         "no 3D view on this display: No OpenGL context could be created on this display."},
        {NoFolderLinks("Operation not permitted"),
         "cannot create a folder link here: Operation not permitted"},
        {NoFileLinks("Operation not permitted"),
         "cannot create a file link here: Operation not permitted"},
        {RunningAsRoot(), "running as root: file permissions are not enforced"},
        {OptIn("PELLISCA_EDITOR_SCREENSHOT", "<file>"),
         "opt-in: set PELLISCA_EDITOR_SCREENSHOT=<file> to run it"},
        {LinuxOnly(LinuxOnlyFeature::FileSizeLimit), "Linux only: a file size limit (setrlimit)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Got, c.Want);
    }
}

} // namespace
} // namespace pellisca::test
