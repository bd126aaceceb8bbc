#pragma once

// What every reader promises about the TObjeto3D it fills: one frame, and
// every triangle's indices inside the vertex, texture-coordinate and
// material arrays (material -1 allowed). A broken promise traps.

#include "mesh/TObjeto3D.h"

#include <cmath>

namespace pellisca::fuzz {

inline void CheckObjeto(const TObjeto3D& objeto) {
    if (objeto.Frames.size() != 1) {
        __builtin_trap();
    }
    const std::size_t vertices = objeto.Frames[0].size();
    for (const TObjeto3DTriangle& t : objeto.Triangles) {
        for (int k = 0; k < 3; ++k) {
            if (t.Vertex[k] >= vertices || t.TexCoord[k] >= objeto.TexCoords.size()) {
                __builtin_trap();
            }
        }
        if (t.Material < -1 || (t.Material >= 0 && static_cast<std::size_t>(t.Material) >=
                                                       objeto.MaterialNames.size())) {
            __builtin_trap();
        }
    }
    for (const TObjeto3DVertex& v : objeto.Frames[0]) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            __builtin_trap();
        }
    }
    for (const TObjeto3DTexCoord& c : objeto.TexCoords) {
        if (!std::isfinite(c.u) || !std::isfinite(c.v)) {
            __builtin_trap();
        }
    }
}

} // namespace pellisca::fuzz
