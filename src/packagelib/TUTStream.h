#pragma once

#include "packagelib/TUTGuid.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// A read cursor over bytes in memory: the package file's contents or an
// object's data block. Every read checks the bytes left first and throws
// EStreamReadError instead of reading past the end; nothing is allocated for
// a declared size before it is known to fit. baseOffset is where the bytes
// start in the package file: messages give offsets in the file.
class TUTStream {
public:
    TUTStream() = default;
    // Owns the bytes.
    explicit TUTStream(std::vector<std::uint8_t> bytes, std::size_t baseOffset = 0);
    // The bytes must outlive the stream.
    explicit TUTStream(std::span<const std::uint8_t> view, std::size_t baseOffset = 0);
    TUTStream(const TUTStream&) = delete;
    TUTStream& operator=(const TUTStream&) = delete;
    TUTStream(TUTStream&&) noexcept = default;
    TUTStream& operator=(TUTStream&&) noexcept = default;

    std::size_t GetSize() const { return data_.size(); }
    std::size_t GetPosition() const { return position_; }
    std::size_t Remaining() const {
        return position_ < data_.size() ? data_.size() - position_ : 0;
    }
    std::span<const std::uint8_t> Bytes() const { return data_; }
    // The position as an offset in the package file.
    std::size_t FileOffset() const { return base_ + position_; }

    // Throws EStreamReadError "<what>: N items of S bytes at offset O do not
    // fit in the file (B bytes left)" unless count items of elementSize bytes
    // are left; returns the count. Checked before anything is sized from it.
    std::size_t CheckCount(std::int64_t count, std::size_t elementSize,
                           std::string_view what) const;
    // Absolute; a position past the end is allowed, the next read then fails.
    void Seek(std::int64_t offset);

    void ReadBuffer(void* buffer, std::size_t count);
    std::vector<std::uint8_t> ReadBytes(std::int64_t count);
    void Skip(std::int64_t count);
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    float ReadFloat();
    std::int64_t ReadInt64();
    std::int32_t ReadIndex();
    TUTGuid ReadGuid();
    // Bytes up to a zero byte; the zero is consumed and not kept.
    std::string ReadZString();
    // Compact-index length L, then L bytes as they are.
    std::string ReadSizedString();
    // As ReadSizedString without its last byte (the terminating zero).
    std::string ReadString();
    // One length byte L (terminator included), then L bytes, the last dropped.
    std::string ReadByteSizedString();

private:
    const std::uint8_t* Take(std::size_t count);
    // EStreamReadError naming the bytes wanted, the offset and the bytes left.
    [[noreturn]] void ThrowPastEnd(std::int64_t count);
    std::string TakeString(std::int64_t length);

    std::vector<std::uint8_t> owned_;
    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    std::size_t base_ = 0;
};

} // namespace pellisca
