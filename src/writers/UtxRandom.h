#pragma once

#include "packagelib/TUTGuid.h"

#include <cstdint>
#include <functional>

namespace pellisca {

// The values of a package that change from one compile to the next: its GUID
// and the two InternalTime numbers of its textures. Tests put fixed sources in.
struct TUtxRandomSource {
    std::function<TUTGuid()> NewGuid;
    // A number from 0 to kMaxInternalTime.
    std::function<std::int32_t()> NextInternalTime;

    static constexpr std::int32_t kMaxInternalTime = 0x7FFFFFFE; // below 2^31 - 1

    // Both drawn from the system's random device.
    static TUtxRandomSource System();
};

} // namespace pellisca
