#pragma once

#include "packagelib/TUTStream.h"

#include <cstdint>

namespace pellisca {

// The execution-state frame that precedes the properties of objects whose
// ObjectFlags carry kObjectFlagHasStack.
struct TUTExecutionState {
    std::int32_t Node = 0;
    std::int32_t StateNode = 0;
    std::uint64_t ProbeMask = 0;
    std::int32_t LatentAction = 0;
    std::int32_t CodeOffset = 0; // stored only when Node is not 0
};

TUTExecutionState ReadExecutionState(TUTStream& stream);

} // namespace pellisca
