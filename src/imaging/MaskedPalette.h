#pragma once

#include "imaging/PaletteQuality.h"
#include "imaging/Rgb.h"
#include "platform/Bitmap.h"

namespace pellisca {

// For a masked paletted texture's processed copy (8 bits per pixel): returns
// the mask colour (palette entry 0), makes `mask` a two-colour image of the
// copy's size (white where the pixel's colour is exactly the mask colour,
// whatever its index; black elsewhere) and converts the copy to 24 bits.
// Throws PelliscaError when the copy is not paletted.
Rgb SplitMaskColor(Bitmap& processed, Bitmap& mask);

// A masked paletted image kept on its own palette, for a copy that no
// brightness or saturation changes: every pixel of the mask colour (palette
// entry 0's) takes index 0, as SplitMaskColor and QuantizeMasked would make
// it, and every other pixel keeps its index. Throws PelliscaError when the
// image is not paletted.
Bitmap KeepMaskedPaletted(const Bitmap& image);

// Reduces a 24-bit processed copy to 8 bits: 255 colours (octree, or refined
// for Fine) after the mask colour at entry 0, Floyd-Steinberg mapping of that
// quality, then index 0 for every pixel that is white in the mask. Throws
// PelliscaError when the mask's size differs.
void QuantizeMasked(Bitmap& processed, const Bitmap& mask, Rgb maskColour,
                    PaletteQuality quality = PaletteQuality::Classic);

// For a masked section's true-colour copy (24 bits per pixel): a two-colour
// mask of its size, white where the pixel is exactly the key colour.
Bitmap KeyColourMask(const Bitmap& image, Rgb key);
// True when some pixel of the image (read through its 24-bit form) is exactly
// the key colour.
bool HasKeyColour(const Bitmap& image, Rgb key);

// Reduces a masked section's true-colour copy to 8 bits with entry 0 kept for
// the key colour: 255 colours from the pixels that are black in the mask
// after the key colour at entry 0; the pixels white in the mask get index 0
// and add no error of their own, every other pixel the nearest of entries 1
// to 255 (Floyd-Steinberg of that quality), never 0.
// Throws PelliscaError when the mask's size differs.
void QuantizeKeyed(Bitmap& processed, const Bitmap& mask, Rgb keyColour,
                   PaletteQuality quality = PaletteQuality::Classic);

} // namespace pellisca
