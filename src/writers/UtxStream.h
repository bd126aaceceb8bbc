#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// A growing little-endian byte stream: an object body or a whole package
// file while it is assembled in memory.
class TUtxStream {
public:
    std::size_t Position() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    void Reserve(std::size_t size) { bytes_.reserve(size); }

    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
    void WriteWord(std::uint16_t value);
    void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    // Overwrites, or adds to, the 32-bit value at an earlier position.
    void PatchInt32(std::size_t position, std::int32_t value);
    std::int32_t ReadInt32At(std::size_t position) const;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace pellisca
