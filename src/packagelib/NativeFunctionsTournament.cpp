/*
 * Holds the native table as compile-time data, so the returned span stays valid while the program
 * runs.
 */
#include "packagelib/NativeFunctionsTournament.h"

#include <array>

namespace pellisca {

namespace {

using enum TUTNativeKind;

// Entries must stay in ascending order of index, because FindNativeFunction searches by halving.
constexpr std::array kNatives{
    TUTNativeFunction{112, BinaryOperator, 40, "$"},
};

} // namespace

std::span<const TUTNativeFunction> TournamentNativeFunctions() {
    return kNatives;
}

} // namespace pellisca
