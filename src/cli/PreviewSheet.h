#pragma once

#include "platform/Bitmap.h"

#include <string>
#include <vector>

namespace pellisca::cli {

struct SheetTile {
    Bitmap Image; // 24 bits per pixel, all tiles of one size
    std::string Caption;
};

// One picture of the tiles in a grid of rows, each tile captioned below, a
// title line above: what a skin author posts with a release.
Bitmap ComposeSheet(const std::string& title, const std::vector<std::vector<SheetTile>>& rows);

} // namespace pellisca::cli
