#pragma once

// The sample project's textures, painted into the sample mesh's texture
// islands (SampleLayout.h): armour in the skin's or team's colour with the
// skin's pattern and chest emblem, a helmet with a faceplate or a face, dark
// suit, gloves and boots; the visor's glass; the talk texture's portrait.

#include "SamplePaint.h"
#include "platform/Bitmap.h"

#include <string>

namespace pellisca::sample {

// The look of one skin: its own colours and which chest pattern it wears.
struct SkinStyle {
    std::string Code;
    Colour Base;   // the default texture's armour colour
    Colour Accent; // trims, stripes and the emblem
    bool Waves;    // wave bands instead of chevrons
    Colour GlassLight, GlassDark;
};

// A face: skin tone and war paint.
struct FaceStyle {
    std::string Name; // lowercase, as in identifiers
    Colour Skin;
    Colour Paint;
    bool Stripes; // paint as cheek stripes, else lines down from the eyes
};

// The colour of texels outside every island.
inline constexpr Colour kUnusedTexel{24, 24, 28};

// Section 1, 256 x 256, 24 bits: armour of colour `armour`; the helmet's
// front is a faceplate, or the face when one is given.
Bitmap BodyTexture(const SkinStyle& style, Colour armour, const FaceStyle* face);
// Section 2, 128 x 128, 8 bits: tinted glass in the visor's outline,
// palette entry 0 (the mask) elsewhere.
Bitmap VisorTexture(const SkinStyle& style);
// Section 3, 64 x 64, 24 bits: head and shoulders, helmeted or with the face.
Bitmap PortraitTexture(const SkinStyle& style, const FaceStyle* face);

} // namespace pellisca::sample
