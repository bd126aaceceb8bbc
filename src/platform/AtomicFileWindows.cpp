#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/TemporaryFiles.h"
#include "platform/WriteKillPoint.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <system_error>
#include <vector>
#include <windows.h>

// Windows: the temporary file is written through a C runtime descriptor in
// binary mode, flushed, closed, then put in place by ReplaceFileW (an
// existing file keeps its attributes and security) or MoveFileExW, written
// through.

namespace pellisca {

namespace {

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string Reason(DWORD error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return "another program holds the file open; close it there and try again";
    default:
        break;
    }
    std::string text = std::system_category().message(static_cast<int>(error));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

std::string ErrnoReason(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void Fail(const std::string& verb, const std::filesystem::path& file,
                       const std::string& reason) {
    throw PelliscaError("Cannot " + verb + " " + Utf8(file) + ": " + reason);
}

int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Buffer = 64 * 1024;
    while (size > 0) {
        const int written = ::_write(fd, data, static_cast<unsigned>(std::min(size, Buffer)));
        if (written < 0) {
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        WriteKillPoint();
    }
    return 0;
}

// The gathered bytes written out; 0 or the errno.
int WritePending(int fd, std::vector<std::uint8_t>& pending) {
    const int error = WriteAll(fd, pending.data(), pending.size());
    pending.clear();
    return error;
}

int OpenNamed(const std::filesystem::path& folder, const std::filesystem::path& target,
              const std::filesystem::path& file, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / TemporaryFileName(Utf8(target.filename()));
        const int fd =
            ::_wopen(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            Fail("write", file, ErrnoReason(errno));
        }
    }
    Fail("write", file, "no unique temporary name");
}

// Puts temp in target's place; 0 or the Windows error, temp removed then.
// The replaced file is moved aside under a temporary name of this process
// and removed once the new one is in place: without a name of ours Wine's
// ReplaceFileW leaves a file "rf*.tmp" of its own when it fails, and
// deletes the old file before the new one is in place. Its attributes are
// given to temp first, as Wine's ReplaceFileW does not keep them.
DWORD PutInPlace(const std::filesystem::path& folder, const std::filesystem::path& temp,
                 const std::filesystem::path& target, bool replacing) {
    WriteKillPoint();
    DWORD error = 0;
    bool replaced = false;
    if (replacing) {
        const DWORD attributes = ::GetFileAttributesW(target.c_str());
        constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & Kept) != 0) {
            ::SetFileAttributesW(temp.c_str(), attributes & Kept);
        }
        const std::filesystem::path old = folder / TemporaryFileName(Utf8(target.filename()));
        replaced = ::ReplaceFileW(target.c_str(), temp.c_str(), old.c_str(),
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!replaced && ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
            // Moved aside, the new one not put in: the old one goes back.
            ::MoveFileExW(old.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        }
        ::DeleteFileW(old.c_str());
    }
    if (replaced) {
        error = 0;
    } else if (::MoveFileExW(temp.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = 0;
    } else {
        error = ::GetLastError();
        // The target open in a program that does not share it for deletion.
        if (replacing && error == ERROR_ACCESS_DENIED &&
            (::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY) == 0) {
            error = ERROR_SHARING_VIOLATION;
        }
    }
    if (error != 0) {
        ::DeleteFileW(temp.c_str());
        return error;
    }
    WriteKillPoint();
    return 0;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    target_ = file;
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
    const DWORD attributes = ::GetFileAttributesW(target_.c_str());
    hadFile_ = attributes != INVALID_FILE_ATTRIBUTES;
    if (hadFile_ && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        Fail("write", file, "it is a folder");
    }
    RemoveStaleTemporaryFiles(folder_);
    fd_ = OpenNamed(folder_, target_, file_, temp_);
    WriteKillPoint();
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) {
        Discard();
    }
}

void AtomicFileWriter::Discard() {
    pending_.clear();
    if (fd_ >= 0) {
        ::_close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::DeleteFileW(temp_.c_str());
        temp_.clear();
    }
}

void AtomicFileWriter::FailAndDiscard(int error) {
    Discard();
    committed_ = true;
    Fail("write", file_, ErrnoReason(error));
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || synced_) {
        Fail("write", file_, "the file is already complete");
    }
    // Every write of the C runtime is a system call (under Wine, several):
    // the pieces of a package, some of a few bytes, go out in larger ones.
    constexpr std::size_t Gather = 64 * 1024;
    if (pending_.size() + bytes.size() > Gather) {
        if (int error = WritePending(fd_, pending_)) {
            FailAndDiscard(error);
        }
    }
    if (bytes.size() >= Gather) {
        if (int error = WriteAll(fd_, bytes.data(), bytes.size())) {
            FailAndDiscard(error);
        }
    } else {
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    }
    written_ += bytes.size();
}

void AtomicFileWriter::StartWriteBack() {}

void AtomicFileWriter::CopyToNamed() {}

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
    if (int error = WritePending(fd_, pending_)) {
        FailAndDiscard(error);
    }
    WriteKillPoint();
    if (::_commit(fd_) != 0) {
        FailAndDiscard(errno);
    }
    WriteKillPoint();
    synced_ = true;
}

void AtomicFileWriter::Commit() {
    Sync();
    if (fd_ >= 0) {
        const int closed = ::_close(fd_);
        fd_ = -1;
        if (closed != 0) {
            FailAndDiscard(errno);
        }
    }
    const DWORD error = PutInPlace(folder_, temp_, target_, hadFile_);
    temp_.clear();
    committed_ = true;
    if (error != 0) {
        Fail("write", file_, Reason(error));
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
    HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder does not open as a file; its attributes are asked only then.
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(file.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            Fail("read", file, "it is a folder");
        }
        Fail("read", file, Reason(error));
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        Fail("read", file, Reason(error));
    }
    if (static_cast<std::uintmax_t>(size.QuadPart) > maxBytes) {
        ::CloseHandle(handle);
        Fail("read", file, "the file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    std::uint8_t chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            ::CloseHandle(handle);
            Fail("read", file, Reason(error));
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + got > maxBytes) {
            ::CloseHandle(handle);
            Fail("read", file, "the file is larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::CloseHandle(handle);
    return bytes;
}

} // namespace pellisca
