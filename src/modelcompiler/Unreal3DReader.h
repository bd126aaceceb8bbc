#pragma once

// Unreal 3D model sources: a data file "<name>_d.3d" with the polygons and an
// animation file "<name>_a.3d" with the packed vertices of every frame.

#include "preview/TObjeto3D.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pellisca {

struct Unreal3DHeader {
    int PolygonCount = 0;
    int VertexCount = 0;
    int FrameCount = 0;
    int FrameSize = 0; // bytes from one frame's start to the next
};

// Checks both files against each other: the polygon list fits the data file,
// a frame holds the vertices, and every frame lies inside the animation file.
Unreal3DHeader ReadUnreal3DHeader(std::span<const std::uint8_t> data, const std::string& dataName,
                                  std::span<const std::uint8_t> anim, const std::string& animName);

// "Unreal3D model", "Triangles = ...", "Frames    = ...".
std::vector<std::string> Unreal3DInformation(const Unreal3DHeader& header);

// One packed animation vertex: 11 bits x, 11 bits y, 10 bits z, signed;
// the vertex is (-b, -a, c).
TObjeto3DVertex UnpackUnreal3DVertex(std::uint32_t packed);

// "SKIN<n>" with the kind suffix of a polygon type (".WEAP", ".TWOS", ...).
std::string Unreal3DMaterialName(std::uint8_t type, std::uint8_t textureNumber);

// Replaces objeto with frame `frame` (0-based) as its one frame and the
// polygons as triangles with their materials; weapon polygons only add their
// material. On an error objeto is left as it was.
void ReadUnreal3DMesh(std::span<const std::uint8_t> data, const std::string& dataName,
                      std::span<const std::uint8_t> anim, const std::string& animName, int frame,
                      TObjeto3D& objeto);

} // namespace pellisca
