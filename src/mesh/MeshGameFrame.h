#pragma once

// How the game stands a mesh in its world. Unreal's coordinates are
// left-handed: x forward, y to the right, z up. A mesh's own coordinates
// become the game's through its RotOrigin, and its stored units through its
// Scale. The preview's scene is right-handed, so a mesh drawn as stored shows
// its mirror image; reflecting it across its own left-right axis shows it as
// the game does and keeps its up and forward.

#include "mesh/TObjeto3D.h"

#include <array>

namespace pellisca {

class TUTObjectClassMesh;
struct TUTRotator;

using TAxis3 = std::array<float, 3>;

struct TMeshGameFrame {
    // The game's forward (x), right (y) and up (z) directions in the mesh's
    // own coordinates, unit length and square to each other.
    TAxis3 Forward{1.0f, 0.0f, 0.0f};
    TAxis3 Right{0.0f, 1.0f, 0.0f};
    TAxis3 Up{0.0f, 0.0f, 1.0f};
    // Game units per unit of the converted vertices, along the mesh's x, y, z.
    TAxis3 Units{1.0f, 1.0f, 1.0f};
};

// A rotator in the game's units (65536 a full turn): yaw turns forward toward
// right, pitch forward toward up, roll right toward down.
TMeshGameFrame GameFrameOfRotator(const TUTRotator& rotation);
// The mesh's RotOrigin, and its Scale over the units its vertices are stored
// in (packed: eighths in x and y, quarters in z; wide: 1/256).
TMeshGameFrame GameFrameOf(const TUTObjectClassMesh& mesh);

// How the conversion mirrors a mesh.
enum class TMeshMirror {
    GameView, // across the mesh's left-right axis: as the game shows it
    AsStored, // not at all: the mirror image of the game's view
    NegatedX, // x negated: the old "Mirror X", the author's own correction
};

// The mirror of a model: without MirrorX the game's view; with it, the
// mirror image, or for models written before the game's view was the
// default (gameHanded false) the old negation of x their author chose.
TMeshMirror MirrorOfModel(bool mirrorX, bool gameHanded);

// The vertex mirrored as the mode says.
TObjeto3DVertex MirrorVertex(const TObjeto3DVertex& v, TMeshMirror mirror, const TAxis3& right);

} // namespace pellisca
