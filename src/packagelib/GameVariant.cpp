/*
 * Maps a variant to its display name by table position, and a file name to a variant by its
 * extension. The extension is compared with lowercase literals that include the dot, and one that
 * matches none of them yields Unknown.
 */
#include "packagelib/GameVariant.h"

#include "platform/Paths.h"

#include <array>

namespace pellisca {

std::string_view GameVariantName(TUTGameVariant variant) {
    // The enumerator's number is the index, so the entries must keep the order of TUTGameVariant:
    // Rune is 5 and picks the sixth. A new enumerator needs its entry here.
    static constexpr std::array<std::string_view, 12> names = {
        "Unknown",
        "Unreal",
        "Unreal Tournament",
        "The Wheel of Time",
        "Klingon Honor Guard",
        "Rune",
        "Clive Barker's Undying",
        "Deus Ex",
        "XCom Enforcer",
        "Star Trek: Deep Space Nine",
        "Nerf Arena Blast",
        "Unreal 2",
    };
    const auto value = static_cast<std::size_t>(variant);
    return value < names.size() ? names[value] : names[0];
}

TUTGameVariant VariantFromExtension(std::string_view fileName) {
    const std::string ext = LowerExtension(fileName);
    if (ext == ".sac" || ext == ".sav") {
        return TUTGameVariant::Undying;
    }
    if (ext == ".run" || ext == ".rsa") {
        return TUTGameVariant::Rune;
    }
    if (ext == ".xcm") {
        return TUTGameVariant::XComEnforcer;
    }
    if (ext == ".nrf") {
        return TUTGameVariant::NerfArenaBlast;
    }
    if (ext == ".wot") {
        return TUTGameVariant::WheelOfTime;
    }
    if (ext == ".un2") {
        return TUTGameVariant::Unreal2;
    }
    return TUTGameVariant::Unknown;
}

} // namespace pellisca
