#pragma once

#include "packagelib/NativeFunctions.h"

#include <span>

namespace pellisca {

// The natives of Unreal and Unreal Tournament (Core and Engine), by index.
std::span<const TUTNativeFunction> TournamentNativeFunctions();

} // namespace pellisca
