/*
 * Collects model files from a folder in an order that does not depend on how the file system lists
 * them. FindModelFiles starts Search at depth 0; Search takes the sorted entries of one folder
 * from ListFolder, appends the files to the caller's list and calls itself for subfolders. File
 * system errors are not reported: a folder that cannot be opened adds nothing.
 */
#include "models/ModelFiles.h"

#include "platform/Paths.h"
#include "platform/Strings.h"

#include <algorithm>
#include <system_error>

namespace pellisca {

namespace {

// A call at depth 64 still lists its own files but no longer descends.
constexpr int MaxDepth = 64;

struct FolderEntry {
    std::string SortKey;
    std::string Name;
    std::filesystem::path Path;
    bool IsFolder = false;
};

std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        // Describes the link itself, so a link to a folder is not marked as a folder and Search
        // does not enter it.
        auto status = it->symlink_status(statusError);
        if (statusError) {
            continue;
        }
        FolderEntry entry;
        entry.Name = it->path().filename().string();
        entry.SortKey = ToLower(entry.Name);
        entry.Path = it->path();
        entry.IsFolder = std::filesystem::is_directory(status);
        if (entry.IsFolder || IsModelFileName(entry.Path)) {
            entries.push_back(std::move(entry));
        }
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        // Names that differ only in case share a SortKey. The exact name breaks the tie, putting
        // "A.plke" before "a.plke".
        return a.SortKey != b.SortKey ? a.SortKey < b.SortKey : a.Name < b.Name;
    });
    return entries;
}

void Search(const std::filesystem::path& folder, bool recursive, int depth,
            std::vector<std::filesystem::path>& list) {
    for (const auto& entry : ListFolder(folder)) {
        if (entry.IsFolder) {
            if (recursive && depth < MaxDepth) {
                Search(entry.Path, recursive, depth + 1, list);
            }
            continue;
        }
        std::error_code ec;
        // Unlike the status in ListFolder, this test follows links: a link to a model file is
        // accepted, a link to a folder named "x.plke" is dropped.
        if (std::filesystem::is_regular_file(entry.Path, ec)) {
            list.push_back(entry.Path);
        }
    }
}

} // namespace

bool IsModelFileName(const std::filesystem::path& file) {
    auto extension = LowerExtension(file.string());
    return extension == ".plke" || extension == ".plkez";
}

bool IsPackedModelFileName(const std::filesystem::path& file) {
    return LowerExtension(file.string()) == ".plkez";
}

void FindModelFiles(const std::filesystem::path& folder, bool recursive,
                    std::vector<std::filesystem::path>& list) {
    Search(folder, recursive, 0, list);
}

} // namespace pellisca
