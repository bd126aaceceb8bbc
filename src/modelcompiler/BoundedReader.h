/*
 * Reads little-endian numbers and fixed-size text from a byte span, moving a cursor forward. The
 * reading methods go through Need before they touch the bytes, and failures end in Fail, which
 * throws. Seek and Skip check their target too, so pos_ stays at or below the size and Remaining
 * cannot wrap.
 */
#pragma once

// A cursor over a model file's bytes that never reads past its end. Every
// failure names the file.

#include "platform/Error.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>

namespace pellisca {

class BoundedReader {
public:
    BoundedReader(std::span<const std::uint8_t> bytes, std::string fileName)
        : bytes_(bytes), fileName_(std::move(fileName)) {}

    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    const std::string& FileName() const { return fileName_; }

    [[noreturn]] void Fail(const std::string& what) const {
        throw PelliscaError(fileName_ + ": " + what);
    }

    // Fails unless count records of recordSize bytes follow.
    void Need(std::size_t count, std::size_t recordSize, const char* what) const {
        // Dividing avoids the overflow that count * recordSize could suffer with a huge claimed
        // count. With 10 bytes left and records of 4, 10 / 4 is 2, so a count of 3 fails. Need
        // does not move the cursor.
        if (recordSize != 0 && count > Remaining() / recordSize) {
            Fail(std::string("the file is too short for ") + what + " (" + std::to_string(count) +
                 " records of " + std::to_string(recordSize) + " bytes claimed, " +
                 std::to_string(Remaining()) + " bytes left)");
        }
    }

    void Seek(std::size_t at) {
        // An offset equal to the size is allowed: it puts the cursor at the end, with nothing
        // remaining.
        if (at > bytes_.size()) {
            Fail("an offset of " + std::to_string(at) + " lies past the end of the file");
        }
        pos_ = at;
    }
    void Skip(std::size_t n, const char* what) {
        Need(1, n, what);
        pos_ += n;
    }

    std::uint8_t U8(const char* what) {
        Need(1, 1, what);
        return bytes_[pos_++];
    }
    std::uint16_t U16(const char* what) {
        Need(1, 2, what);
        // The low byte comes first: 0x34 0x12 reads as 0x1234.
        const auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t U32(const char* what) {
        Need(1, 4, what);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a high
            // byte shifted by 24 could run into the sign bit.
            v |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
        }
        pos_ += 4;
        return v;
    }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
    std::int8_t I8(const char* what) { return static_cast<std::int8_t>(U8(what)); }
    float F32(const char* what) {
        const std::uint32_t bits = U32(what);
        float f = 0.0f;
        // Copying the bits is the defined way to reinterpret them as a float; a pointer cast would
        // break the aliasing rules.
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A float that must be a finite number (positions, texture coordinates).
    float FiniteF32(const char* what) {
        const float f = F32(what);
        if (!std::isfinite(f)) {
            Fail(std::string("a value of ") + what + " is not a finite number");
        }
        return f;
    }
    // A fixed-size text field, up to its first zero byte.
    std::string FixedText(std::size_t size, const char* what) {
        Need(1, size, what);
        std::string s;
        for (std::size_t i = 0; i < size && bytes_[pos_ + i] != 0; ++i) {
            s.push_back(static_cast<char>(bytes_[pos_ + i]));
        }
        // Moves past the whole field even when the text ended early, so the next read starts at
        // the next field. Text that fills the field needs no zero byte.
        pos_ += size;
        return s;
    }

private:
    // Not owned: the bytes must outlive the reader.
    std::span<const std::uint8_t> bytes_;
    std::string fileName_;
    std::size_t pos_ = 0;
};

} // namespace pellisca
