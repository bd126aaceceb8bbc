#pragma once

#include "platform/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace pellisca {

class TUTObject;

struct TUTMipSize {
    int Width = 0;
    int Height = 0;
};

// What a listing shows of a read texture.
struct TUTTextureSummary {
    int FormatCode = 0;
    std::string Format; // "P8", "DXT1", ...
    std::vector<TUTMipSize> Mips;
    std::vector<TUTMipSize> CompMips;
};

// The name of a texture format value: "P8", "RGBA7", "RGB16", "DXT1", "RGB8",
// "RGBA8", "NODATA", "DXT3", "DXT5", "L8", "G16", "RRRGGGBBB"; "Unknown (n)"
// beyond the table.
std::string TextureFormatName(int format);

// The summary of a texture reader object that has been read with
// ReadObject(true); none for other objects.
std::optional<TUTTextureSummary> SummarizeTexture(const TUTObject& object);

// Mip 0 of a read texture as an image: 8 bits with its palette for P8
// (a grey ramp when the texture names no exported palette), 32 bits for the
// formats with alpha, 24 bits for the rest. Throws PelliscaError when the
// object is not a read texture, has no mips or its format is not decoded.
Bitmap DecodeFirstMip(const TUTObject& object);

// Mip 0 of a read texture's compressed chain (bHasComp: a DXT1 copy of the
// texture) as a 32-bit image; none when it has no such chain or its format is
// not decoded. Throws PelliscaError when the object is not a read texture.
std::optional<Bitmap> DecodeFirstCompMip(const TUTObject& object);

} // namespace pellisca
