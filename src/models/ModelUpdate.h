#pragma once

#include "models/TModelo.h"
#include "platform/IniFile.h"

#include <filesystem>

namespace pellisca {

// The update switch's work on one plain model file that gave the model:
// rewritten in the second layout when its model section is not named "Model"
// (any case; the ".plkm" beside it is removed), then packed into
// "<base>.plkez" with its wire bitmaps, the sources deleted. The model's
// Location then names the packed file, where the model now lives.
void UpdatePlainModelFile(const std::filesystem::path& plainFile, const IniFile& ini,
                          TModelo& model);

} // namespace pellisca
