#pragma once

namespace pellisca {

// Web addresses of the game's own entry in every UMOD's localized manifest.
inline constexpr const char* UmodGameProductUrl = "http://www.unrealtournament.com/";
inline constexpr const char* UmodGameVersionUrl = "http://unreal.epicgames.com/versions.htm";
inline constexpr const char* UmodGameDeveloperUrl = "http://www.epicgames.com/";

} // namespace pellisca
