#pragma once

// 3D Studio (.3ds) files: a bounded reader of the chunk tree that keeps each
// mesh object's vertices and faces in the file's order.

#include "mesh/TObjeto3D.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pellisca {

struct ThreeDSFaceGroup {
    std::string Material;
    std::vector<std::uint16_t> Faces; // indices into the mesh's faces
};

struct ThreeDSMesh {
    std::string Name; // the object's name
    std::vector<TObjeto3DVertex> Vertices;
    std::vector<TObjeto3DTexCoord> TexCoords; // as stored, v upward
    std::vector<std::array<std::uint16_t, 3>> Faces;
    std::vector<ThreeDSFaceGroup> Groups;
};

struct ThreeDSFile {
    std::uint32_t Release = 0; // the version chunk; 0 when absent
    std::vector<ThreeDSMesh> Meshes;
};

// Reads the mesh objects. A chunk that overruns its parent, a count that
// claims more than its chunk holds, or an index outside its array is a
// PelliscaError naming the file.
ThreeDSFile ReadThreeDS(std::span<const std::uint8_t> bytes, const std::string& fileName);

// "3DStudio model", "Triangles = " (object 0), "Meshes    = ".
std::vector<std::string> ThreeDSInformation(const ThreeDSFile& file);

// Replaces objeto with mesh object meshnum: vertices and one texture
// coordinate per vertex in order, one triangle per face (corners reversed for
// releases 1 and 2), materials from the face groups in order. Faces in no
// group take the material "SKIN0" (added after the groups' names).
void ThreeDSMeshToObjeto(const ThreeDSFile& file, int meshnum, const std::string& fileName,
                         TObjeto3D& objeto);

} // namespace pellisca
