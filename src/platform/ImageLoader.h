#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pellisca {

// Reads an image file by its content (not its extension): BMP, PCX and TGA by
// our own codecs, PNG through libpng, JPEG through libjpeg and GIF through giflib. Paletted files
// keep their palette (8 bits per pixel); others give 24 bits (32 when the file
// has alpha). Throws PelliscaError with the loader's message on failure.
Bitmap LoadImageFile(const std::filesystem::path& file);
Bitmap DecodeImage(std::span<const std::uint8_t> bytes, const std::string& nameForMessages);

enum class ImageFileFormat { Bmp, Pcx, Tga, Png, Jpeg, Gif, Unknown };
// TGA has no signature: it is taken when the name ends in ".tga" or the header
// is plausible. Other formats go by their signature only.
ImageFileFormat DetectImageFormat(std::span<const std::uint8_t> bytes, const std::string& fileName);

// The file filter of every format the loader knows, for the picture dialog.
std::string ImageFileFilter();

} // namespace pellisca
