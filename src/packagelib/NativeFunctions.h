#pragma once

#include "packagelib/GameVariant.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace pellisca {

enum class TUTNativeKind : std::uint8_t {
    Function = 0,
    PrefixOperator = 1,
    PostfixOperator = 2,
    BinaryOperator = 3,
};

// One native function of a game: its index in the byte code, its kind, its
// operator precedence and its name (the operator's symbol for operators).
struct TUTNativeFunction {
    std::int32_t Index = 0;
    TUTNativeKind Kind = TUTNativeKind::Function;
    std::uint8_t Precedence = 0;
    std::string_view Name;
};

// The natives of a game variant, sorted by index. Games without a table of
// their own share the base game's.
std::span<const TUTNativeFunction> NativeFunctionTable(TUTGameVariant variant);
// The entry of an index, or nullptr.
const TUTNativeFunction* FindNativeFunction(TUTGameVariant variant, std::int32_t index);

} // namespace pellisca
