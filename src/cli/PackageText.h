#pragma once

#include <cstdint>
#include <string>

namespace pellisca::cli {

// "0x0007000C".
std::string Hex32(std::uint32_t value);

// Package text is 8-bit; JSON needs UTF-8. Bytes from 0x80 up are taken as
// Latin-1, so every name survives the trip.
std::string Utf8(const std::string& text);

} // namespace pellisca::cli
