/*
 * Lays out a UMOD archive in memory: entry data first, then the directory, then a fixed trailer.
 * The sizes are added up beforehand, so an archive that cannot fit is refused before anything is
 * built. Offsets are noted while the data is appended, because the directory that lists them comes
 * afterwards.
 */
#include "writers/UmodArchive.h"

#include "packagelib/CompactIndex.h"
#include "platform/Error.h"
#include "writers/Crc32.h"

namespace pellisca {

namespace {

// Least significant byte first: 0x9FE3C5A3 becomes A3 C5 E3 9F.
void AppendUInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

[[noreturn]] void TooLarge() {
    throw PelliscaError("Cannot create the UMOD file: the archive would be larger than 2 GiB, "
                        "which the UMOD format cannot hold");
}

} // namespace

std::vector<std::uint8_t> BuildUmodArchive(const std::vector<TUmodEntry>& entries) {
    std::uint64_t dataSize = 0;
    // An upper bound: a compact index takes at most 5 bytes, so both the count and each name
    // length are reckoned at 5. The 64-bit sums keep the check below from wrapping.
    std::uint64_t directorySize = 5;
    for (const auto& entry : entries) {
        if (entry.ArchivePath.empty() || entry.ArchivePath.find('\0') != std::string::npos) {
            throw PelliscaError("Cannot create the UMOD file: invalid archive path '" +
                                entry.ArchivePath + "'");
        }
        dataSize += entry.Bytes.size();
        directorySize += 5 + entry.ArchivePath.size() + 1 + 12;
    }
    const std::uint64_t total = dataSize + directorySize + UmodTrailerSize;
    if (total > UmodMaxBytes || entries.size() > 0xFFFFu) {
        TooLarge();
    }

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(total));
    std::vector<std::uint32_t> offsets;
    for (const auto& entry : entries) {
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), entry.Bytes.begin(), entry.Bytes.end());
    }

    // Entries of 10 and 4 bytes get offsets 0 and 10, and the directory starts at 14.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    AppendCompactIndex(out, static_cast<std::int32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        AppendCompactIndex(out, static_cast<std::int32_t>(entry.ArchivePath.size() + 1));
        out.insert(out.end(), entry.ArchivePath.begin(), entry.ArchivePath.end());
        out.push_back(0);
        AppendUInt32(out, offsets[i]);
        AppendUInt32(out, static_cast<std::uint32_t>(entry.Bytes.size()));
        AppendUInt32(out, entry.Flags);
    }

    // Must run before the trailer is appended, since the checksum covers data and directory only;
    // the file size, in contrast, includes the trailer.
    const std::uint32_t crc = CrcUpdate(out, 0);
    const auto fileSize = static_cast<std::uint32_t>(out.size() + UmodTrailerSize);
    AppendUInt32(out, UmodMagic);
    AppendUInt32(out, directoryOffset);
    AppendUInt32(out, fileSize);
    AppendUInt32(out, UmodVersion);
    AppendUInt32(out, crc);
    return out;
}

} // namespace pellisca
