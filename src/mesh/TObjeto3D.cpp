/*
 * Empties a model, or reduces it to one still frame with its triangles and materials kept.
 */
#include "mesh/TObjeto3D.h"

#include <algorithm>

namespace pellisca {

void TObjeto3D::Clear() {
    Frames.clear();
    TexCoords.clear();
    Triangles.clear();
    MaterialNames.clear();
    Sequences.clear();
    DefaultFrame = 0;
}

void KeepDefaultFrameOnly(TObjeto3D& objeto) {
    if (objeto.Frames.empty()) {
        return;
    }
    // A DefaultFrame of 9 among 4 frames picks frame 3; a negative one picks frame 0.
    const std::size_t frame = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(objeto.DefaultFrame, 0)), objeto.Frames.size() - 1);
    TObjeto3DFrame still = std::move(objeto.Frames[frame]);
    objeto.Frames.clear();
    objeto.Frames.push_back(std::move(still));
    objeto.Sequences.clear();
    objeto.DefaultFrame = 0;
}

} // namespace pellisca
