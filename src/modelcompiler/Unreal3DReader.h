#pragma once

// Unreal 3D model sources: a data file "<name>_d.3d" with the polygons and an
// animation file "<name>_a.3d" with the packed vertices of every frame.

#include "mesh/TObjeto3D.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pellisca {

struct Unreal3DHeader {
    int PolygonCount = 0;
    int VertexCount = 0;
    int FrameCount = 0;         // the complete frames the animation file holds
    int DeclaredFrameCount = 0; // the frames its header declares
    int FrameSize = 0;          // bytes from one frame's start to the next
};

// Checks both files against each other: the polygon list fits the data file
// and a frame holds the vertices. Real animation files exist whose last
// frame is cut short: FrameCount counts the frames that are there in whole
// (a frame needs its vertices, not its padding); a file that declares
// frames and holds none of them fails.
Unreal3DHeader ReadUnreal3DHeader(std::span<const std::uint8_t> data, const std::string& dataName,
                                  std::span<const std::uint8_t> anim, const std::string& animName);

// Empty when every declared frame is there; else the warning "<anim file>
// declares 700 frames and holds 699 complete ones: 699 frames are read."
std::string Unreal3DShortFileText(const Unreal3DHeader& header, const std::string& animName);

// "Unreal3D model", "Triangles = ...", "Frames    = ..." (the complete frames).
std::vector<std::string> Unreal3DInformation(const Unreal3DHeader& header);

// One packed animation vertex: 11 bits x, 11 bits y, 10 bits z, signed;
// the vertex is (-b, -a, c).
TObjeto3DVertex UnpackUnreal3DVertex(std::uint32_t packed);

// "SKIN<n>" with the kind suffix of a polygon type (".WEAP", ".TWOS", ...).
std::string Unreal3DMaterialName(std::uint8_t type, std::uint8_t textureNumber);

// Replaces objeto with every complete frame in order and the polygons as
// triangles with their materials; weapon polygons only add their material.
// DefaultFrame is `frame` (0-based, one of the complete frames), and one
// sequence "All" runs over the frames when there are two or more. On an
// error objeto is left as it was.
void ReadUnreal3DAnimation(std::span<const std::uint8_t> data, const std::string& dataName,
                           std::span<const std::uint8_t> anim, const std::string& animName,
                           int frame, TObjeto3D& objeto);

} // namespace pellisca
