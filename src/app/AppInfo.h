#pragma once

namespace pellisca::app {

inline constexpr const char* ApplicationTitle = "Pellisca";
inline constexpr const char* MainCaption = "Pellisca v2.5 beta 6";
inline constexpr const char* VersionText = "2.5 beta 6";

} // namespace pellisca::app
