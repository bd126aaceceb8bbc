#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

struct ZipEntry {
    std::string Name; // no folder part
    std::vector<std::uint8_t> Data;
    int Level = 9; // deflate level, 1 (fastest) to 9 (smallest); 0 stores the data as it is
};

struct ZipWriteOptions {
    unsigned Threads = 0;                // compressing at once; 0: one per processor
    std::optional<std::time_t> Modified; // the entries' time; now when absent
};

// ZIP archives with deflate. Entries are read into memory only; nothing is
// ever extracted to disk, so entry names with folders or ".." are harmless.
// Every failure throws PelliscaError with a clear message.
class ZipArchive {
public:
    // Names of the entries in archive order. Throws when the file is not a ZIP.
    static std::vector<std::string> List(const std::filesystem::path& archive);
    // The entry whose name matches exactly (then without letter case);
    // nullopt when the archive has no such entry. Throws on a broken archive,
    // or on an entry larger than maxBytes.
    static std::optional<std::vector<std::uint8_t>> ReadEntry(const std::filesystem::path& archive,
                                                              const std::string& name,
                                                              std::uint64_t maxBytes = 256u << 20);
    // A new archive holding the entries at their levels, written atomically.
    // Entry names are reduced to their file name part. The entries are
    // compressed on several threads; the bytes are the same for any count.
    static void Write(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries,
                      const ZipWriteOptions& options = {});
    // Replaces (or adds) one entry, keeping the others; written atomically.
    static void ReplaceEntry(const std::filesystem::path& archive, const ZipEntry& entry);
};

} // namespace pellisca
