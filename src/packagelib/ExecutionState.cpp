/*
 * Decodes the execution-state frame one field at a time; each read advances the stream, so the
 * order of the statements is the stored layout.
 */
#include "packagelib/ExecutionState.h"

namespace pellisca {

TUTExecutionState ReadExecutionState(TUTStream& stream) {
    TUTExecutionState state;
    state.Node = stream.ReadIndex();
    state.StateNode = stream.ReadIndex();
    state.ProbeMask = static_cast<std::uint64_t>(stream.ReadInt64());
    state.LatentAction = stream.ReadInt32();
    if (state.Node != 0) {
        state.CodeOffset = stream.ReadIndex();
    }
    return state;
}

} // namespace pellisca
