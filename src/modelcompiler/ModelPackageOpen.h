#pragma once

// Opening the package a player model comes from, with texts that tell a
// missing file, a file that is no package at all and a damaged package apart.

#include "packagelib/TUTPackage.h"

#include <filesystem>
#include <memory>

namespace pellisca {

inline constexpr const char* kNotUnrealPackageText = "The file is not an Unreal package.";
inline constexpr const char* kDamagedPackageText = "The package is damaged or cut short.";

// Opens file; definition is the .int that names it, or empty. Fails with
// "<file name> not found (named by <definition name>)" ("<file name> not
// found" without a definition) when there is no such file; with the
// platform's read error when it cannot be read; with kNotUnrealPackageText
// when it does not start with the package signature; with
// kDamagedPackageText when it does (or holds only part of it) but its
// tables do not read. The two package texts have a second line: the file's
// path and the cause. With like, the package takes like's game variant,
// hooks and FollowImports (a dependency package).
std::unique_ptr<TUTPackage> OpenModelPackage(const std::filesystem::path& file,
                                             const std::filesystem::path& definition,
                                             const TUTPackage* like = nullptr);

} // namespace pellisca
