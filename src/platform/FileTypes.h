#pragma once

#include <filesystem>
#include <string>

namespace pellisca {

// Registers .plk (project), .plke (model definition) and .plkez (packed model
// definition) for the current user to open with program, never for the whole
// machine; only when the person asks for it. Returns what was done, for the
// person. Windows only: elsewhere PelliscaError (the Linux package brings its
// MIME types itself).
std::string RegisterFileTypes(const std::filesystem::path& program);

} // namespace pellisca
