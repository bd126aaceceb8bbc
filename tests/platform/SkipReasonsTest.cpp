#include "fixtures/SkipReasons.h"

#include "fixtures/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace pellisca::test {
namespace {

// PELLISCA_SHARED pointed at a folder for the life of the object.
class SharedFolderSet {
public:
    explicit SharedFolderSet(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("PELLISCA_SHARED")) {
            old_ = old;
        }
        ::setenv("PELLISCA_SHARED", folder.c_str(), 1);
    }
    ~SharedFolderSet() {
        if (old_) {
            ::setenv("PELLISCA_SHARED", old_->c_str(), 1);
        } else {
            ::unsetenv("PELLISCA_SHARED");
        }
    }
    SharedFolderSet(const SharedFolderSet&) = delete;
    SharedFolderSet& operator=(const SharedFolderSet&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(SkipReasons, EachCauseHasOneTextWithItsFixedPhrase) {
    TempDir empty;
    TempDir shared;
    shared.Write("testdata/playermesh/MultiMesh.u", "x");
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename();
    std::string noFolder;
    std::string noFolderWithFiles;
    {
        SharedFolderSet set(empty.Path());
        noFolder = MissingSharedData();
        noFolderWithFiles = MissingSharedData({"playermesh/MultiMesh.u"});
    }
    SharedFolderSet set(shared.Path());
    struct Case {
        std::string Got;
        std::string Want;
    };
    const std::string folder = (empty.Path() / "testdata").string();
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
        {RunningAsRoot(), "running as root: file permissions are not enforced"},
        {OptIn("PELLISCA_EDITOR_SCREENSHOT", "<file>"),
         "opt-in: set PELLISCA_EDITOR_SCREENSHOT=<file> to run it"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Got, c.Want);
    }
}

} // namespace
} // namespace pellisca::test
