#include "platform/Paths.h"

#include <string>
#include <system_error>
#include <windows.h>

// Windows: the file system ignores letter case, so an exact match says
// nothing of the names on the disk. Each name is asked of its folder alone
// (FindFirstFileExW without wildcards), which gives it back as it is on the
// disk without listing the folder.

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

} // namespace

std::optional<fs::path> FindExistingPath(const fs::path& path) {
    if (path.empty()) {
        return std::nullopt;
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
    return current;
}

} // namespace pellisca
