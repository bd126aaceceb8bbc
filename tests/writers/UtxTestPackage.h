#pragma once

// Helpers of the texture package writer tests: fixed random sources, a test
// palette, writing a package to a file and a small walker over the tagged properties and mip
// records of a texture body, independent of the writer.

#include "packagelib/CompactIndex.h"
#include "packagelib/TUTPackage.h"
#include "platform/AtomicFile.h"
#include "platform/Bitmap.h"
#include "writers/UtxRandom.h"
#include "writers/UtxWriter.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace pellisca::test {

// Writes the package as the compile does: piece by piece into a file that
// replaces the old one only once complete.
inline void WriteUtxFile(TUtxWriter& writer, const std::filesystem::path& file,
                         const TUtxPackageOptions& options = {}) {
    AtomicFileWriter out(file);
    writer.WriteTo(out, options);
    out.Commit();
}

inline TUtxRandomSource FixedRandom(std::uint8_t guidByte, std::int32_t time0, std::int32_t time1) {
    TUtxRandomSource source;
    source.NewGuid = [guidByte] {
        TUTGuid guid{};
        for (std::size_t i = 0; i < guid.size(); ++i) {
            guid[i] = static_cast<std::uint8_t>(guidByte + i);
        }
        return guid;
    };
    auto times = std::make_shared<std::vector<std::int32_t>>(std::vector{time0, time1});
    source.NextInternalTime = [times] {
        const std::int32_t next = times->front();
        times->erase(times->begin());
        times->push_back(next);
        return next;
    };
    return source;
}

// 256 different colours.
inline Palette TestPalette() {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        palette[static_cast<std::size_t>(i)] = {
            static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
            static_cast<std::uint8_t>((i * 37) & 255), static_cast<std::uint8_t>(i & 3)};
    }
    return palette;
}

inline std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 4) {
        throw std::out_of_range("read past the end of the package");
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= std::uint32_t{bytes[at + i]} << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

inline std::uint8_t Byte(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at >= bytes.size()) {
        throw std::out_of_range("read past the end of the package");
    }
    return bytes[at];
}

inline void CheckSpan(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    if (at > bytes.size() || size > bytes.size() - at) {
        throw std::out_of_range("read past the end of the package");
    }
}

struct TWalkedProperty {
    std::string Name;
    std::uint8_t Info = 0;
    std::int32_t ArrayIndex = 0;
    std::size_t TagStart = 0;   // file position
    std::size_t ValueStart = 0; // file position
    std::vector<std::uint8_t> Value;
};

struct TWalkedMip {
    std::size_t EndOffsetAt = 0; // file position of the end offset
    std::int32_t EndOffset = 0;
    std::size_t PixelsEnd = 0; // file position just past the pixels
    std::vector<std::uint8_t> Pixels;
    std::int32_t USize = 0, VSize = 0;
    std::uint8_t UBits = 0, VBits = 0;
};

struct TWalkedTexture {
    std::vector<TWalkedProperty> Properties;
    std::vector<TWalkedMip> Mips;
    std::vector<TWalkedMip> CompMips; // the second chain, with bHasComp true
    std::size_t End = 0;              // file position after the last mip record

    const TWalkedProperty* Find(std::string_view name, std::int32_t index = 0) const {
        for (const auto& p : Properties) {
            if (p.Name == name && p.ArrayIndex == index) {
                return &p;
            }
        }
        return nullptr;
    }
};

// Walks a texture body of a version 64+ package: tags up to "None", the mip
// count, then each mip record; the same again for the second chain when
// bHasComp is true.
inline TWalkedTexture WalkTexture(const TUTPackage& package, std::span<const std::uint8_t> file,
                                  const TUTExportTableObjectData& row) {
    TWalkedTexture out;
    std::size_t at = static_cast<std::size_t>(row.SerialOffset);
    for (;;) {
        TWalkedProperty p;
        p.TagStart = at;
        p.Name = package.NameAt(ReadIndexAt(file, at));
        if (p.Name == "None") {
            break;
        }
        p.Info = Byte(file, at++);
        const int type = p.Info & 0x0F;
        if (type == 10) {
            ReadIndexAt(file, at); // struct name
        }
        std::size_t size = 0;
        switch ((p.Info >> 4) & 7) {
        case 0:
            size = 1;
            break;
        case 1:
            size = 2;
            break;
        case 2:
            size = 4;
            break;
        case 3:
            size = 12;
            break;
        case 4:
            size = 16;
            break;
        case 5:
            size = Byte(file, at);
            at += 1;
            break;
        case 6:
            size = std::size_t{Byte(file, at)} | std::size_t{Byte(file, at + 1)} << 8;
            at += 2;
            break;
        default:
            size = static_cast<std::size_t>(Int32At(file, at));
            at += 4;
            break;
        }
        if ((p.Info & 0x80) && type != 3) {
            const std::uint8_t b = Byte(file, at++);
            if ((b & 0x80) == 0) {
                p.ArrayIndex = b;
            } else if ((b & 0xC0) == 0x80) {
                p.ArrayIndex = ((b & 0x7F) << 8) + Byte(file, at++);
            } else {
                p.ArrayIndex = ((b & 0x3F) << 24) + (Byte(file, at) << 16) +
                               (Byte(file, at + 1) << 8) + Byte(file, at + 2);
                at += 3;
            }
        }
        if (type == 3) {
            size = 0; // a bool's value is its array flag
        }
        p.ValueStart = at;
        CheckSpan(file, at, size);
        p.Value.assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                       file.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        out.Properties.push_back(std::move(p));
    }
    const auto walkChain = [&](std::vector<TWalkedMip>& mips) {
        const std::int32_t count = ReadIndexAt(file, at);
        for (std::int32_t i = 0; i < count; ++i) {
            TWalkedMip mip;
            mip.EndOffsetAt = at;
            mip.EndOffset = Int32At(file, at);
            at += 4;
            const auto pixels = static_cast<std::size_t>(ReadIndexAt(file, at));
            CheckSpan(file, at, pixels + 10);
            mip.Pixels.assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                              file.begin() + static_cast<std::ptrdiff_t>(at + pixels));
            at += pixels;
            mip.PixelsEnd = at;
            mip.USize = Int32At(file, at);
            mip.VSize = Int32At(file, at + 4);
            mip.UBits = Byte(file, at + 8);
            mip.VBits = Byte(file, at + 9);
            at += 10;
            mips.push_back(std::move(mip));
        }
    };
    walkChain(out.Mips);
    if (const TWalkedProperty* comp = out.Find("bHasComp"); comp && (comp->Info & 0x80)) {
        walkChain(out.CompMips);
    }
    out.End = at;
    return out;
}

} // namespace pellisca::test
