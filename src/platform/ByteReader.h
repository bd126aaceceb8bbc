#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace pellisca {

// True when count items of elementSize bytes (0 counts as 1) fit in bytesLeft;
// a negative count never fits.
bool CountFits(std::int64_t count, std::size_t elementSize, std::size_t bytesLeft);

// "<what>: N items of S bytes at offset O do not fit in the file (B bytes left)";
// a single item reads "<what>: S bytes at offset O do not fit ...".
std::string CountDoesNotFitMessage(std::int64_t count, std::size_t elementSize, std::int64_t offset,
                                   std::size_t bytesLeft, std::string_view what);

// Throws PelliscaError with CountDoesNotFitMessage unless CountFits, and returns
// the count: the one check every reader makes before sizing anything from a
// stored count.
std::size_t CheckCount(std::int64_t count, std::size_t elementSize, std::int64_t offset,
                       std::size_t bytesLeft, std::string_view what);

// A read cursor over bytes in memory. Values are little-endian. Every read and
// every count is checked against the bytes left; a failure names what was
// read, the offset and the bytes left (the CheckCount wording). Offsets in
// messages count from baseOffset, so a reader over a part of a file reports
// places in the file. With a name set (a file name) every message begins
// with "<name>: ".
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t baseOffset = 0)
        : bytes_(bytes), base_(baseOffset) {}

    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Name() const { return name_; }
    // Throws PelliscaError with the text, after the name when there is one.
    [[noreturn]] void Fail(std::string_view text) const;

    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    // Position as an offset in the file, for messages.
    std::size_t FileOffset() const { return base_ + pos_; }
    std::span<const std::uint8_t> All() const { return bytes_; }

    // A position past the end is allowed; the next read then fails.
    void Seek(std::size_t at) { pos_ = at; }

    // Checks count items of elementSize bytes from the position (an elementSize
    // of 0 counts as 1) and returns the count.
    std::size_t CheckCount(std::int64_t count, std::size_t elementSize,
                           std::string_view what) const;

    std::span<const std::uint8_t> Bytes(std::size_t count, std::string_view what);
    void Skip(std::size_t count, std::string_view what) { Bytes(count, what); }
    std::uint8_t U8(std::string_view what) { return Bytes(1, what)[0]; }
    std::uint16_t U16(std::string_view what);
    std::uint32_t U32(std::string_view what);
    std::int8_t I8(std::string_view what) { return static_cast<std::int8_t>(U8(what)); }
    std::int32_t I32(std::string_view what) { return static_cast<std::int32_t>(U32(what)); }
    float F32(std::string_view what);
    // A text field of size bytes, up to its first zero byte.
    std::string FixedText(std::size_t size, std::string_view what);

    // Reads at an absolute position without moving the cursor.
    std::span<const std::uint8_t> BytesAt(std::size_t at, std::size_t count,
                                          std::string_view what) const;
    std::uint16_t U16At(std::size_t at, std::string_view what) const;
    std::uint32_t U32At(std::size_t at, std::string_view what) const;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t base_ = 0;
    std::size_t pos_ = 0;
    std::string name_;
};

} // namespace pellisca
