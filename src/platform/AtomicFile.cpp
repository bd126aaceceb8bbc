#include "platform/AtomicFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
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

std::string RandomSuffix() {
    static thread_local std::mt19937_64 engine{std::random_device{}() ^
                                               static_cast<std::uint64_t>(getpid())};
    static const char digits[] = "0123456789abcdef";
    std::uint64_t bits = engine();
    std::string out;
    for (int i = 0; i < 12; ++i) {
        out += digits[bits & 0xF];
        bits >>= 4;
    }
    return out;
}

// Writes all bytes; returns 0 or the errno of the failure.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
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

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / ("." + target.filename().string() + ".tmp-" + RandomSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            Fail("write", file, Reason(errno));
        }
    }
    if (fd < 0) {
        Fail("write", file, "no unique temporary name");
    }

    int error = WriteAll(fd, bytes.data(), bytes.size());
    if (error == 0 && hadFile) {
        // Keep the permissions of the file being replaced.
        ::fchmod(fd, existing.st_mode & 07777);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        Fail("write", file, Reason(error));
    }
    // Make the rename itself durable; a failure here loses nothing.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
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
