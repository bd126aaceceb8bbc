/*
 * Finds the data of an installed program, names the user's home folder and fills it on the first
 * start. The CustomModels folder serves as the mark of a finished fill: FillHomeFolder returns at
 * once when it exists and otherwise creates it as its last step. Until then it is collected in a
 * stage folder named after the process id, which lets a later start recognise and remove abandoned
 * stages.
 */
#include "platform/UserHome.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/ProcessIds.h"

#include <cerrno>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif
#include <string>
#include <system_error>

namespace pellisca {

namespace fs = std::filesystem;

namespace {

constexpr const char* Models = "CustomModels";
constexpr std::string_view StagePrefix = ".CustomModels.fill-";

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

[[noreturn]] void FailFill(const fs::path& home, const std::string& reason) {
    throw PelliscaError("Cannot prepare the home folder " + home.string() + ": " + reason);
}

// A folder that already exists is no error, so callers need not test first. home is passed only
// for the message.
void MakeFolder(const fs::path& home, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        FailFill(home, "cannot make " + folder.string() + ": " + ec.message());
    }
}

// Copies the files below from into to, keeping every file to already has.
void CopyMissing(const fs::path& home, const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::recursive_directory_iterator it(from, ec);
    if (ec) {
        FailFill(home, "cannot read " + from.string() + ": " + ec.message());
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            FailFill(home, "cannot read " + from.string() + ": " + ec.message());
        }
        // The path below from is rebuilt below to: with from "/d/Maps", the file "/d/Maps/a/b.txt"
        // lands in to/"a/b.txt".
        const fs::path target = to / fs::relative(it->path(), from);
        std::error_code kind;
        if (it->is_directory(kind)) {
            // Directories are made as they are met, so empty ones are copied too.
            MakeFolder(home, target);
        } else if (it->is_regular_file(kind) && !fs::exists(target, kind)) {
            MakeFolder(home, target.parent_path());
            WriteFileAtomic(target, ReadFileBytes(it->path()));
        }
    }
}

// Removes the CustomModels stages of starts that were killed.
void RemoveStaleStages(const fs::path& home) {
    std::error_code ec;
    fs::directory_iterator it(home, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(StagePrefix)) {
            continue;
        }
        // For ".CustomModels.fill-1234" this reads 1234. atol gives 0 when no number follows the
        // prefix, and the test below then leaves the entry alone.
        const long pid = std::atol(name.c_str() + StagePrefix.size());
        if (pid > 0 && ProcessIsGone(pid)) {
            std::error_code removeError;
            fs::remove_all(it->path(), removeError);
        }
    }
}

} // namespace

std::optional<InstalledData> FindInstalledData(const fs::path& executableFolder) {
    if (IsFolder(executableFolder / Models)) {
        return std::nullopt;
    }
    // "/usr/bin" gives the prefix "/usr" and the data folder "/usr/share/pellisca". The path must
    // come without a trailing separator, since parent_path would then only strip that.
    const fs::path prefix = executableFolder.parent_path();
    // IsHomeData stays empty here, which FillHomeFolder takes as "copy all entries". The manual
    // folder is not checked; a missing one is skipped when filling.
    InstalledData data{prefix / "share" / "pellisca", prefix / "share" / "doc" / "pellisca", {}};
    if (!IsFolder(data.Data / Models)) {
        return std::nullopt;
    }
    return data;
}

fs::path UserHomeFolder(const char* xdgDataHome, const char* home) {
    // Relative values are to be ignored by the XDG base directory rules.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        // lexically_normal resolves "." and ".." in the text alone, without looking at the disk.
        return (fs::path(xdgDataHome) / "pellisca").lexically_normal();
    }
    std::string base = home != nullptr ? home : "";
#ifndef _WIN32
    // Only an unset or empty HOME falls back to the user database; a relative one goes on to the
    // exception below.
    if (base.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
            // Copied into base at once, because getpwuid returns storage that a later call may
            // overwrite.
            base = entry->pw_dir;
        }
    }
#endif
    if (base.empty() || !fs::path(base).is_absolute()) {
        throw PelliscaError("Cannot find a home folder: neither XDG_DATA_HOME nor HOME names "
                            "an absolute folder; give one with --home or PELLISCA_HOME");
    }
    return (fs::path(base) / ".local" / "share" / "pellisca").lexically_normal();
}

void FillHomeFolder(const fs::path& home, const InstalledData& data) {
    if (IsFolder(home / Models)) {
        return;
    }
    // Needed before the sweep and the copies, as home itself may not exist on a first start.
    MakeFolder(home, home);
    RemoveStaleStages(home);
    std::error_code ec;
    for (fs::directory_iterator it(data.Data, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path name = it->path().filename();
        // CustomModels is left for the end: copied here, it would mark the home as filled while
        // other files were still missing.
        if (name == Models || (data.IsHomeData && !data.IsHomeData(*it))) {
            continue;
        }
        std::error_code kind;
        if (it->is_directory(kind)) {
            CopyMissing(home, it->path(), home / name);
        } else if (!fs::exists(home / name, kind)) {
            WriteFileAtomic(home / name, ReadFileBytes(it->path()));
        }
    }
    // A failed increment turns the iterator into the end iterator, so the loop looks finished; ec
    // tells the two cases apart.
    if (ec) {
        FailFill(home, "cannot read " + data.Data.string() + ": " + ec.message());
    }
    if (IsFolder(data.Manual)) {
        CopyMissing(home, data.Manual, home / "docs");
    }

    // The stage lies inside home so that the rename stays within one directory and does not have
    // to move data between file systems.
    const fs::path stage = home / (std::string(StagePrefix) + std::to_string(CurrentProcessId()));
    // Process ids are reused, so an earlier process with this id may have left a stage; its files
    // would be kept by CopyMissing. The result in ec is not examined.
    fs::remove_all(stage, ec);
    MakeFolder(home, stage);
    CopyMissing(home, data.Data / Models, stage);
    // From here on later starts take the early return, so anything new a home should start with
    // has to be copied above this line.
    fs::rename(stage, home / Models, ec);
    if (ec) {
        std::error_code removeError;
        // The stage is of no more use whether the fill failed or another process won, so it goes
        // before the outcome is decided.
        fs::remove_all(stage, removeError);
        // Another start of the program may have filled it first.
        if (!IsFolder(home / Models)) {
            FailFill(home, "cannot make " + (home / Models).string() + ": " + ec.message());
        }
    }
}

} // namespace pellisca
