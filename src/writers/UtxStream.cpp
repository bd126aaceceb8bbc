/*
 * Appends integers low byte first and lets four bytes already written be read back or replaced,
 * which is how offsets unknown at first are filled in later.
 */
#include "writers/UtxStream.h"

#include "platform/Error.h"

namespace pellisca {

void TUtxStream::WriteWord(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void TUtxStream::WriteUInt32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

void TUtxStream::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void TUtxStream::PatchInt32(std::size_t position, std::int32_t value) {
    // All four bytes must already exist; patching never lengthens the stream, so recorded
    // positions stay valid.
    if (position + 4 > bytes_.size()) {
        throw PelliscaError("Package writer: patch position outside the stream");
    }
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes_[position + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFFu);
    }
}

std::int32_t TUtxStream::ReadInt32At(std::size_t position) const {
    if (position + 4 > bytes_.size()) {
        throw PelliscaError("Package writer: read position outside the stream");
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Each byte is widened to unsigned 32 bits before the shift, since a plain byte would be
        // promoted to int and a shift by 24 could reach its sign bit.
        bits |= std::uint32_t{bytes_[position + static_cast<std::size_t>(i)]} << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

} // namespace pellisca
