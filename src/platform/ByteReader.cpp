/*
 * Bounds-checked reading of little-endian values from a byte span. Sequential reads go through
 * Bytes, which has BytesAt check the range and then moves the cursor; the reads at an absolute
 * position call BytesAt directly and leave the cursor alone. Stored counts are tested by CountFits
 * before a caller sizes anything from them. Both kinds of failure share one message wording and
 * end in a PelliscaError.
 */
#include "platform/ByteReader.h"

#include "platform/Error.h"
#include "platform/LittleEndian.h"

#include <bit>

namespace pellisca {

bool CountFits(std::int64_t count, std::size_t elementSize, std::size_t bytesLeft) {
    const std::size_t size = elementSize == 0 ? 1 : elementSize;
    // Dividing the bytes left avoids the overflow that count * size could hit. With 11 bytes left
    // and 4-byte items, 11 / 4 = 2, so a count of 3 is refused.
    return count >= 0 && static_cast<std::uint64_t>(count) <= bytesLeft / size;
}

std::string CountDoesNotFitMessage(std::int64_t count, std::size_t elementSize, std::int64_t offset,
                                   std::size_t bytesLeft, std::string_view what) {
    const std::size_t size = elementSize == 0 ? 1 : elementSize;
    // One item reads as its bytes: "4 bytes at offset ...".
    const std::string items = count == 1
                                  ? std::to_string(size) + (size == 1 ? " byte" : " bytes")
                                  : std::to_string(count) + " items of " + std::to_string(size) +
                                        (size == 1 ? " byte" : " bytes");
    return std::string(what) + ": " + items + " at offset " + std::to_string(offset) +
           " do not fit in the file (" + std::to_string(bytesLeft) + " bytes left)";
}

std::size_t CheckCount(std::int64_t count, std::size_t elementSize, std::int64_t offset,
                       std::size_t bytesLeft, std::string_view what) {
    if (!CountFits(count, elementSize, bytesLeft)) {
        throw PelliscaError(CountDoesNotFitMessage(count, elementSize, offset, bytesLeft, what));
    }
    return static_cast<std::size_t>(count);
}

void ByteReader::Fail(std::string_view text) const {
    throw PelliscaError(name_.empty() ? std::string(text) : name_ + ": " + std::string(text));
}

std::size_t ByteReader::CheckCount(std::int64_t count, std::size_t elementSize,
                                   std::string_view what) const {
    if (!CountFits(count, elementSize, Remaining())) {
        Fail(CountDoesNotFitMessage(count, elementSize, static_cast<std::int64_t>(FileOffset()),
                                    Remaining(), what));
    }
    return static_cast<std::size_t>(count);
}

std::span<const std::uint8_t> ByteReader::BytesAt(std::size_t at, std::size_t count,
                                                  std::string_view what) const {
    // A position past the end gives 0 bytes left instead of a wrapped subtraction.
    const std::size_t left = at < bytes_.size() ? bytes_.size() - at : 0;
    if (count > left) {
        Fail(CountDoesNotFitMessage(1, count, static_cast<std::int64_t>(base_ + at), left, what));
    }
    // A zero count succeeds even past the end, where subspan would be undefined, so it gets an
    // empty span.
    return count == 0 ? std::span<const std::uint8_t>{} : bytes_.subspan(at, count);
}

std::string ByteReader::FixedText(std::size_t size, std::string_view what) {
    // The cursor passes the whole field even when the text ends early: an 8-byte field holding
    // "AB" and zeros returns 2 characters and advances 8. Without a zero byte, all size bytes are
    // returned.
    const auto field = Bytes(size, what);
    std::string text;
    for (std::size_t i = 0; i < field.size() && field[i] != 0; ++i) {
        text.push_back(static_cast<char>(field[i]));
    }
    return text;
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count, std::string_view what) {
    const auto span = BytesAt(pos_, count, what);
    // Reached only when BytesAt did not throw, so a failed read leaves the cursor where it was.
    pos_ += count;
    return span;
}

std::uint16_t ByteReader::U16(std::string_view what) {
    return ReadU16Le(Bytes(2, what).data());
}

std::uint32_t ByteReader::U32(std::string_view what) {
    return ReadU32Le(Bytes(4, what).data());
}

float ByteReader::F32(std::string_view what) {
    return std::bit_cast<float>(U32(what));
}

std::uint16_t ByteReader::U16At(std::size_t at, std::string_view what) const {
    return ReadU16Le(BytesAt(at, 2, what).data());
}

std::uint32_t ByteReader::U32At(std::size_t at, std::string_view what) const {
    return ReadU32Le(BytesAt(at, 4, what).data());
}

} // namespace pellisca
