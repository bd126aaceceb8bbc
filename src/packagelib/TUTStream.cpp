/*
 * Reads little-endian numbers, compact indices, strings and raw blocks from a byte span, moving
 * one cursor forward. Most reads go through Take, which checks the bytes left before it hands out
 * a pointer; ReadIndex and ReadZString find their own length and so check for themselves. A read
 * that runs out of bytes moves the cursor to the end and throws, so the stream cannot resume in
 * the middle of a damaged item.
 */
#include "packagelib/TUTStream.h"

#include "packagelib/CompactIndex.h"
#include "packagelib/PackageErrors.h"
#include "platform/ByteReader.h"
#include "platform/LittleEndian.h"

#include <bit>
#include <cstring>

namespace pellisca {

namespace {
constexpr std::string_view kReadError = "Stream read error";
} // namespace

// data_ views the buffer of owned_, so owned_ must be declared, and thus initialised, first.
// Moving the stream keeps the view good because the vector hands over its buffer.
TUTStream::TUTStream(std::vector<std::uint8_t> bytes, std::size_t baseOffset)
    : owned_(std::move(bytes)), data_(owned_), base_(baseOffset) {}

TUTStream::TUTStream(std::span<const std::uint8_t> view, std::size_t baseOffset)
    : data_(view), base_(baseOffset) {}

// Leaves the cursor where it is; the cast to an unsigned size comes only after the check has
// passed.
std::size_t TUTStream::CheckCount(std::int64_t count, std::size_t elementSize,
                                  std::string_view what) const {
    if (!CountFits(count, elementSize, Remaining())) {
        throw EStreamReadError(CountDoesNotFitMessage(
            count, elementSize, static_cast<std::int64_t>(FileOffset()), Remaining(), what));
    }
    return static_cast<std::size_t>(count);
}

// A negative offset is refused before the cast would turn it into a huge position; the cursor then
// stays put.
void TUTStream::Seek(std::int64_t offset) {
    if (offset < 0) {
        throw EStreamReadError();
    }
    position_ = static_cast<std::size_t>(offset);
}

void TUTStream::ThrowPastEnd(std::int64_t count) {
    // Both figures are taken before the cursor moves, so the message tells where the read began. A
    // cursor that Seek put beyond the end is not pulled back.
    const std::size_t left = Remaining();
    const auto at = static_cast<std::int64_t>(FileOffset());
    position_ = data_.size() > position_ ? data_.size() : position_;
    throw EStreamReadError(count < 0 ? CountDoesNotFitMessage(count, 1, at, left, kReadError)
                                     : CountDoesNotFitMessage(1, static_cast<std::size_t>(count),
                                                              at, left, kReadError));
}

const std::uint8_t* TUTStream::Take(std::size_t count) {
    // Comparing with the bytes left, and not position_ + count with the size, keeps a huge count
    // from overflowing the sum.
    if (count > Remaining()) {
        ThrowPastEnd(static_cast<std::int64_t>(count));
    }
    const std::uint8_t* p = data_.data() + position_;
    position_ += count;
    return p;
}

void TUTStream::ReadBuffer(void* buffer, std::size_t count) {
    // Lets a caller pass a null buffer with count 0, which memcpy does not permit.
    if (count == 0) {
        return;
    }
    std::memcpy(buffer, Take(count), count);
}

std::vector<std::uint8_t> TUTStream::ReadBytes(std::int64_t count) {
    if (count < 0) {
        ThrowPastEnd(count);
    }
    // Take checks the bytes left before the copy is made.
    const std::uint8_t* p = Take(static_cast<std::size_t>(count));
    return std::vector<std::uint8_t>(p, p + count);
}

void TUTStream::Skip(std::int64_t count) {
    if (count < 0) {
        ThrowPastEnd(count);
    }
    Take(static_cast<std::size_t>(count));
}

std::uint8_t TUTStream::ReadByte() {
    return *Take(1);
}

std::uint16_t TUTStream::ReadWord() {
    return ReadU16Le(Take(2));
}

std::uint32_t TUTStream::ReadUInt32() {
    return ReadU32Le(Take(4));
}

std::int32_t TUTStream::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

float TUTStream::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}

// The low half is stored first: 01 00 00 00 02 00 00 00 gives 0x200000001. Two separate statements
// fix the order of the reads.
std::int64_t TUTStream::ReadInt64() {
    const std::uint64_t low = ReadUInt32();
    const std::uint64_t high = ReadUInt32();
    return static_cast<std::int64_t>(low | (high << 32));
}

std::int32_t TUTStream::ReadIndex() {
    if (position_ >= data_.size()) {
        ThrowPastEnd(1);
    }
    // Decodes on a copy, so position_ advances only once the whole index has been read.
    std::size_t position = position_;
    try {
        const std::int32_t value = ReadIndexAt(data_, position);
        position_ = position;
        return value;
    } catch (...) {
        position_ = data_.size();
        throw;
    }
}

TUTGuid TUTStream::ReadGuid() {
    TUTGuid guid;
    ReadBuffer(guid.data(), guid.size());
    return guid;
}

std::string TUTStream::TakeString(std::int64_t length) {
    if (length < 0) {
        ThrowPastEnd(length);
    }
    const auto* p = reinterpret_cast<const char*>(Take(static_cast<std::size_t>(length)));
    return std::string(p, static_cast<std::size_t>(length));
}

std::string TUTStream::ReadZString() {
    const std::size_t left = Remaining();
    const auto* start = data_.data() + (left ? position_ : 0);
    // memchr runs only when bytes are left, so it never gets a start beyond the data.
    const void* zero = left ? std::memchr(start, 0, left) : nullptr;
    if (zero == nullptr) {
        const std::size_t at = FileOffset();
        position_ = data_.size() > position_ ? data_.size() : position_;
        throw EStreamReadError(std::string(kReadError) + ": no zero byte ends the text at offset " +
                               std::to_string(at) + " (" + std::to_string(left) +
                               " bytes left in the file)");
    }
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - start);
    std::string text(reinterpret_cast<const char*>(start), length);
    // Steps over the zero as well: 41 42 00 returns "AB" and moves the cursor by 3.
    position_ += length + 1;
    return text;
}

std::string TUTStream::ReadSizedString() {
    return TakeString(ReadIndex());
}

// A stored length of 5 covers "Core" and its zero, and "Core" is returned. Length 0 means an empty
// string with no terminator to drop. The last byte is removed without being looked at.
std::string TUTStream::ReadString() {
    std::string text = ReadSizedString();
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

std::string TUTStream::ReadByteSizedString() {
    std::string text = TakeString(ReadByte());
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

} // namespace pellisca
