#pragma once

#include "platform/Bitmap.h"

#include <filesystem>

namespace pellisca {

// True for a ".bmp" file, false for ".png"; throws PelliscaError for any
// other extension.
bool IsBmpImageFile(const std::filesystem::path& file);

// Writes an image to a ".bmp" file (8 bits with its palette for an 8-bit
// image, 24 bits otherwise) or a ".png" file, chosen by the extension, and
// replaces the file atomically.
void WriteImageFile(const Bitmap& image, const std::filesystem::path& file);

} // namespace pellisca
