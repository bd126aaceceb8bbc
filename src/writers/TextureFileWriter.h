#pragma once

#include "platform/Bitmap.h"
#include "platform/ImageLoader.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pellisca {

// The format a texture is written back in: that of the file's content when
// the file exists and is an image the loader knows, else the one its
// extension names (".pcx", ".tga", ".png", ".jpg"/".jpeg", ".gif"); BMP
// for anything else.
ImageFileFormat TextureFileFormat(const std::filesystem::path& file);

// The image as a file of that format, in the image's own pixel format where
// the file format has it: BMP 8 or 24 bits, PCX and TGA 8 or 24 (32 with
// alpha for TGA), PNG indexed, RGB or RGBA, JPEG colour. GIF is refused with
// PelliscaError (no writer for it).
std::vector<std::uint8_t> EncodeTextureFile(const Bitmap& image, ImageFileFormat format);

// Writes a texture's image back to its file in the file's own format,
// replacing it atomically: a failure leaves the previous file as it was.
// Throws PelliscaError naming the file.
void WriteTextureFile(const std::filesystem::path& file, const Bitmap& image);

} // namespace pellisca
