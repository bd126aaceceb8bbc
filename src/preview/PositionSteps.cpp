/*
 * Looks up the key steps for an increment; with increment 1, sixteen rotation steps of 22.5
 * degrees make a full turn.
 */
#include "preview/PositionSteps.h"

#include "platform/Error.h"

#include <string>

namespace pellisca {

TPositionSteps PositionSteps(int increment) {
    switch (increment) {
    case 0:
        return {0.5, 1.0, 0.01};
    case 1:
        return {5.0, 22.5, 0.1};
    case 2:
        return {20.0, 90.0, 1.0};
    default:
        throw PelliscaError("no increment " + std::to_string(increment));
    }
}

} // namespace pellisca
