#include "platform/Paths.h"
#include "platform/Strings.h"

#include <system_error>

// A file system that minds letter case: the exact name first, else the
// folder's entries compared without case.

namespace pellisca {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

// The entry of folder whose name matches without regard to case; the
// smallest name when several do, so the answer does not depend on listing order.
std::optional<fs::path> FindEntry(const fs::path& folder, const fs::path& name) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) {
        return std::nullopt;
    }
    std::string wanted = name.string();
    std::optional<std::string> best;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        std::string found = it->path().filename().string();
        if (SameText(found, wanted) && (!best || found < *best)) {
            best = found;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return folder / *best;
}

} // namespace

std::optional<fs::path> FindExistingPath(const fs::path& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    if (Exists(path)) {
        return path;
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
        if (Exists(exact)) {
            current = exact;
            continue;
        }
        auto found = FindEntry(current, part);
        if (!found) {
            return std::nullopt;
        }
        current = *found;
    }
    return current;
}

} // namespace pellisca
