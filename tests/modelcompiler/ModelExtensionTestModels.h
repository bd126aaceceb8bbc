#pragma once

#include "mesh/TObjeto3D.h"

#include <string>
#include <vector>

namespace pellisca::test {

// A model with one vertex frame, the given materials (name, tag) and one
// triangle per entry of triangleMaterials, each over texture coordinates
// (0.1, 0.9), (0.5, 0.9), (0.1, 0.5).
inline TObjeto3D ModelWithMaterials(const std::vector<TObjeto3DMaterialName>& materials,
                                    const std::vector<int>& triangleMaterials) {
    TObjeto3D objeto;
    objeto.Frames.push_back({{-10, 0, 4}, {30, 20, 8}, {0, -40, 12}});
    objeto.TexCoords = {{0.1f, 0.9f}, {0.5f, 0.9f}, {0.1f, 0.5f}};
    objeto.MaterialNames = materials;
    for (int m : triangleMaterials) {
        TObjeto3DTriangle triangle;
        triangle.Vertex[0] = 0;
        triangle.Vertex[1] = 1;
        triangle.Vertex[2] = 2;
        triangle.TexCoord[0] = 0;
        triangle.TexCoord[1] = 1;
        triangle.TexCoord[2] = 2;
        // The index is narrowed to a signed byte, so -1 survives as it is and values up to 127
        // keep their meaning.
        triangle.Material = static_cast<std::int8_t>(m);
        objeto.Triangles.push_back(triangle);
    }
    return objeto;
}

// Keeps the order of MaterialNames; a material named SKIN1 with tag 4 becomes "SKIN1:4", and an
// unnamed one with tag 0 becomes ":0".
inline std::vector<std::string> MaterialTexts(const TObjeto3D& objeto) {
    std::vector<std::string> names;
    for (const auto& material : objeto.MaterialNames) {
        names.push_back(material.Name + ":" + std::to_string(material.Tag));
    }
    return names;
}

} // namespace pellisca::test
