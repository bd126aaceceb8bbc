// The package file: header, name table, object bodies, import table, export
// table. The header with the names and the two tables are assembled around
// the bodies, which are written (or copied) in place as they are.

#include "packagelib/TUTPackage.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "writers/UtxWriter.h"

#include <limits>

namespace pellisca {

namespace {

// Offsets and sizes go into the file as signed 32-bit values, so a file of up to 2^31 - 1 bytes
// keeps every cast to int32 in LayOut within range.
constexpr std::int64_t kMaxFileSize = std::numeric_limits<std::int32_t>::max();

// Header, name table and the worst case of both tables, without the bodies.
std::int64_t SizeWithoutBodies(const TUtxNames& names, std::size_t imports, std::size_t exports) {
    // The header takes 36 bytes up to the GUID, 16 for the GUID and 12 for the generation record,
    // 64 in all.
    std::int64_t size = 64;
    for (const TUTName& name : names.Entries()) {
        // Besides its text a name takes a length byte, a closing zero byte and four bytes of
        // flags.
        size += static_cast<std::int64_t>(name.Text.size()) + 6;
    }
    // A compact index is counted at its longest, 5 bytes, because the real lengths are not known
    // until the offsets are. An import row comes to at most 19 bytes and an export row to 33, so
    // the estimate can be too high but not too low.
    size += static_cast<std::int64_t>(imports) * (5 + 5 + 4 + 5);
    size += static_cast<std::int64_t>(exports) * (5 + 5 + 4 + 5 + 4 + 5 + 5);
    return size;
}

} // namespace

// Assigns file offsets to all bodies and returns what goes before and after them. It may run more
// than once on the same writer, since the mip end offsets are moved relative to the previous
// layout. The size check comes first, so a package that is too large throws with its bodies and
// offsets unchanged.
TUtxWriter::TFileEnds TUtxWriter::LayOut(const TUtxPackageOptions& options) {
    std::int64_t total = SizeWithoutBodies(names_, imports_.size(), exports_.size());
    for (const TObjetoExportado& object : exports_) {
        total += object.SerialSize;
    }
    if (total > kMaxFileSize) {
        throw PelliscaError("The texture package would be larger than 2 GB (" +
                            std::to_string(total) + " bytes)");
    }

    TFileEnds ends;
    TUtxStream& file = ends.Front;
    file.WriteUInt32(kPackageSignature);
    file.WriteWord(kUtxPackageVersion);
    file.WriteWord(0); // licensee
    file.WriteUInt32(UtxPackageFlags(options));
    file.WriteInt32(names_.Count());
    // The three table offsets are unknown here. Each gets a four-byte zero whose position is
    // remembered and patched at the end, which moves nothing that follows.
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

    // The bodies follow one another; each mip end offset moves from the
    // body's old place (0 before the first layout) to its new one.
    std::int64_t offset = static_cast<std::int64_t>(file.Position());
    for (TObjetoExportado& object : exports_) {
        const auto start = static_cast<std::int32_t>(offset);
        for (const std::size_t at : object.MipOffsetPositions) {
            // An end offset of 100 within a body first placed at 500 becomes 100 - 0 + 500 = 600.
            // If a later layout starts the body at 520, it becomes 600 - 500 + 520 = 620.
            // SerialOffset must therefore keep its old value until this loop is done.
            object.Data.PatchInt32(at, object.Data.ReadInt32At(at) - object.SerialOffset + start);
        }
        object.SerialOffset = start;
        offset += object.SerialSize;
    }

    // This stream starts at position 0 but belongs after the last body, so its positions need the
    // end of the bodies added to become file offsets.
    TUtxStream& tables = ends.Back;
    const auto importOffset = static_cast<std::int32_t>(offset);
    for (const TObjetoImportado& row : imports_) {
        WriteCompactIndex(tables, row.ClassPackage);
        WriteCompactIndex(tables, row.ClassName);
        tables.WriteInt32(row.PackageRef);
        WriteCompactIndex(tables, row.ObjectName);
    }

    const auto exportOffset = static_cast<std::int32_t>(offset + tables.Position());
    // SerialOffset is written as a compact index whose length depends on its value, so the export
    // rows can only be written once the loop over the bodies has set it.
    for (const TObjetoExportado& row : exports_) {
        WriteCompactIndex(tables, row.ClassRef);
        WriteCompactIndex(tables, row.SuperRef);
        tables.WriteInt32(row.PackageRef);
        WriteCompactIndex(tables, row.ObjectName);
        tables.WriteUInt32(row.ObjectFlags);
        WriteCompactIndex(tables, row.SerialSize);
        WriteCompactIndex(tables, row.SerialOffset);
    }

    file.PatchInt32(nameOffsetAt, nameOffset);
    file.PatchInt32(exportOffsetAt, exportOffset);
    file.PatchInt32(importOffsetAt, importOffset);
    return ends;
}

// Joins the pieces in the order LayOut assumed: front, bodies in export order, tables. Each
// object's pieces must add up to its SerialSize, or every later offset in the file is wrong.
std::vector<std::uint8_t> TUtxWriter::BuildFile(const TUtxPackageOptions& options) {
    const TFileEnds ends = LayOut(options);
    std::size_t size = ends.Front.Position() + ends.Back.Position();
    for (const TObjetoExportado& object : exports_) {
        size += static_cast<std::size_t>(object.SerialSize);
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    auto append = [&bytes](std::span<const std::uint8_t> part) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    };
    append(ends.Front.Bytes());
    for (const TObjetoExportado& object : exports_) {
        object.ForEachPiece(append);
    }
    append(ends.Back.Bytes());
    return bytes;
}

// Gives the same bytes as BuildFile but passes the pieces on one by one, without a second copy of
// the bodies in memory. LayOut throws for an oversized package before the first Write.
void TUtxWriter::WriteTo(AtomicFileWriter& out, const TUtxPackageOptions& options) {
    const TFileEnds ends = LayOut(options);
    out.Write(ends.Front.Bytes());
    for (const TObjetoExportado& object : exports_) {
        object.ForEachPiece([&out](std::span<const std::uint8_t> piece) { out.Write(piece); });
    }
    out.Write(ends.Back.Bytes());
}

} // namespace pellisca
