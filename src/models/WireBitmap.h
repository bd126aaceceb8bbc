#pragma once

#include "platform/Bitmap.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pellisca {

// "<base>Wire<n>.bmp": the wire bitmap's file name (no folder) for a model
// file whose name without extension is base.
std::string WireFileName(const std::string& base, int sectionNumber);

// The wire bitmap of section n of a plain model file, from the file beside it.
// A missing file, or one that is not a readable bitmap, gives no wire.
std::shared_ptr<const Bitmap> LoadPlainWire(const std::filesystem::path& modelFile,
                                            int sectionNumber);

// The wire bitmap of section n from a packed model. A missing entry gives no
// wire; an entry that cannot be read or decoded throws PelliscaError.
std::shared_ptr<const Bitmap> LoadPackedWire(const std::filesystem::path& archive,
                                             int sectionNumber);

} // namespace pellisca
