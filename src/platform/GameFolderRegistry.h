#pragma once

#include "platform/GameFolder.h"

#include <optional>
#include <string>

namespace pellisca {

// Windows only. The default value of the game's "\unreal\Shell\open\command"
// key (HKEY_CLASSES_ROOT: the user's classes, then the machine's) as UTF-8;
// nullopt when the key or value is missing.
std::optional<std::string> ReadRegistryUnrealCommand();

// The game folder when no setting names one: the registry's command, then the
// first of the usual install locations that is the game's folder, else
// "C:\UnrealTournament".
GameFolder FindWindowsGameFolder();

} // namespace pellisca
