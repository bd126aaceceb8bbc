#pragma once

// Where the sample model's parts lie in their textures: one island per part,
// in texture coordinate bytes (0-255; byte U of a texture w wide is pixel
// U / 255 * w, and byte V counts rows from the top). The mesh builder maps
// its surfaces into these islands and the sample textures are painted into
// the same places.
//
// Inside an island, s runs around the part (0 and 1 at the back seam, 0.5
// at the front, 0.25 on the -y side, 0.75 on the +y side) and t from the
// island's top (t = 0) to its bottom (t = 1) along the part's axis.

#include <algorithm>

namespace pellisca::sample {

struct TSampleIsland {
    int U0, V0, U1, V1;
    // Axis values at t = 0 and t = 1: height z for the torso, degrees from
    // the crown for the head, distance from the joint for limbs, x for feet.
    double AxisStart, AxisEnd;

    double T(double axis) const { return (axis - AxisStart) / (AxisEnd - AxisStart); }
    double U(double s) const { return U0 + s * (U1 - U0); }
    double V(double t) const { return V0 + t * (V1 - V0); }
    // The island's (s, t) of a byte position; outside 0..1 when it is not in it.
    double S(double u) const { return (u - U0) / (U1 - U0); }
    double TOf(double v) const { return (v - V0) / (V1 - V0); }
    // Within `margin` bytes of the island: texels just outside it are
    // painted too, so that texels its faces only partly cover are never
    // left unpainted.
    bool Contains(double u, double v, double margin = 0) const {
        return u >= U0 - margin && u <= U1 + margin && v >= V0 - margin && v <= V1 + margin;
    }
};

// Section 1, the body texture (256 x 256).
inline constexpr TSampleIsland kTorsoIsland{2, 2, 126, 104, 64.0, -7.0};
inline constexpr TSampleIsland kHeadIsland{130, 2, 253, 78, 0.0, 180.0};
inline constexpr TSampleIsland kArmIslands[2]{{130, 82, 168, 188, -6.5, 72.5},
                                              {172, 82, 210, 188, -6.5, 72.5}};
inline constexpr TSampleIsland kLegIslands[2]{{2, 108, 60, 253, -3.0, 82.0},
                                              {64, 108, 122, 253, -3.0, 82.0}};
inline constexpr TSampleIsland kFootIslands[2]{{130, 192, 190, 221, -7.5, 16.0},
                                               {130, 224, 190, 253, -7.5, 16.0}};
// Section 2, the visor (128 x 128): s across from the -y side, t downward;
// its axis is the angle from the crown.
inline constexpr TSampleIsland kVisorIsland{16, 64, 239, 191, 68.0, 100.0};
// Section 3, the talk texture (64 x 64), on a card hidden inside the chest.
inline constexpr TSampleIsland kPortraitIsland{0, 0, 255, 255, 0.0, 1.0};

// Index 0 is the +y side ("right" in the game), 1 the -y side.
inline constexpr int kRight = 0;
inline constexpr int kLeft = 1;

// Heights the textures mark on the body (mesh units, z up).
inline constexpr double kBeltTop = 11.0;
inline constexpr double kBeltBottom = 5.0;
inline constexpr double kChestEmblem = 36.0;
// Distance below the hip where the boots begin.
inline constexpr double kBootTop = 62.0;
// Distance below the shoulder where the gloves begin.
inline constexpr double kGloveTop = 50.0;
// Degrees from the crown: the eyes (behind the visor), mouth and chin.
inline constexpr double kEyeAngle = 84.0;
inline constexpr double kMouthAngle = 118.0;

// The byte position of a texel's centre in a texture of that size.
inline double TexelByte(int pixel, int size) {
    return (pixel + 0.5) * 255.0 / size;
}
// The pixel a byte position falls in.
inline int BytePixel(double byte, int size) {
    return std::clamp(static_cast<int>(byte / 255.0 * size), 0, size - 1);
}

} // namespace pellisca::sample
