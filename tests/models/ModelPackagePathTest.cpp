/*
 * Checks which folder and extension are used to find a mesh package, for game models and for
 * others, with the game folder passed in or taken from pellisca.ini.
 */
#include "models/ModelPackagePath.h"

#include "fixtures/TempDir.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

TEST(ModelPackagePath, GameModelsLookInTheSystemFolderOthersInTheHomeFolder) {
    TempDir home;
    HomeFolder::Set(home.Path());
    // Written as "system" so that the lookup has to ignore letter case; with no such folder, as
    // for Absent, the name falls back to System.
    home.Write("UT/system/Botpack.u", std::string("x"));

    auto game = GetModelPackagePath(true, home / "UT");
    EXPECT_EQ(game.Folder, home / "UT/system/") << "the existing folder in its own letter case";
    EXPECT_EQ(game.Extension, ".U");
    EXPECT_EQ(GetModelPackagePath(true, home / "Absent").Folder, home / "Absent/System/");

    auto other = GetModelPackagePath(false, home / "UT");
    EXPECT_EQ(other.Folder, home.Path());
    EXPECT_EQ(other.Extension, ".U");
}

TEST(ModelPackagePath, GameFolderComesFromTheSettingsFile) {
    TempDir home;
    HomeFolder::Set(home.Path());
    // The trailing slash in the setting must not end up doubled in the folder.
    home.Write("pellisca.ini", "[Configuration]\r\nUnrealTournamentDirectory=" +
                                   (home / "Games/UT").string() + "/\r\n");
    EXPECT_EQ(GetModelPackagePath(true).Folder, home / "Games/UT/System/");
}

} // namespace
} // namespace pellisca::test
