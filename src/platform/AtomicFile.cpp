#include "platform/AtomicFile.h"

#include "platform/Error.h"
#include "platform/TemporaryFiles.h"
#include "platform/WriteKillPoint.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pellisca {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

[[noreturn]] void Fail(const std::string& verb, const std::filesystem::path& file,
                       const std::string& reason) {
    throw PelliscaError("Cannot " + verb + " " + file.string() + ": " + reason);
}

// Writes all bytes in buffers of at most 64 KiB; returns 0 or the errno of
// the failure.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Buffer = 64 * 1024;
    while (size > 0) {
        ssize_t written = ::write(fd, data, std::min(size, Buffer));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        WriteKillPoint();
    }
    return 0;
}

// A file without a name in folder (O_TMPFILE): if the process dies before it
// is linked, nothing is left. Opened for reading too, so that it can be
// copied when it cannot be linked. -1 where the file system does not offer it.
int OpenUnnamed(const std::filesystem::path& folder, mode_t mode) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
#else
    (void)folder;
    (void)mode;
    return -1;
#endif
}

// Gives the unnamed file fd the name path; 0 or the errno of the failure.
int LinkUnnamed(int fd, const std::filesystem::path& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

// A new named temporary file in folder for target, its path in temp;
// throws when none can be made.
int OpenNamed(const std::filesystem::path& folder, const std::filesystem::path& target,
              const std::filesystem::path& file, mode_t mode, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / TemporaryFileName(target.filename().string());
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            Fail("write", file, Reason(errno));
        }
    }
    Fail("write", file, "no unique temporary name");
}

// Keeps the replaced file's permissions and flushes to the disk; 0 or the
// errno of the failure.
int KeepModeAndSync(int fd, const struct stat* existing) {
    if (existing != nullptr) {
        ::fchmod(fd, existing->st_mode & 07777);
    }
    WriteKillPoint();
    int error = ::fsync(fd) == 0 ? 0 : errno;
    WriteKillPoint();
    return error;
}

// Renames temp over target; 0 or the errno of the failure, temp removed then.
int RenameOver(const std::filesystem::path& temp, const std::filesystem::path& target) {
    WriteKillPoint();
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return error;
    }
    WriteKillPoint();
    return 0;
}

// Copies all of from (read from its start) to the end of to; 0 or the errno.
int CopyAll(int from, int to) {
    std::uint8_t chunk[65536];
    off_t at = 0;
    for (;;) {
        ssize_t got = ::pread(from, chunk, sizeof chunk, at);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        if (int error = WriteAll(to, chunk, static_cast<std::size_t>(got))) {
            return error;
        }
        at += got;
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    target_ = file;
    // A link is followed so that the file it names gets the new contents.
    if (std::filesystem::is_symlink(file, ec)) {
        auto resolved = std::filesystem::weakly_canonical(file, ec);
        if (!ec) {
            target_ = resolved;
        }
    }
    folder_ = target_.parent_path();
    if (folder_.empty()) {
        folder_ = ".";
    }
    if (target_.filename().empty()) {
        Fail("write", file, "no file name");
    }
    hadFile_ = ::stat(target_.c_str(), &existing_) == 0;
    if (hadFile_ && S_ISDIR(existing_.st_mode)) {
        Fail("write", file, "it is a folder");
    }
    RemoveStaleTemporaryFiles(folder_);
    fd_ = OpenUnnamed(folder_, 0666);
    unnamed_ = fd_ >= 0;
    if (!unnamed_) {
        fd_ = OpenNamed(folder_, target_, file_, 0666, temp_);
    }
    WriteKillPoint();
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) {
        Discard();
    }
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

void AtomicFileWriter::FailAndDiscard(int error) {
    Discard();
    committed_ = true; // nothing left to discard
    Fail("write", file_, Reason(error));
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || synced_) {
        Fail("write", file_, "the file is already complete");
    }
    if (int error = WriteAll(fd_, bytes.data(), bytes.size())) {
        FailAndDiscard(error);
    }
    written_ += bytes.size();
    StartWriteBack();
}

// A large file starts on its way to the disk while the rest is written, so
// that the closing fsync has less to wait for.
void AtomicFileWriter::StartWriteBack() {
    constexpr std::uint64_t Step = 8u << 20;
    if (written_ - startedOut_ < Step) {
        return;
    }
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd_, static_cast<off_t>(startedOut_),
                      static_cast<off_t>(written_ - startedOut_), SYNC_FILE_RANGE_WRITE);
#endif
    startedOut_ = written_;
}

void AtomicFileWriter::Write(std::string_view text) {
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size()));
}

void AtomicFileWriter::Sync() {
    if (synced_) {
        return;
    }
    if (fd_ < 0) {
        Fail("write", file_, "the file was not written");
    }
    WriteKillPoint();
    if (int error = KeepModeAndSync(fd_, hadFile_ ? &existing_ : nullptr)) {
        FailAndDiscard(error);
    }
    synced_ = true;
}

// The unnamed file written again under a temporary name, where it cannot be
// linked (no /proc, or no link support).
void AtomicFileWriter::CopyToNamed() {
    int named = OpenNamed(folder_, target_, file_, 0666, temp_);
    int error = CopyAll(fd_, named);
    if (error == 0) {
        error = KeepModeAndSync(named, hadFile_ ? &existing_ : nullptr);
    }
    if (::close(named) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        FailAndDiscard(error);
    }
    ::close(fd_);
    fd_ = -1;
    unnamed_ = false;
}

void AtomicFileWriter::Commit() {
    Sync();
    if (unnamed_) {
        // A new file gets its name in one step; an existing one is replaced
        // by a rename from a temporary name.
        int linked = hadFile_ ? EEXIST : LinkUnnamed(fd_, target_);
        if (linked == 0) {
            WriteKillPoint();
        } else if (linked == EEXIST) {
            std::filesystem::path temp;
            for (int attempt = 0; attempt < 100 && linked == EEXIST; ++attempt) {
                temp = folder_ / TemporaryFileName(target_.filename().string());
                linked = LinkUnnamed(fd_, temp);
            }
            if (linked == 0) {
                WriteKillPoint();
                temp_ = temp;
            }
        }
        if (linked != 0) {
            CopyToNamed();
        }
    }
    if (fd_ >= 0) {
        int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0 && !unnamed_) {
            FailAndDiscard(errno);
        }
    }
    if (!temp_.empty()) {
        int error = RenameOver(temp_, target_);
        temp_.clear();
        if (error != 0) {
            committed_ = true;
            Fail("write", file_, Reason(error));
        }
    }
    committed_ = true;
    // Make the rename itself durable; a failure here loses nothing.
    int dirFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    WriteKillPoint();
}

void WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    AtomicFileWriter out(file);
    out.Write(bytes);
    out.Commit();
}

void WriteFileAtomic(const std::filesystem::path& file, std::string_view text) {
    WriteFileAtomic(file, std::span<const std::uint8_t>(
                              reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file,
                                        std::uintmax_t maxBytes) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("read", file, Reason(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        Fail("read", file, Reason(error));
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        Fail("read", file, "it is a folder");
    }
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        Fail("read", file, "the file is larger than " + std::to_string(maxBytes) + " bytes");
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            ::close(fd);
            Fail("read", file, Reason(error));
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            Fail("read", file, "the file is larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

} // namespace pellisca
