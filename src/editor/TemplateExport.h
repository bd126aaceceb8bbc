#pragma once

#include "models/TModelo.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {

// "<prefix><section number>Wire.bmp", the name of a section's wire template.
std::string TemplateFileName(const std::string& prefix, int sectionNumber);

// Writes the wire template of every section that has one (a talk-texture
// section has none) into the folder as a BMP file, in the model's section
// order, replacing files of the same name (each atomically). Returns the
// files written. Throws PelliscaError at the first file that cannot be
// written; the files before it stay written.
std::vector<std::filesystem::path> ExportTemplateTextures(const TModelo& model,
                                                          const std::filesystem::path& folder);

} // namespace pellisca
