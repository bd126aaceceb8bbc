/*
 * Decodes one tagged property from a stream into a TUTProperty. The order of reads is the stored
 * order: name index, info byte, struct name for structs, explicit size if the size code asks for
 * one, array index, then the value bytes. Each step depends on the stream standing right after the
 * one before. A tag named "None" ends the list before any info byte is read.
 */
#include "packagelib/PropertyTag.h"

#include "packagelib/ObjectErrors.h"
#include "packagelib/PropertyCodes.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TUTProperty.h"
#include "platform/Strings.h"

#include <cstdio>

namespace pellisca {

namespace {

// Value bytes skipped for a type-0 tag that is not the terminator.
constexpr std::int64_t kUnknownTypeSkipLimit = 256;

std::int64_t ValueSize(int sizeCode, TUTStream& stream) {
    switch (sizeCode) {
    case kSizeCodeByte:
        return stream.ReadByte();
    case kSizeCodeWord:
        return stream.ReadWord();
    case kSizeCodeInt:
        return stream.ReadInt32();
    default:
        // Only codes 0 to 4 get here, since the size code is masked to three bits and 5 to 7 are
        // handled above, so the table index stays in range.
        return kPropertyFixedSizes[sizeCode];
    }
}

} // namespace

std::int32_t ReadPropertyArrayIndex(TUTStream& stream) {
    const std::uint8_t first = stream.ReadByte();
    if ((first & 0x80) == 0) {
        return first;
    }
    if ((first & 0xC0) == 0x80) {
        // Bit 6 is clear here, so two bytes hold up to 16383, high byte first: 0x81 0x2C gives (1
        // << 8) + 44 = 300.
        return ((first & 0x7F) << 8) + stream.ReadByte();
    }
    std::int32_t index = (first & 0x3F) << 24;
    index += stream.ReadByte() << 16;
    index += stream.ReadByte() << 8;
    index += stream.ReadByte();
    return index;
}

bool ReadPropertyTag(TUTPackage& package, TUTProperty& property, TUTStream& stream) {
    std::string name = "<unknown>";
    try {
        const std::int32_t nameIndex = stream.ReadIndex();
        // Until the name is resolved the index stands in for it, so a failing lookup still reports
        // which name was asked for.
        name = std::to_string(nameIndex);
        name = package.NameAt(nameIndex);
        if (ToLower(name) == "none") {
            property.Assign(&package, name, {}, 0, nullptr, kPropNone, -1);
            return false;
        }
        const std::uint8_t info = stream.ReadByte();
        const int typeCode = PropertyTypeCode(info);
        const int sizeCode = PropertySizeCode(info);
        const bool arrayFlag = PropertyArrayFlag(info);
        std::string structName;
        if (typeCode == kPropStruct) {
            structName = package.NameAt(stream.ReadIndex());
        }
        const std::int64_t size = ValueSize(sizeCode, stream);
        std::int32_t arrayIndex = -1;
        // A boolean keeps its value in the array flag, so no index bytes follow it; -1 means no
        // index was stored.
        if (arrayFlag && typeCode != kPropBool) {
            arrayIndex = ReadPropertyArrayIndex(stream);
        }
        if (typeCode == kPropBool) {
            const std::uint8_t value = arrayFlag ? 1 : 0;
            property.Assign(&package, name, {}, 1, &value, kPropBool, arrayIndex);
        } else if (typeCode == kPropNone) {
            const std::int64_t skip = size < 0 ? 0 : std::min(size, kUnknownTypeSkipLimit);
            stream.Skip(skip);
            char message[40];
            std::snprintf(message, sizeof message, "Unknown type 0x%-2.2x", typeCode);
            property.Assign(&package, name, message, 0, nullptr, kPropBuffer, arrayIndex);
        } else {
            // ReadBytes checks the size against the bytes left before allocating.
            const std::vector<std::uint8_t> bytes = stream.ReadBytes(size);
            property.Assign(&package, name, structName, bytes.size(), bytes.data(), typeCode,
                            arrayIndex);
        }
        return true;
    } catch (const EReadingUTProperty&) {
        throw;
    } catch (const std::bad_alloc&) {
        // Running out of memory passes through unchanged instead of being reported as an
        // unreadable property.
        throw;
    } catch (const std::exception&) {
        throw EReadingUTProperty(name);
    }
}

} // namespace pellisca
