/*
 * Measures and draws UTF-8 text with a packed cell font. Both public functions decode the text to
 * code points and map each to a glyph, with the same fallback for missing ones, so the measured
 * width equals the distance the pen moves when drawing. Drawing then reads a two-bit coverage for
 * each glyph pixel and mixes the text colour into the bitmap by it.
 */
#include "cli/SheetFont.h"

#include <algorithm>
#include <vector>

namespace pellisca::cli {

namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence stands for
// itself (Latin-1), anything past 255 becomes "?".
std::vector<unsigned> CodePoints(std::string_view text) {
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : (lead >= 0xE0 ? 2 : (lead >= 0xC0 ? 1 : 0));
        unsigned value = extra == 3 ? lead & 7u : (extra == 2 ? lead & 15u : lead & 31u);
        // The bytes C3 A9 give extra 1 and value 3, then 3 x 64 + 41 = 233. Plain ASCII has extra
        // 0 and takes the branch for invalid sequences, which passes the byte through unchanged. A
        // sequence cut off by the end of the text is invalid as well.
        bool valid = extra > 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            value = value << 6 | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// An advance of 0 marks a character the font lacks, so a glyph meant to be drawn needs a nonzero
// advance, the space included.
const SheetGlyph& GlyphOf(const SheetFont& font, unsigned code) {
    if (code > 255 || font.Glyphs[code].Advance == 0) {
        code = '?';
    }
    return font.Glyphs[code];
}

// Takes digits and lower-case a to f only.
int HexValue(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

// With the digits "e4" (binary 11100100) pixels 0, 1, 2 and 3 read as 0, 1, 2 and 3.
int Coverage(const SheetFont& font, int pixel) {
    const char* pair = font.Pixels + (pixel / 4) * 2;
    const int byte = HexValue(pair[0]) << 4 | HexValue(pair[1]);
    return (byte >> ((pixel % 4) * 2)) & 3;
}

// Coverage 0 keeps under and 3 gives over; 1 over black with 255 gives 85.
std::uint8_t Blend(std::uint8_t under, std::uint8_t over, int coverage) {
    return static_cast<std::uint8_t>((under * (3 - coverage) + over * coverage) / 3);
}

} // namespace

int TextWidth(const SheetFont& font, std::string_view utf8) {
    int width = 0;
    for (const unsigned code : CodePoints(utf8)) {
        width += GlyphOf(font, code).Advance;
    }
    return width;
}

void DrawText(Bitmap& target, const SheetFont& font, std::string_view utf8, int left, int top,
              int clipLeft, int clipRight, TextColour colour) {
    // Clamping the clip range to the bitmap makes the column test below also guard the write into
    // the row.
    clipLeft = std::max(clipLeft, 0);
    clipRight = std::min(clipRight, target.Width());
    int pen = left;
    for (const unsigned code : CodePoints(utf8)) {
        const SheetGlyph& g = GlyphOf(font, code);
        for (int y = 0; y < font.Height; ++y) {
            const int row = top + y;
            if (row < 0 || row >= target.Height()) {
                continue;
            }
            std::uint8_t* line = target.Row(row);
            for (int x = 0; x < g.Width; ++x) {
                const int column = pen + g.Left + x;
                // Glyph rows follow each other without padding, so a row may start in the middle
                // of a byte.
                const int coverage = Coverage(font, g.Offset + y * g.Width + x);
                if (coverage == 0 || column < clipLeft || column >= clipRight) {
                    continue;
                }
                std::uint8_t* p = line + column * 3;
                p[0] = Blend(p[0], colour.R, coverage);
                p[1] = Blend(p[1], colour.G, coverage);
                p[2] = Blend(p[2], colour.B, coverage);
            }
        }
        pen += g.Advance;
    }
}

} // namespace pellisca::cli
