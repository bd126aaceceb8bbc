#include "fixtures/TempDir.h"
#include "platform/Paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Every name comes back as it is on the disk, whatever the case asked, for an
// absolute path, one relative to the working folder and one with a trailing
// separator; what does not exist is nothing.
TEST(FindExistingPathWindows, GivesTheNamesAsOnTheDisk) {
    TempDir home;
    home.Write("Textures/Soldier.utx", "t");
    home.Write("System/BotPack.u", "u");
    const fs::path root = FindExistingPath(home.Path()).value();
    struct Case {
        const char* asked;
        const char* found; // empty: nothing
    };
    const Case cases[] = {
        {"Textures/Soldier.utx", "Textures/Soldier.utx"},
        {"textures/soldier.UTX", "Textures/Soldier.utx"},
        {"SYSTEM/Botpack.u", "System/BotPack.u"},
        {"system", "System"},
        {"system/", "System/"},
        {"System/./BotPack.U", "System/./BotPack.u"},
        {"System/Botpack.u/more", ""},
        {"System/Missing.u", ""},
        {"System/*.u", ""},
        {"Other/BotPack.u", ""},
    };
    for (const Case& c : cases) {
        const fs::path asked = fs::path(c.asked).make_preferred();
        const auto found = FindExistingPath(root / asked);
        if (*c.found) {
            ASSERT_TRUE(found) << c.asked;
            EXPECT_EQ(found->native(), (root / fs::path(c.found).make_preferred()).native())
                << c.asked;
        } else {
            EXPECT_FALSE(found) << c.asked;
        }
    }

    const fs::path before = fs::current_path();
    fs::current_path(root);
    const auto relative = FindExistingPath(fs::path("textures\\SOLDIER.utx"));
    fs::current_path(before);
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->native(), fs::path("Textures\\Soldier.utx").native());
}

} // namespace
} // namespace pellisca
