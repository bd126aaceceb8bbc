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

} // namespace pellisca::cli
