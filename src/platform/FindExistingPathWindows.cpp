#include "platform/Paths.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <windows.h>

// Windows: the file system ignores letter case, so an exact match says
// nothing of the names on the disk. The file is opened once and asked for its
// path (GetFinalPathNameByHandleW), which holds them; when that path is not
// the one asked but for case (a link, a share, a substituted drive), each
// name is asked of its folder alone (FindFirstFileExW without wildcards).

namespace pellisca {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

// The last name of path as it is on the disk, when the path exists.
std::optional<fs::path> NameOnDisk(const fs::path& path) {
    // Wildcards (the last three are DOS ones) are never in a file's name.
    if (path.filename().native().find_first_of(L"*?<>\"") != std::wstring::npos) {
        return std::nullopt;
    }
    WIN32_FIND_DATAW data;
    HANDLE found =
        ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (found == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    ::FindClose(found);
    return fs::path(data.cFileName);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The names after the root, none of them "." or ".."; nullopt when there is one.
std::optional<std::vector<std::wstring>> Names(const fs::path& path) {
    std::vector<std::wstring> names;
    for (const fs::path& part : path.relative_path()) {
        if (part.empty()) {
            continue;
        }
        if (part == "." || part == "..") {
            return std::nullopt;
        }
        names.push_back(part.native());
    }
    return names;
}

// The path with its names as the file system holds them, from one open.
std::optional<fs::path> FromFinalPath(const fs::path& path) {
    const auto asked = Names(path);
    if (!asked || asked->empty()) {
        return std::nullopt;
    }
    HANDLE file = ::CreateFileW(
        path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD size = ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size >= final.size()) {
        final.resize(size);
        size = ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    ::CloseHandle(file);
    if (size == 0 || size >= final.size()) {
        return std::nullopt;
    }
    final.resize(size);
    // "\\?\C:\..." for a drive; a share ("\\?\UNC\...") is walked instead.
    constexpr std::wstring_view Prefix = L"\\\\?\\";
    if (!final.starts_with(Prefix) || final.size() < Prefix.size() + 3 ||
        final[Prefix.size() + 1] != L':') {
        return std::nullopt;
    }
    const fs::path onDisk(final.substr(Prefix.size()));
    const auto held = Names(onDisk);
    if (!held || held->size() < asked->size()) {
        return std::nullopt;
    }
    const std::size_t skip = held->size() - asked->size();
    if ((path.has_root_directory() && skip != 0) ||
        (path.has_root_name() &&
         !SameName(path.root_name().native(), onDisk.root_name().native()))) {
        return std::nullopt;
    }
    fs::path result = path.root_path();
    for (std::size_t i = 0; i < asked->size(); ++i) {
        if (!SameName((*asked)[i], (*held)[skip + i])) {
            return std::nullopt;
        }
        result /= (*held)[skip + i];
    }
    return result;
}

} // namespace

std::optional<fs::path> FindExistingPath(const fs::path& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    if (auto found = FromFinalPath(path)) {
        if (path.filename().empty()) {
            *found /= ""; // the trailing separator kept
        }
        // The root's separator comes back as it was written ("C:/").
        found->make_preferred();
        return found;
    }
    fs::path current;
    for (const fs::path& part : path) {
        if (part.empty()) {
            continue;
        }
        if (part == part.root_path() || part == part.root_name() || part == "." || part == "..") {
            current /= part;
            continue;
        }
        fs::path exact = current / part;
        if (auto name = NameOnDisk(exact)) {
            current /= *name;
        } else if (Exists(exact)) {
            // A share's root, which is no folder's entry.
            current = exact;
        } else {
            return std::nullopt;
        }
    }
    if (path.filename().empty() && !current.filename().empty()) {
        current /= ""; // the trailing separator kept
    }
    current.make_preferred();
    return current;
}

} // namespace pellisca
