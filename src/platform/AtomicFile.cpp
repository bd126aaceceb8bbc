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
// is linked, nothing is left. -1 where the file system does not offer it.
int OpenUnnamed(const std::filesystem::path& folder, mode_t mode) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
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

// Writes, keeps the replaced file's permissions and flushes to the disk;
// 0 or the errno of the failure. The descriptor stays open.
int FillAndSync(int fd, std::span<const std::uint8_t> bytes, const struct stat* existing) {
    WriteKillPoint();
    int error = WriteAll(fd, bytes.data(), bytes.size());
    if (error == 0 && existing != nullptr) {
        ::fchmod(fd, existing->st_mode & 07777);
    }
    WriteKillPoint();
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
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

// The unnamed way: returns false (nothing written) when the file system
// cannot make or link unnamed files, so the caller takes the named way.
bool WriteUnnamed(const std::filesystem::path& folder, const std::filesystem::path& target,
                  const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                  mode_t mode, const struct stat* existing) {
    int fd = OpenUnnamed(folder, mode);
    if (fd < 0) {
        return false;
    }
    int error = FillAndSync(fd, bytes, existing);
    if (error != 0) {
        ::close(fd);
        Fail("write", file, Reason(error));
    }
    // A new file gets its name in one step; an existing one is replaced by
    // a rename from a temporary name.
    int linked = existing == nullptr ? LinkUnnamed(fd, target) : EEXIST;
    if (linked == 0) {
        WriteKillPoint();
    } else if (linked == EEXIST) {
        std::filesystem::path temp;
        for (int attempt = 0; attempt < 100 && linked == EEXIST; ++attempt) {
            temp = folder / TemporaryFileName(target.filename().string());
            linked = LinkUnnamed(fd, temp);
        }
        if (linked == 0) {
            WriteKillPoint();
            linked = RenameOver(temp, target);
            if (linked != 0) {
                ::close(fd);
                Fail("write", file, Reason(linked));
            }
        }
    }
    ::close(fd);
    if (linked != 0) {
        // No /proc or no link support: the named way writes it again.
        return false;
    }
    return true;
}

} // namespace

void WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    std::filesystem::path target = file;
    // A link is followed so that the file it names gets the new contents.
    if (std::filesystem::is_symlink(file, ec)) {
        auto resolved = std::filesystem::weakly_canonical(file, ec);
        if (!ec) {
            target = resolved;
        }
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (target.filename().empty()) {
        Fail("write", file, "no file name");
    }

    mode_t mode = 0666;
    struct stat existing {};
    bool hadFile = ::stat(target.c_str(), &existing) == 0;
    if (hadFile && S_ISDIR(existing.st_mode)) {
        Fail("write", file, "it is a folder");
    }

    RemoveStaleTemporaryFiles(folder);
    const struct stat* replaced = hadFile ? &existing : nullptr;
    if (!WriteUnnamed(folder, target, file, bytes, mode, replaced)) {
        std::filesystem::path temp;
        int fd = OpenNamed(folder, target, file, mode, temp);
        int error = FillAndSync(fd, bytes, replaced);
        if (::close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(temp.c_str());
            Fail("write", file, Reason(error));
        }
        error = RenameOver(temp, target);
        if (error != 0) {
            Fail("write", file, Reason(error));
        }
    }
    // Make the rename itself durable; a failure here loses nothing.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    WriteKillPoint();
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
