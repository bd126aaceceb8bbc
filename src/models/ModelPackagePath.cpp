/*
 * Chooses the folder and extension under which a mesh package is looked up.
 */
#include "models/ModelPackagePath.h"

#include "platform/GameFolder.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace pellisca {

ModelPackagePath GetModelPackagePath(bool gameIsUT, const std::filesystem::path& gameFolder) {
    if (!gameIsUT) {
        return {HomeFolder::Get(), ".U"};
    }
    auto system = gameFolder / "System";
    // The game's own files may differ in letter case ("system").
    if (auto found = FindExistingPath(system)) {
        system = *found;
    }
    // Joining with an empty name adds the trailing separator, so "System" becomes "System/".
    return {system / "", ".U"};
}

ModelPackagePath GetModelPackagePath(bool gameIsUT) {
    // Tested here as well, so that the settings are not consulted for a model that does not need
    // the game folder.
    if (!gameIsUT) {
        return {HomeFolder::Get(), ".U"};
    }
    Settings settings(Settings::DefaultFile());
    return GetModelPackagePath(true, FindGameFolder(settings.UnrealTournamentDirectory()).Folder);
}

} // namespace pellisca
