#pragma once

#include <filesystem>
#include <iosfwd>

namespace pellisca {
class TUTPackage;
}

namespace pellisca::cli {

// package FILE --export-all FOLDER: mip 0 of every texture of the package as
// an image file named as the texture (an 8-bit BMP with its palette for P8,
// PNG otherwise), in a subfolder per group, and a texture's DXT1 copy as
// "<name>_dxt1.png" beside it. The folder is made when missing; files are
// replaced atomically. Renamed files and textures that could not be decoded
// are reported; a summary line counts the images. 0 when every texture was
// written, 1 otherwise; throws PelliscaError when the folder cannot be
// written.
int ExportAllTextures(TUTPackage& package, const std::filesystem::path& folder, std::ostream& out,
                      std::ostream& err);

} // namespace pellisca::cli
