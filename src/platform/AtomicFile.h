#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace pellisca {

// Writes to a temporary file in the target's folder and renames it over the
// target only when complete: a failure leaves the previous file as it was.
// Throws PelliscaError naming the file on failure.
void WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
void WriteFileAtomic(const std::filesystem::path& file, std::string_view text);

// The same, written piece by piece:
//
//   AtomicFileWriter out(path);
//   out.Write(header);
//   out.Write(body);
//   out.Commit();
//
// Until Commit the target is untouched; a writer destroyed without Commit
// leaves nothing behind. Sync may be called early (from another thread than
// a second writer's) so that Commit only puts the file in place. Every
// member throws PelliscaError naming the file on failure.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& file);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);
    // The contents and permissions flushed to the disk; nothing in place yet.
    void Sync();
    // Sync when not done, then the file in its place and the folder synced.
    void Commit();

private:
    void Discard();
    [[noreturn]] void FailAndDiscard(int error);
    void CopyToNamed();
    void StartWriteBack();

    std::filesystem::path file_;   // as given, for messages
    std::filesystem::path target_; // a link resolved
    std::filesystem::path folder_;
    std::filesystem::path temp_; // the named temporary file, if any
    struct stat existing_ {};
    bool hadFile_ = false;
    int fd_ = -1;
    // Bytes written, and how many of them were handed to the disk early.
    std::uint64_t written_ = 0;
    std::uint64_t startedOut_ = 0;
    bool unnamed_ = false;
    // Windows: small writes gathered into larger ones until Sync.
    std::vector<std::uint8_t> pending_;
    bool synced_ = false;
    bool committed_ = false;
};

// Whole file into memory; throws PelliscaError naming the file. Refuses files
// larger than maxBytes.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file,
                                        std::uintmax_t maxBytes = 1u << 30);

} // namespace pellisca
