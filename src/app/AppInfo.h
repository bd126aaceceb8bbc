#pragma once

#include "PelliscaVersion.h"

namespace pellisca::app {

inline constexpr const char* ApplicationTitle = "Pellisca";
inline constexpr const char* MainCaption = ProductCaption;
inline constexpr const char* VersionText = ProgramVersionName;
inline constexpr const char* NoticeText =
    "A skin maker for Unreal Tournament player models. Free software, no warranty.";

// Object name of the main window (the class is Tmain_unificada).
inline constexpr const char* MainWindowName = "main_unificada";

} // namespace pellisca::app
