#pragma once

// The info byte of a tagged property: bits 0-3 the type code, bits 4-6 the
// size code, bit 7 the array flag (a boolean property's value). The package
// reader and the texture package writer both use these.

#include <cstdint>

namespace pellisca {

// Type codes of a property tag, and the two the reader gives itself: Buffer
// for an unknown tag, Word for uint16 elements.
enum TUTPropertyType : std::int32_t {
    kPropNone = 0,
    kPropByte = 1,
    kPropInt = 2,
    kPropBool = 3,
    kPropFloat = 4,
    kPropObject = 5,
    kPropName = 6,
    kPropString = 7,
    kPropClass = 8,
    kPropArray = 9,
    kPropStruct = 10,
    kPropVector = 11,
    kPropRotator = 12,
    kPropStr = 13,
    kPropMap = 14,
    kPropFixedArray = 15,
    kPropBuffer = 256,
    kPropWord = 257,
};

inline constexpr std::uint8_t kPropertyTypeMask = 0x0F;
inline constexpr int kPropertySizeShift = 4;
inline constexpr std::uint8_t kPropertySizeMask = 0x07;
inline constexpr std::uint8_t kPropertyArrayFlag = 0x80;

// Size codes 0-4 stand for a value of 1, 2, 4, 12 or 16 bytes; codes 5, 6
// and 7 are followed by the size itself as a byte, a uint16 or an int32.
inline constexpr std::int64_t kPropertyFixedSizes[] = {1, 2, 4, 12, 16};
inline constexpr int kSizeCodeByte = 5;
inline constexpr int kSizeCodeWord = 6;
inline constexpr int kSizeCodeInt = 7;

constexpr int PropertyTypeCode(std::uint8_t info) {
    return info & kPropertyTypeMask;
}
constexpr int PropertySizeCode(std::uint8_t info) {
    return (info >> kPropertySizeShift) & kPropertySizeMask;
}
constexpr bool PropertyArrayFlag(std::uint8_t info) {
    return (info & kPropertyArrayFlag) != 0;
}

// The size code of a value of size bytes: its fixed code where it has one,
// else the smallest explicit size that holds it.
constexpr int PropertySizeCodeFor(std::int64_t size) {
    for (int code = 0; code < kSizeCodeByte; ++code) {
        if (kPropertyFixedSizes[code] == size) {
            return code;
        }
    }
    if (size < 256) {
        return kSizeCodeByte;
    }
    return size < 65536 ? kSizeCodeWord : kSizeCodeInt;
}

} // namespace pellisca
