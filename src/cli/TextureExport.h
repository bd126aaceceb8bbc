#pragma once

#include <filesystem>

namespace pellisca {
class TUTObject;
}

namespace pellisca::cli {

// Writes mip 0 of a read texture to a ".bmp" (8 bits with its palette for
// palettized textures, 24 bits otherwise) or ".png" file, atomically.
// Throws PelliscaError for other extensions or objects that are no texture.
void ExportTextureMip(const TUTObject& texture, const std::filesystem::path& file);

// Writes mip 0 of the texture's compressed chain (its DXT1 copy) the same
// way, 24 bits. Throws PelliscaError naming the texture when it has none.
void ExportCompressedMip(const TUTObject& texture, const std::filesystem::path& file);

} // namespace pellisca::cli
