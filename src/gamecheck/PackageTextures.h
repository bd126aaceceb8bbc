#pragma once

// The textures a skin package holds, for the game check: names, sizes and
// formats, read with the package library.

#include "gamecheck/GameCheck.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

struct PackageTexture {
    std::string Name; // the object name, any group
    int Width = 0;    // of the first mip; 0 when it could not be read
    int Height = 0;
    std::string Format; // "P8", "DXT1"...; empty when not read
    // The high-resolution copy (bHasComp): its format and first level's size.
    std::string CompFormat = {}; // empty without a copy
    int CompWidth = 0;
    int CompHeight = 0;
};

struct PackageTextures {
    std::string PackageName; // the file's name without its extension
    // False when no package was read and the .int's own names stand in for it.
    bool Read = true;
    std::vector<PackageTexture> Textures;
    // The texture of that object name (any letter case), or null.
    const PackageTexture* Find(std::string_view name) const;
};

// Every Texture export of the package. Adds a warning for a size that is not
// a power of two, a note for a format other than P8 and a warning for a
// texture that cannot be read, and one note saying which clients draw the
// high-resolution copies when textures have them. Throws PelliscaError when
// the file is not a package.
PackageTextures ReadPackageTextures(const std::filesystem::path& file,
                                    std::vector<GameCheckMessage>& messages);

} // namespace pellisca
