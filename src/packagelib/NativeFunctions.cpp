/*
 * Finds a native function by index with a binary search over one sorted table, which serves every
 * variant alike.
 */
#include "packagelib/NativeFunctions.h"

#include "packagelib/NativeFunctionsTournament.h"

#include <algorithm>

namespace pellisca {

std::span<const TUTNativeFunction> NativeFunctionTable(TUTGameVariant /*variant*/) {
    return TournamentNativeFunctions();
}

const TUTNativeFunction* FindNativeFunction(TUTGameVariant variant, std::int32_t index) {
    const std::span<const TUTNativeFunction> table = NativeFunctionTable(variant);
    // This yields the first entry not below the index, so equality is tested afterwards: if 112 is
    // the first entry, a search for 100 stops there and returns nullptr.
    const auto found = std::lower_bound(
        table.begin(), table.end(), index,
        [](const TUTNativeFunction& entry, std::int32_t value) { return entry.Index < value; });
    return found != table.end() && found->Index == index ? &*found : nullptr;
}

} // namespace pellisca
