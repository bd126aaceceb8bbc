#pragma once

// The texture package (.utx) of a compile: the driver fills the writer in
// tree order (a group per skin, palettes, textures), then writes the file.
//
//   TUtxWriter writer(packageName);
//   const auto skin = writer.AddGroup("abcd");
//   const auto palette = writer.AddPalette(skin, "Palette1", mips.Entries);
//   writer.AddTexture(skin, "abcd1", {palette, mips.Mips, mipZero, lodSetWorld});
//   writer.WriteFile(utxPath, options);

#include "imaging/MipMaps.h"
#include "packagelib/TUTGuid.h"
#include "writers/UtxNames.h"
#include "writers/UtxProperties.h"
#include "writers/UtxRandom.h"
#include "writers/UtxStream.h"
#include "writers/UtxTextureBody.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

class AtomicFileWriter;

inline constexpr std::uint16_t kUtxPackageVersion = 69;
inline constexpr std::uint32_t kUtxGroupFlags = 0x00070004u;
inline constexpr std::uint32_t kUtxPaletteFlags = 0x00070004u;
inline constexpr std::uint32_t kUtxTextureFlags = 0x000F0004u;

// One import row.
struct TObjetoImportado {
    std::int32_t ClassPackage = 0;
    std::int32_t ClassName = 0;
    std::int32_t PackageRef = 0;
    std::int32_t ObjectName = 0;
};

// One export row and its body.
struct TObjetoExportado {
    std::int32_t ClassRef = 0;
    std::int32_t SuperRef = 0;
    std::int32_t PackageRef = 0;
    std::int32_t ObjectName = 0;
    std::uint32_t ObjectFlags = 0;
    // Set when the file is laid out; the mip end offsets in Data are file
    // offsets from then on (relative to the body before).
    std::int32_t SerialOffset = 0;
    std::int32_t SerialSize = 0;
    TUtxStream Data;
    // Textures only: where in Data each mip's end offset lies.
    std::vector<std::size_t> MipOffsetPositions;
    // A texture that keeps its mips: their pixels are not in Data but go
    // at these positions of it, one run per mip.
    std::vector<Bitmap> Mips;
    std::vector<std::size_t> PixelsAt;

    // The body's pieces in file order: Data with the pixel runs in place.
    template <typename Sink> void ForEachPiece(Sink&& sink) const {
        const std::vector<std::uint8_t>& bytes = Data.Bytes();
        std::size_t from = 0;
        for (std::size_t i = 0; i < PixelsAt.size(); ++i) {
            sink(std::span<const std::uint8_t>(bytes.data() + from, PixelsAt[i] - from));
            sink(std::span<const std::uint8_t>(Mips[i].Pixels()));
            from = PixelsAt[i];
        }
        sink(std::span<const std::uint8_t>(bytes.data() + from, bytes.size() - from));
    }
};

// The project options that set package flags.
struct TUtxPackageOptions {
    bool NotAllowDownload = false; // clears flag 0x1
    bool ClientOptional = false;   // sets flag 0x2
};
std::uint32_t UtxPackageFlags(const TUtxPackageOptions& options);

// A texture export's contents; its size is the first mip's.
struct TUtxTextureInput {
    std::int32_t PaletteRef = 0;
    std::span<const Bitmap> Mips; // 8-bit, largest first
    TUtxColor MipZero;
    bool LODSetWorld = false;
    // A DXT1 second chain (see WriteTextureBody); empty: none.
    std::span<const TCompressedMip> CompMips = {};
};

class TUtxWriter {
public:
    // Creates the fixed names and imports and draws the GUID and the two
    // InternalTime values of this compile. Throws PelliscaError for an empty
    // or over-long package name. A source missing either function is
    // replaced by the system's.
    explicit TUtxWriter(std::string_view packageName,
                        TUtxRandomSource random = TUtxRandomSource::System());

    int AddName(std::string_view text) { return names_.AddName(text); }
    // The reference of the first import of that object name, or 0.
    std::int32_t ImportRef(std::string_view objectName);

    // Each returns the new export's reference.
    std::int32_t AddGroup(std::string_view skinCode);
    std::int32_t AddPalette(std::int32_t groupRef, std::string_view name, const Palette& entries);
    std::int32_t AddTexture(std::int32_t groupRef, std::string_view name,
                            const TUtxTextureInput& texture);
    // The same with the mips handed over (texture.Mips is not used): their
    // pixels are written from there, not copied into the body.
    std::int32_t AddTexture(std::int32_t groupRef, std::string_view name,
                            const TUtxTextureInput& texture, std::vector<Bitmap>&& mips);

    // The whole file, header offsets and mip end offsets patched; sets each
    // export's SerialOffset. Throws PelliscaError when it would pass 2 GB.
    std::vector<std::uint8_t> BuildFile(const TUtxPackageOptions& options);
    // The same bytes written piece by piece, without a copy of the bodies;
    // the caller commits.
    void WriteTo(AtomicFileWriter& out, const TUtxPackageOptions& options);

    const TUtxNames& Names() const { return names_; }
    const std::vector<TObjetoImportado>& Imports() const { return imports_; }
    const std::vector<TObjetoExportado>& Exports() const { return exports_; }
    const TUTGuid& Guid() const { return guid_; }
    const std::array<std::int32_t, 2>& InternalTime() const { return internalTime_; }

private:
    // The header with the name table, and the import and export tables.
    struct TFileEnds {
        TUtxStream Front;
        TUtxStream Back;
    };
    TFileEnds LayOut(const TUtxPackageOptions& options);
    std::int32_t AddExport(std::int32_t classRef, std::int32_t packageRef, std::string_view name,
                           std::uint32_t flags);
    void CheckExportRef(std::int32_t ref, std::string_view what) const;
    static void Finish(TObjetoExportado& object);
    std::int32_t AddTextureExport(std::int32_t groupRef, std::string_view name,
                                  const TUtxTextureInput& texture, std::vector<Bitmap>* kept);

    TUtxNames names_;
    std::vector<TObjetoImportado> imports_;
    std::vector<TObjetoExportado> exports_;
    TUTGuid guid_{};
    std::array<std::int32_t, 2> internalTime_{};
};

} // namespace pellisca
