#pragma once

// The compile's high-resolution copies: with the project's "High-resolution
// copy" set to DXT1, every texture of a section that is not masked gets a
// DXT1 second chain made from its processed image at its own size, or from
// its HighResolutionFile (brightness and saturation applied) when it has one.

#include "imaging/HighResolutionCopy.h"
#include "project/Project.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pellisca {

// The DXT1 chain of the texture node whose P8 first mip is textureWidth x
// textureHeight: HighResolutionSize of its processed image, the section's
// mip rule. Empty when the option is off, the section is masked, the
// texture has no processed image or its size is no power of two. Encoded on threads threads; the
// bytes do not depend on the count.
std::vector<TCompressedMip> MakeHighResolutionCopy(const Project& project, const ProjectNode& node,
                                                   int textureWidth, int textureHeight,
                                                   int threads);

// What the copies of a compile were: the textures that got one, in package
// order, and the bytes they added to the package.
struct THighResolutionSummary {
    std::vector<std::string> Textures;
    std::size_t Bytes = 0;
};

// The closing message's note, empty without copies: "High-resolution copies
// (DXT1) of 3 textures: a, b, c. The package grew by 1.2 MB."
std::string HighResolutionNote(const THighResolutionSummary& summary);

} // namespace pellisca
