/*
 * Draws a title and a grid of captioned tiles into one new 24-bit bitmap. ComposeSheet takes the
 * cell size from the first tile, works out the sheet's size and checks it before allocating. It
 * then fills the background, which has to come first because tiles and text are drawn over it.
 */
#include "cli/PreviewSheet.h"

#include "cli/SheetFont.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstring>

namespace pellisca::cli {

namespace {

constexpr int Gap = 8;
constexpr int CaptionHeight = 22;
constexpr int TitleHeight = 34;
constexpr std::uint8_t Background[3] = {48, 48, 52};
constexpr TextColour TitleColour{240, 240, 240};
constexpr TextColour CaptionColour{225, 225, 225};

void Fill(Bitmap& sheet) {
    std::uint8_t* p = sheet.Pixels().data();
    const std::size_t count = sheet.Pixels().size() / 3;
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        std::memcpy(p, Background, 3);
    }
}

void Paste(Bitmap& sheet, const Bitmap& tile, int left, int top) {
    // The copy below moves three bytes per pixel, so a tile of another depth is converted first.
    const Bitmap rgb = tile.BitsPerPixel() == 24 ? tile : tile.To24Bit();
    // Cuts a tile at the sheet's right edge, as the loop condition does at the bottom; left and
    // top must not be negative.
    const int width = std::min(rgb.Width(), sheet.Width() - left);
    for (int y = 0; y < rgb.Height() && top + y < sheet.Height(); ++y) {
        std::memcpy(sheet.Row(top + y) + left * 3, rgb.Row(y), static_cast<std::size_t>(width) * 3);
    }
}

} // namespace

Bitmap ComposeSheet(const std::string& title, const std::vector<std::vector<SheetTile>>& rows) {
    if (rows.empty() || rows.front().empty()) {
        throw PelliscaError("The project has no skin to show");
    }
    const int tileWidth = rows.front().front().Image.Width();
    const int tileHeight = rows.front().front().Image.Height();
    std::size_t columns = 0;
    // Rows may differ in length; the longest sets the width, and shorter ones leave background at
    // their right.
    for (const auto& row : rows) {
        columns = std::max(columns, row.size());
    }
    // Three columns of 200-pixel tiles give 8 + 3 * 208 = 632. The products are computed in long
    // long so that an oversized sheet is refused by SizeFits before the casts to int.
    const long long width = Gap + static_cast<long long>(columns) * (tileWidth + Gap);
    const long long height =
        TitleHeight + static_cast<long long>(rows.size()) * (tileHeight + CaptionHeight + Gap) +
        Gap;
    if (!Bitmap::SizeFits(width, height)) {
        throw PelliscaError("The sheet would be too large; choose a smaller --size");
    }

    Bitmap sheet(static_cast<int>(width), static_cast<int>(height), 24);
    Fill(sheet);
    const int titleTop = (TitleHeight - TitleFont.Height) / 2;
    DrawText(sheet, TitleFont, title, Gap, titleTop, Gap, sheet.Width() - Gap, TitleColour);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // With 200-pixel tiles, row 1 starts at 34 + 230 = 264: tile, caption and gap make up each
        // step.
        const int top = TitleHeight + static_cast<int>(r) * (tileHeight + CaptionHeight + Gap);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const SheetTile& tile = rows[r][c];
            const int left = Gap + static_cast<int>(c) * (tileWidth + Gap);
            Paste(sheet, tile.Image, left, top);
            // Centred; a caption wider than its tile shows its start.
            const int textLeft =
                left + std::max(0, (tileWidth - TextWidth(CaptionFont, tile.Caption)) / 2);
            const int textTop = top + tileHeight + (CaptionHeight - CaptionFont.Height) / 2;
            // Passes the tile's own left and right edges as limits, so a long caption stays out of
            // its neighbour.
            DrawText(sheet, CaptionFont, tile.Caption, textLeft, textTop, left, left + tileWidth,
                     CaptionColour);
        }
    }
    return sheet;
}

} // namespace pellisca::cli
