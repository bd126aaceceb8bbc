// The package file: header, name table, object bodies, import table, export
// table, assembled front to back in memory with the three table offsets and
// the mip end offsets patched there.

#include "compiler/UtxWriter.h"
#include "packagelib/TUTPackage.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <limits>

namespace pellisca {

namespace {

// Offsets and sizes are stored as signed 32-bit values, so a file within this limit keeps each of
// them in range.
constexpr std::int64_t kMaxFileSize = std::numeric_limits<std::int32_t>::max();

// Header, name table and the worst case of both tables, without the bodies.
std::int64_t SizeWithoutBodies(const TUtxNames& names, std::size_t imports, std::size_t exports) {
    // Covers the fixed header fields, which are written as 48 bytes of integers plus the GUID.
    std::int64_t size = 64;
    for (const TUTName& name : names.Entries()) {
        // Four of the 6 extra bytes are the flags; the others are for what is stored around the
        // text.
        size += static_cast<std::int64_t>(name.Text.size()) + 6;
    }
    // A compact index takes at most 5 bytes, so an import row needs up to 19 and an export row up
    // to 33. The terms follow the order in which the fields are written.
    size += static_cast<std::int64_t>(imports) * (5 + 5 + 4 + 5);
    size += static_cast<std::int64_t>(exports) * (5 + 5 + 4 + 5 + 4 + 5 + 5);
    return size;
}

} // namespace

// Lays out the file in one pass and stores each object's final position in its SerialOffset. The
// size check comes first, in 64 bits, so the 32-bit casts further down cannot overflow. It counts
// on SerialSize being the length of the object's data.
std::vector<std::uint8_t> TUtxWriter::BuildFile(const TUtxPackageOptions& options) {
    std::int64_t total = SizeWithoutBodies(names_, imports_.size(), exports_.size());
    for (const TObjetoExportado& object : exports_) {
        total += object.SerialSize;
    }
    if (total > kMaxFileSize) {
        throw PelliscaError("The texture package would be larger than 2 GB (" +
                            std::to_string(total) + " bytes)");
    }

    TUtxStream file;
    file.Reserve(static_cast<std::size_t>(total));
    file.WriteUInt32(kPackageSignature);
    file.WriteWord(kUtxPackageVersion);
    file.WriteWord(0); // licensee
    file.WriteUInt32(UtxPackageFlags(options));
    file.WriteInt32(names_.Count());
    // The tables' places are not known yet, so each offset is written as 0 and its position kept
    // for patching at the end.
    const std::size_t nameOffsetAt = file.Position();
    file.WriteInt32(0);
    file.WriteInt32(static_cast<std::int32_t>(exports_.size()));
    const std::size_t exportOffsetAt = file.Position();
    file.WriteInt32(0);
    file.WriteInt32(static_cast<std::int32_t>(imports_.size()));
    const std::size_t importOffsetAt = file.Position();
    file.WriteInt32(0);
    file.WriteBytes(guid_);
    file.WriteInt32(1); // one generation: the whole package
    file.WriteInt32(static_cast<std::int32_t>(exports_.size()));
    file.WriteInt32(names_.Count());

    const auto nameOffset = static_cast<std::int32_t>(file.Position());
    for (const TUTName& name : names_.Entries()) {
        WriteNameEntryText(file, name.Text);
        file.WriteUInt32(name.Flags);
    }

    for (TObjetoExportado& object : exports_) {
        const std::size_t start = file.Position();
        object.SerialOffset = static_cast<std::int32_t>(start);
        file.WriteBytes(object.Data.Bytes());
        // Mip end offsets are relative to the body until its place is known.
        for (const std::size_t at : object.MipOffsetPositions) {
            // The relative value is read from the object's own data, which stays unchanged, so
            // building again does not add the offset twice. A body placed at 1000 with a mip
            // ending at 300 gets 1300.
            file.PatchInt32(start + at, object.Data.ReadInt32At(at) + object.SerialOffset);
        }
    }

    const auto importOffset = static_cast<std::int32_t>(file.Position());
    for (const TObjetoImportado& row : imports_) {
        WriteCompactIndex(file, row.ClassPackage);
        WriteCompactIndex(file, row.ClassName);
        file.WriteInt32(row.PackageRef);
        WriteCompactIndex(file, row.ObjectName);
    }

    // This table has to follow the bodies: its rows hold their offsets as compact indexes, whose
    // length depends on the value, so they could not be patched in place later.
    const auto exportOffset = static_cast<std::int32_t>(file.Position());
    for (const TObjetoExportado& row : exports_) {
        WriteCompactIndex(file, row.ClassRef);
        WriteCompactIndex(file, row.SuperRef);
        file.WriteInt32(row.PackageRef);
        WriteCompactIndex(file, row.ObjectName);
        file.WriteUInt32(row.ObjectFlags);
        WriteCompactIndex(file, row.SerialSize);
        WriteCompactIndex(file, row.SerialOffset);
    }

    file.PatchInt32(nameOffsetAt, nameOffset);
    file.PatchInt32(exportOffsetAt, exportOffset);
    file.PatchInt32(importOffsetAt, importOffset);
    return std::move(file.Bytes());
}

void TUtxWriter::WriteFile(const std::filesystem::path& file, const TUtxPackageOptions& options) {
    // The whole file is built before the disk is touched, so a package that is too large throws
    // without affecting an existing file.
    const std::vector<std::uint8_t> bytes = BuildFile(options);
    WriteFileAtomic(file, bytes);
}

} // namespace pellisca
