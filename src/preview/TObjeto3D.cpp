/*
 * Empties the mesh object, ready for another model's data.
 */
#include "preview/TObjeto3D.h"

namespace pellisca {

void TObjeto3D::Clear() {
    Frames.clear();
    TexCoords.clear();
    Triangles.clear();
    MaterialNames.clear();
    Sequences.clear();
    DefaultFrame = 0;
}

} // namespace pellisca
