#pragma once

#include <cstdint>
#include <string_view>

namespace pellisca {

// The game a package belongs to; changes object reading in a few places.
enum class TUTGameVariant : std::uint8_t {
    Unknown = 0,
    Unreal = 1,
    UnrealTournament = 2,
    WheelOfTime = 3,
    KlingonHonorGuard = 4,
    Rune = 5,
    Undying = 6,
    DeusEx = 7,
    XComEnforcer = 8,
    DeepSpaceNine = 9,
    NerfArenaBlast = 10,
    Unreal2 = 11,
};

// "Unknown", "Unreal", "Unreal Tournament", ...; "Unknown" for values past the table.
std::string_view GameVariantName(TUTGameVariant variant);

// The variant a file extension implies (".sac", ".run", ".nrf", ...), or Unknown.
TUTGameVariant VariantFromExtension(std::string_view fileName);

} // namespace pellisca
