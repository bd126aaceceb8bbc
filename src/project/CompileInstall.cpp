/*
 * Puts a compiled package and its definition file into the game folder. FindInstallTargets settles
 * both destination paths first, so a wrong game folder is reported before anything is written;
 * InstallCompiledFiles then copies the package and after it the definition file. The copies are
 * separate steps: when the second one fails, the first file stays installed.
 */
#include "project/CompileInstall.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/GameFolder.h"
#include "platform/Paths.h"

#include <exception>
#include <system_error>

namespace pellisca {

namespace {

// The error_code overload turns a failed query into "not a directory", so it ends in the same
// PelliscaError as a missing folder rather than in a filesystem_error.
std::filesystem::path GameSubfolder(const std::filesystem::path& gameDir, const char* name) {
    const auto found = FindExistingPath(gameDir / name);
    std::error_code ec;
    if (!found || !std::filesystem::is_directory(*found, ec)) {
        throw PelliscaError("The game folder " + gameDir.string() + " has no " + name +
                            " folder.\n" + GameFolderHint);
    }
    return *found;
}

// The file in folder named like source, an existing one in any letter case.
std::filesystem::path TargetIn(const std::filesystem::path& folder,
                               const std::filesystem::path& source) {
    const std::filesystem::path plain = folder / source.filename();
    // The spelling found on the disk wins: with myskins.utx present, a source called MySkins.utx
    // gets the target myskins.utx.
    const auto existing = FindExistingPath(plain);
    return existing ? *existing : plain;
}

// The source is read whole before the target is touched, so an unreadable source leaves the
// installed file alone. The rethrown error carries both paths, which tells the caller which of the
// two copies failed.
void CopyInto(const std::filesystem::path& source, const std::filesystem::path& target) {
    try {
        WriteFileAtomic(target, ReadFileBytes(source));
    } catch (const std::exception& e) {
        throw PelliscaError("Could not copy " + source.string() + " to " + target.string() + ": " +
                            e.what());
    }
}

} // namespace

TInstallTargets FindInstallTargets(const std::filesystem::path& gameDir,
                                   const std::filesystem::path& packageFile,
                                   const std::filesystem::path& definitionFile) {
    std::error_code ec;
    if (gameDir.empty() || !std::filesystem::is_directory(gameDir, ec)) {
        throw PelliscaError("The game folder does not exist: " + gameDir.string() + "\n" +
                            GameFolderHint);
    }
    return {TargetIn(GameSubfolder(gameDir, "Textures"), packageFile),
            TargetIn(GameSubfolder(gameDir, "System"), definitionFile)};
}

TInstallTargets InstallCompiledFiles(const std::filesystem::path& gameDir,
                                     const std::filesystem::path& packageFile,
                                     const std::filesystem::path& definitionFile) {
    const TInstallTargets targets = FindInstallTargets(gameDir, packageFile, definitionFile);
    CopyInto(packageFile, targets.PackageFile);
    CopyInto(definitionFile, targets.DefinitionFile);
    return targets;
}

} // namespace pellisca
