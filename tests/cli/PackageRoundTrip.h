#pragma once

// A compiled skin package opened as a project and compiled again: what the
// two packages hold and what the game makes of them, compared.

#include "platform/Bitmap.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace pellisca::test {

// Mip 0 of every P8 texture of a package, by its name in lower case.
std::map<std::string, Bitmap> P8TexturesOf(const std::filesystem::path& package);

// Expects every texture of original that a name of again stands for (the
// same name in any letter case, or a one-skin portrait "<skin>-Face" that
// the compile names "<skin>Face") to have the same colour at every pixel.
// Returns how many were compared.
int ExpectSamePixels(const std::map<std::string, Bitmap>& original,
                     const std::map<std::string, Bitmap>& again);

// Expects the game check of again (its JSON) to list the same skins with
// the same faces and the same loads as the one of original, with the
// package's name of again in place of the original's, names in any letter
// case. A load found in either package must find a texture with the same
// pixels in the other (its name may differ only where ExpectSamePixels
// allows).
void ExpectSameGame(const nlohmann::json& original, const std::string& originalPackage,
                    const std::map<std::string, Bitmap>& originalTextures,
                    const nlohmann::json& again, const std::string& againPackage,
                    const std::map<std::string, Bitmap>& againTextures);

} // namespace pellisca::test
