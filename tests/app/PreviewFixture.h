#pragma once

#include <filesystem>

namespace pellisca::test {

// The mesh SoldierSkins.Soldier that the test soldier model names, as
// <folder>/SoldierSkins.u: a body box (material 0, section 1) under a head
// box (material 1, section 2), two frames in which the head nods, and the
// sequence "Breath1" over both.
std::filesystem::path WriteSoldierMesh(const std::filesystem::path& folder);

} // namespace pellisca::test
