#pragma once

// The bundled sample player: a visored trooper about 176 units tall in the
// mesh's own axes (x forward, y to the side, z up, feet at z = -88), built
// from lofted parts with their texture islands of SampleLayout.h and
// animated frame by frame from the poses of SamplePoses.h.
//
// Materials follow the sample model's sections: 0 the body (texture slot
// 0), 1 the masked visor (slot 1), 2 the talk texture (slot 2) on a small
// card hidden inside the chest. The talk texture is shown by the preview's
// corner sprite, never on the body, but the card keeps a material for each
// section so material m is section m + 1.

#include "packagelib/TUTGuid.h"
#include "writers/MeshPackageWriter.h"

#include <string_view>

namespace pellisca::sample {

inline constexpr std::string_view kSamplePackage = "PelliscaSample";
inline constexpr std::string_view kSampleMeshName = "Sample";
// The package's GUID, fixed so every build writes the same bytes.
inline constexpr TUTGuid kSamplePackageGuid = {0x50, 0x65, 0x6C, 0x6C, 0x69, 0x73, 0x63, 0x61,
                                               0x53, 0x61, 0x6D, 0x70, 0x6C, 0x65, 0x00, 0x01};

inline constexpr int kBodyMaterial = 0;
inline constexpr int kVisorMaterial = 1;
inline constexpr int kPortraitMaterial = 2;

// The same mesh on every call.
TLodMeshContent BuildSampleHumanoid();

} // namespace pellisca::sample
