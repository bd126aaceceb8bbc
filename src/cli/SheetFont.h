#pragma once

#include "platform/Bitmap.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pellisca::cli {

// One glyph of a cell font: pen advance, where its pixels start from the pen,
// their width, and the index of its first pixel in the font's pixel string
// (Height rows of Width pixels each).
struct SheetGlyph {
    int Advance = 0;
    int Left = 0;
    int Width = 0;
    int Offset = 0;
};

// A small antialiased font for the preview sheet's text: code points 0-255
// (Latin-1), coverage 0-3 a pixel, packed four pixels a byte, each byte two
// hex digits, lowest pixel in the lowest bits.
struct SheetFont {
    int Height = 0;
    int Ascent = 0;
    std::array<SheetGlyph, 256> Glyphs{};
    const char* Pixels = "";
};

extern const SheetFont CaptionFont; // DejaVu Sans, 12 pixels
extern const SheetFont TitleFont;   // DejaVu Sans Bold, 17 pixels

struct TextColour {
    std::uint8_t R = 0, G = 0, B = 0;
};

// Pixels from the pen's start to its end for UTF-8 text; characters the font
// lacks are drawn as "?".
int TextWidth(const SheetFont& font, std::string_view utf8);

// Draws UTF-8 text on a 24-bit bitmap with the cell's top at `top`, blending
// by coverage, nothing outside columns [clipLeft, clipRight) or the bitmap.
void DrawText(Bitmap& target, const SheetFont& font, std::string_view utf8, int left, int top,
              int clipLeft, int clipRight, TextColour colour);

} // namespace pellisca::cli
