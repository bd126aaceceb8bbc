#pragma once

#include <filesystem>

namespace pellisca {

// Where the game keeps the installed files of one compile.
struct TInstallTargets {
    std::filesystem::path PackageFile;    // <game>/Textures/<name>.utx
    std::filesystem::path DefinitionFile; // <game>/System/<name>.int
};

// The targets in the game folder: its Textures and System folders and the
// files in them matched without regard to letter case, so an installed
// "textures/myskins.utx" is replaced rather than joined by a second file.
// Throws PelliscaError when the game folder or one of the two folders is missing.
TInstallTargets FindInstallTargets(const std::filesystem::path& gameDir,
                                   const std::filesystem::path& packageFile,
                                   const std::filesystem::path& definitionFile);

// Copies the package file into the game's Textures folder and the definition
// file into its System folder, each replacing an existing file atomically.
// Both folders are found before anything is copied. Throws PelliscaError
// naming the file that could not be copied.
TInstallTargets InstallCompiledFiles(const std::filesystem::path& gameDir,
                                     const std::filesystem::path& packageFile,
                                     const std::filesystem::path& definitionFile);

} // namespace pellisca
