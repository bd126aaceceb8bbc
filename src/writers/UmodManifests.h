#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// A file the setup manifest lists under [SkinGroup].
struct TUmodManifestFile {
    std::string ArchivePath; // "Textures\MySkins.utx"
    std::uint32_t Size = 0;
};

// What the two manifest texts are made of. ProductName and Version are the
// user's fields: empty ones fall back to the package name and "100".
struct TUmodManifestInput {
    std::string PackageName; // "MySkins"
    std::string ArchiveName; // "MySkins.umod"
    std::string ProductName;
    std::string URL;
    std::string Developer;
    std::string Version;
    std::string LogoPath;   // "Help\MySkins.bmp", empty without a bitmap
    std::string ReadMePath; // "Help\MySkins_readme.txt", empty without a read-me
    bool ServerSupport = true;
    std::vector<TUmodManifestFile> Files; // the archive's entries after the two manifests
};

// "System\Manifest.int": product names, web addresses, logo and read-me.
std::string BuildLocalizedManifest(const TUmodManifestInput& input);

// "System\Manifest.ini": groups of files to copy and the server-package line.
// Its own copy line states its own length, so the number is chosen to match.
std::string BuildSetupManifest(const TUmodManifestInput& input, std::size_t localizedLength);

// The length n of a text that is lengthWithoutNumber bytes plus the decimal
// digits of n itself.
std::size_t SelfCountingLength(std::size_t lengthWithoutNumber);

// Refuses values that would split a manifest line (CR or LF), naming the value.
void CheckManifestInput(const TUmodManifestInput& input);

} // namespace pellisca
