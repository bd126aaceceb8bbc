#pragma once

// The compile's walk of the project tree: every package object and every
// definition line built in memory, nothing written yet.

#include "platform/Prompt.h"
#include "project/CompileHighResolution.h"
#include "project/Project.h"
#include "writers/UtxRandom.h"
#include "writers/UtxWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pellisca {

struct TCompiledPackage {
    std::string PackageName;
    std::vector<std::uint8_t> PackageBytes; // the .utx file
    std::string DefinitionText;             // the .int file
    THighResolutionSummary HighResolution;  // the DXT1 copies written
};

// The same walk with the package still in its writer, every export laid out
// by TUtxWriter::WriteTo (or BuildFile) with Options.
struct TCompiledObjects {
    std::string PackageName;
    std::unique_ptr<TUtxWriter> Writer;
    TUtxPackageOptions Options;
    std::string DefinitionText; // the .int file
    THighResolutionSummary HighResolution;
};

// The project file's name without folder and extension.
std::string CompilePackageName(const std::filesystem::path& projectFile);

// The package name of every texture node, in tree order.
struct TNamedTexture {
    const ProjectNode* Node = nullptr;
    std::string Name;
};
std::vector<TNamedTexture> NameTextures(const Project& project);

// Throws PelliscaError naming both textures when two textures would get the
// same package name (letter case ignored, as the game ignores it): the game
// would find only one of them.
void CheckTextureNames(const Project& project);

// Throws PelliscaError naming the file of every texture marked Missing
// (MissingTextureLines) and saying how to mend it.
void CheckNoMissingTextures(const Project& project);

// The whole walk: a group per skin, a palette export at the first texture of
// each palette, a texture export with its mipmaps per texture, and the
// definition lines. Uses the processed copies and palettes of the last
// palette generation; throws PelliscaError when a texture has none, and for
// a missing image file (CheckNoMissingTextures) or clashing texture names
// before any image work. Wrong sizes in sections that
// cannot be resampled are reported through the prompt and compiled as they are.
// The image work (fitting, mipmaps) runs on threads threads in all, every core
// for 0; the bytes are the same for any count. The prompt is used from the
// calling thread only.
TCompiledPackage BuildCompiledPackage(const Project& project, Prompt& prompt,
                                      TUtxRandomSource random = TUtxRandomSource::System(),
                                      int threads = 0);
// BuildCompiledPackage without the copy of the package into one buffer.
TCompiledObjects BuildCompiledObjects(const Project& project, Prompt& prompt,
                                      TUtxRandomSource random = TUtxRandomSource::System(),
                                      int threads = 0);

} // namespace pellisca
