#pragma once

// Property tags and small fields of the objects a texture package holds.

#include "imaging/UtxColor.h"
#include "writers/UtxNames.h"
#include "writers/UtxStream.h"

#include <cstdint>
#include <string_view>

namespace pellisca {

void WriteCompactIndex(TUtxStream& stream, std::int32_t value);
// Bytes the compact index of the value takes, 1 to 5.
int CompactIndexSize(std::int32_t value);
// The size bits (4-6) of an info byte for a value of that many bytes:
// PropertySizeCodeFor shifted into place.
std::uint8_t SizeCode(std::int64_t size);
// An element index in the tagged-property form: 1, 2 or 4 bytes.
void WriteArrayIndex(TUtxStream& stream, std::int32_t index);

// Size 1 writes a byte property, size 4 an integer property.
void WriteNumberProperty(TUtxStream& stream, TUtxNames& names, std::string_view name,
                         std::int32_t arrayIndex, int size, std::int32_t value);
// The value is the compact index of the reference.
void WriteObjectProperty(TUtxStream& stream, TUtxNames& names, std::string_view name,
                         std::int32_t arrayIndex, std::int32_t reference);
// A Color struct: R, G, B, A.
void WriteColorProperty(TUtxStream& stream, TUtxNames& names, std::string_view name,
                        std::int32_t arrayIndex, TUtxColor colour);
// A bool: the value in the info byte's top bit, an explicit size of 0.
void WriteBoolProperty(TUtxStream& stream, TUtxNames& names, std::string_view name, bool value);
// The end of a property list.
void WriteNone(TUtxStream& stream, TUtxNames& names);
// A name-table text: length plus one in one byte, the bytes, a zero byte.
void WriteNameEntryText(TUtxStream& stream, std::string_view text);

} // namespace pellisca
