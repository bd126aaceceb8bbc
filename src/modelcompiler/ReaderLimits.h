#pragma once

// The limits TObjeto3D's index widths set on what a model file may hold.

#include "mesh/TObjeto3D.h"
#include "platform/ByteReader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// Triangle corners index vertices and texture coordinates with 16 bits.
constexpr std::size_t MaxIndexedEntries = 65536;
// A triangle's material number is a signed byte.
constexpr std::size_t MaxMaterials = 128;

// A float that must be a finite number (positions, texture coordinates).
float FiniteF32(ByteReader& reader, std::string_view what);

// Fails naming the file when count texture coordinates would not fit.
void CheckTexCoordRoom(std::size_t count, const std::string& fileName);
// Fails naming the file when count vertices would not fit.
void CheckVertexRoom(std::size_t count, const std::string& fileName);

// The material of triangles a model file gives none (3D Studio faces in no
// group, MilkShape 3D triangles in no group or a group without material): one
// section of their own, the first slot of the materials list.
inline constexpr const char* UngroupedMaterialName = "SKIN0";

// The position of name in materials (compared without regard to case),
// appended when new; fails naming the file past MaxMaterials entries.
int AddMaterialName(std::vector<TObjeto3DMaterialName>& materials, const std::string& name,
                    const std::string& fileName);

} // namespace pellisca
