/*
 * Encodes the tagged properties and small fields of object bodies into a stream. Most property
 * writers call WriteTag for the header and then append the value, whose length must match the size
 * the tag announced. Names go through the shared name table, so writing a property can add entries
 * to it, and the table can only be written out after the bodies are complete.
 */
#include "writers/UtxProperties.h"

#include "packagelib/CompactIndex.h"
#include "packagelib/PropertyCodes.h"
#include "platform/Error.h"

#include <string>

namespace pellisca {

namespace {

// Name, info byte, struct name, explicit size and element index of a tag.
void WriteTag(TUtxStream& stream, TUtxNames& names, std::string_view name, TUTPropertyType type,
              std::int64_t size, std::int32_t arrayIndex, std::string_view structName = {}) {
    if (arrayIndex < 0) {
        throw PelliscaError("Package writer: negative element index for property " +
                            std::string(name));
    }
    WriteCompactIndex(stream, names.AddName(name));
    const int sizeCode = PropertySizeCodeFor(size);
    // The info byte joins the type in the low bits, the size code above it and a flag for a
    // nonzero element index. Element 0 is written without flag or index, just like a property that
    // is no array.
    std::uint8_t info = static_cast<std::uint8_t>(type | (sizeCode << kPropertySizeShift));
    if (arrayIndex > 0) {
        info = static_cast<std::uint8_t>(info | kPropertyArrayFlag);
    }
    stream.WriteByte(info);
    // The struct name stands between the info byte and any explicit size, so it cannot be written
    // later with the value.
    if (type == kPropStruct) {
        WriteCompactIndex(stream, names.AddName(structName));
    }
    // The remaining size codes imply the size by themselves, so no size field follows.
    switch (sizeCode) {
    case kSizeCodeByte:
        stream.WriteByte(static_cast<std::uint8_t>(size));
        break;
    case kSizeCodeWord:
        stream.WriteWord(static_cast<std::uint16_t>(size));
        break;
    case kSizeCodeInt:
        stream.WriteInt32(static_cast<std::int32_t>(size));
        break;
    default:
        break;
    }
    if (arrayIndex > 0) {
        WriteArrayIndex(stream, arrayIndex);
    }
}

} // namespace

void WriteCompactIndex(TUtxStream& stream, std::int32_t value) {
    const TCompactIndexBytes encoded = EncodeCompactIndex(value);
    stream.WriteBytes({encoded.Bytes.data(), encoded.Size});
}

// The first byte holds 6 bits of the magnitude beside the sign and the continuation bit, and each
// later byte up to the fourth holds 7 more, giving limits of 2^6, 2^13, 2^20 and 2^27. So 63 takes
// one byte and 64 takes two. Widening to 64 bits first lets the lowest int32 be negated without
// overflow. The result must agree with EncodeCompactIndex, because property sizes are announced
// from it.
int CompactIndexSize(std::int32_t value) {
    const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : std::int64_t{value};
    if (magnitude < 64) {
        return 1;
    }
    if (magnitude < 8192) {
        return 2;
    }
    if (magnitude < 1048576) {
        return 3;
    }
    if (magnitude < 134217728) {
        return 4;
    }
    return 5;
}

std::uint8_t SizeCode(std::int64_t size) {
    return static_cast<std::uint8_t>(PropertySizeCodeFor(size) << kPropertySizeShift);
}

void WriteArrayIndex(TUtxStream& stream, std::int32_t index) {
    // The top two bits of the four-byte form mark its length, which leaves 30 bits for the index.
    if (index < 0 || index >= (1 << 30)) {
        throw PelliscaError("Package writer: element index out of range: " + std::to_string(index));
    }
    const auto bits = static_cast<std::uint32_t>(index);
    if (bits < 0x80u) {
        stream.WriteByte(static_cast<std::uint8_t>(bits));
    } else if (bits < 0x4000u) {
        // The high byte comes first here, unlike the stream's other integers, because the reader
        // learns the length from its top bits: 300 (0x012C) is written as 0x81 0x2C.
        stream.WriteByte(static_cast<std::uint8_t>(0x80u | (bits >> 8)));
        stream.WriteByte(static_cast<std::uint8_t>(bits & 0xFFu));
    } else {
        stream.WriteByte(static_cast<std::uint8_t>(0xC0u | (bits >> 24)));
        stream.WriteByte(static_cast<std::uint8_t>((bits >> 16) & 0xFFu));
        stream.WriteByte(static_cast<std::uint8_t>((bits >> 8) & 0xFFu));
        stream.WriteByte(static_cast<std::uint8_t>(bits & 0xFFu));
    }
}

void WriteNumberProperty(TUtxStream& stream, TUtxNames& names, std::string_view name,
                         std::int32_t arrayIndex, int size, std::int32_t value) {
    if (size == 1) {
        WriteTag(stream, names, name, kPropByte, 1, arrayIndex);
        // Only the low 8 bits of the value are kept.
        stream.WriteByte(static_cast<std::uint8_t>(value));
    } else if (size == 4) {
        WriteTag(stream, names, name, kPropInt, 4, arrayIndex);
        stream.WriteInt32(value);
    } else {
        throw PelliscaError("Package writer: number property " + std::string(name) + " of size " +
                            std::to_string(size));
    }
}

void WriteBoolProperty(TUtxStream& stream, TUtxNames& names, std::string_view name, bool value) {
    WriteCompactIndex(stream, names.AddName(name));
    // A bool's value sits in the info byte, so the tag is written by hand instead of through
    // WriteTag, and the zero byte after it is the explicit size.
    stream.WriteByte(static_cast<std::uint8_t>(kPropBool | SizeCode(0) | (value ? 0x80 : 0)));
    stream.WriteByte(0);
}

void WriteObjectProperty(TUtxStream& stream, TUtxNames& names, std::string_view name,
                         std::int32_t arrayIndex, std::int32_t reference) {
    // The tag precedes the value, so the encoded length has to be worked out beforehand: reference
    // -5 announces 1 byte, reference 64 announces 2.
    WriteTag(stream, names, name, kPropObject, CompactIndexSize(reference), arrayIndex);
    WriteCompactIndex(stream, reference);
}

void WriteColorProperty(TUtxStream& stream, TUtxNames& names, std::string_view name,
                        std::int32_t arrayIndex, TUtxColor colour) {
    // The four channels follow as raw bytes, without tags of their own or a closing "None".
    WriteTag(stream, names, name, kPropStruct, 4, arrayIndex, "Color");
    stream.WriteByte(colour.R);
    stream.WriteByte(colour.G);
    stream.WriteByte(colour.B);
    stream.WriteByte(colour.A);
}

void WriteNone(TUtxStream& stream, TUtxNames& names) {
    WriteCompactIndex(stream, names.AddName("None"));
}

void WriteNameEntryText(TUtxStream& stream, std::string_view text) {
    if (text.size() > kMaxUtxNameLength) {
        throw PelliscaError("The name \"" + std::string(text) + "\" is too long for a package");
    }
    // The stored length includes the closing zero, so 254 characters give 255, the most one byte
    // can hold. "None" becomes 5, its four letters and 0.
    stream.WriteByte(static_cast<std::uint8_t>(text.size() + 1));
    stream.WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    stream.WriteByte(0);
}

} // namespace pellisca
