#pragma once

#include "platform/Bitmap.h"
#include "project/Project.h"

#include <iosfwd>
#include <optional>
#include <vector>

namespace pellisca::cli {

// The generated palettes in list order; a texture's palette number is the
// position of its Palette in it. Nothing when no palettes were generated.
using PaletteList = std::optional<std::vector<const Palette*>>;

// The palettes the textures hold, each once, in the order the textures
// first use them in tree order: the order in which a compile writes them.
std::vector<const Palette*> PalettesInUse(const Project& project);

// File, Model, General (the stored keys and values), RootCaption, Skins in
// tree order (Caption, Code, Description, Sections with Number, Name and
// Textures) and PaletteCount. Each texture: Caption, Identifier,
// Description, Filename, Missing (its file was not there), PackageName,
// Width, Height, BitsPerPixel, Palette.
// Written as JSON, indented by two spaces, with a line end.
void PrintProjectJson(std::ostream& out, const Project& project, const PaletteList& palettes);
// The same as an indented tree.
void PrintProject(std::ostream& out, const Project& project, const PaletteList& palettes);

} // namespace pellisca::cli
