#pragma once

#include <cstdint>

namespace pellisca {

// Section kinds: the low four bits of a MaterialNames tag, and of an Unreal 3D
// polygon's type byte (the polygon kinds of that format).
namespace MaterialKind {
inline constexpr std::int32_t Normal = 0;
inline constexpr std::int32_t TwoSided = 1;
inline constexpr std::int32_t Masked = 2;
inline constexpr std::int32_t Translucent = 3;
inline constexpr std::int32_t Modulated = 4;
inline constexpr std::int32_t Weapon = 8;
inline constexpr std::int32_t Mask = 0xF;
} // namespace MaterialKind

} // namespace pellisca
