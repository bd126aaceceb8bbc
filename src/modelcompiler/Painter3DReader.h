#pragma once

// Painter3D text files ("Voodoo Ascii File"): meshes started by "TriM" lines,
// with triangle ("MshT"), vertex ("Coor") and texture-coordinate ("UVCo")
// blocks that run to a line "}".

#include "mesh/TObjeto3D.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

struct Painter3DInfo {
    int MeshCount = 0;
    int FirstMeshTriangles = 0; // "MshT" lines within mesh 0
};

// A first line other than "Voodoo Ascii File" fails with
// "<file> is not a valid Painter 3D file.".
Painter3DInfo ReadPainter3DInformation(std::string_view text, const std::string& fileName);

// "Painter3D model", "Triangles = ", "Meshes    = ".
std::vector<std::string> Painter3DInformation(const Painter3DInfo& info);

// Replaces objeto with mesh meshnum: its vertices, texture coordinates
// stored as (u, 1 - v) and triangles of material 0. Numbers use "." as the
// decimal point; bad numbers and indices outside the mesh's arrays fail
// naming the file and line.
void ReadPainter3DMesh(std::string_view text, const std::string& fileName, int meshnum,
                       TObjeto3D& objeto);

// Materials "SKIN0" to "SKIN3" by the quadrant of each triangle's first
// corner, then every texture coordinate moved into its quadrant's own square.
void RecreatePainter3DMaterials(TObjeto3D& objeto);

} // namespace pellisca
