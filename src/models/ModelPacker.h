#pragma once

#include "models/TModelo.h"

#include <filesystem>

namespace pellisca {

// Packs a plain model file into "<path without extension>.plkez" (level 9,
// no folders): the file as "<base>.plke" and, for every part, its wire bitmap
// "<base>Wire<n>.bmp" when that file lies beside it, and the mesh file a
// 3DFile ending in ".plkm" names when it lies beside it. The packed files are
// deleted once the archive is complete. Returns the archive's path; throws
// PelliscaError when the archive cannot be written (the sources then stay).
std::filesystem::path PackModelFile(const std::filesystem::path& plainFile, const TModelo& model);

} // namespace pellisca
