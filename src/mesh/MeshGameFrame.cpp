/*
 * Works out how a mesh's own axes and units relate to the game's, and mirrors vertices
 * accordingly. GameFrameOfRotator turns a rotator into three direction vectors, and GameFrameOf
 * adds the units per axis from the mesh's storage format and Scale. MirrorOfModel picks a mirror
 * mode from the model's flags, and MirrorVertex applies it, using the frame's Right vector for the
 * game view.
 */
#include "mesh/MeshGameFrame.h"

#include "packagelib/TUTObjectClassMesh.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"

#include <cmath>
#include <numbers>

namespace pellisca {

namespace {

// 65536 units a full turn; quarter turns are exact.
void SinCos(std::int32_t units, float& s, float& c) {
    // The mask wraps angles into one turn, negative ones too: -16384 becomes 0xC000, three
    // quarters. The exact cases keep axes free of the tiny residue that sin and cos leave at
    // quarter turns.
    switch (units & 0xFFFF) {
    case 0:
        s = 0.0f, c = 1.0f;
        return;
    case 0x4000:
        s = 1.0f, c = 0.0f;
        return;
    case 0x8000:
        s = 0.0f, c = -1.0f;
        return;
    case 0xC000:
        s = -1.0f, c = 0.0f;
        return;
    default: {
        const double a = static_cast<double>(units & 0xFFFF) * 2.0 * std::numbers::pi / 65536.0;
        s = static_cast<float>(std::sin(a));
        c = static_cast<float>(std::cos(a));
    }
    }
}

// The rotation about one axis, right-handed in the numbers: (a, b) turned
// by the angle.
void Turn(TAxis3& v, int a, int b, float s, float c) {
    // Both components are read first, since the second result still needs the old value of the
    // first.
    const float va = v[static_cast<std::size_t>(a)];
    const float vb = v[static_cast<std::size_t>(b)];
    v[static_cast<std::size_t>(a)] = c * va - s * vb;
    v[static_cast<std::size_t>(b)] = s * va + c * vb;
}

float Dot(const TAxis3& a, const TAxis3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float PositiveOr1(float value) {
    // A negative scale counts by its size; zero, infinity and NaN fall back to 1, so Units stay
    // positive.
    const float magnitude = std::abs(value);
    return std::isfinite(magnitude) && magnitude > 0.0f ? magnitude : 1.0f;
}

} // namespace

TMeshGameFrame GameFrameOfRotator(const TUTRotator& rotation) {
    float sy = 0, cy = 1, sp = 0, cp = 1, sr = 0, cr = 1;
    SinCos(rotation.Yaw, sy, cy);
    SinCos(rotation.Pitch, sp, cp);
    SinCos(rotation.Roll, sr, cr);
    // game = Yaw * Pitch * Roll * mesh: roll about x (right toward down),
    // pitch about y (forward toward up), yaw about z (forward toward right).
    auto toGame = [&](TAxis3 v) {
        // The negated sine makes a positive roll take right toward down: a quarter turn sends (0,
        // 1, 0) to (0, 0, -1).
        Turn(v, 1, 2, -sr, cr);
        Turn(v, 0, 2, sp, cp);
        Turn(v, 0, 1, sy, cy);
        return v;
    };
    // The rows of that rotation are the game's axes in mesh coordinates.
    const TAxis3 ex = toGame({1, 0, 0});
    const TAxis3 ey = toGame({0, 1, 0});
    const TAxis3 ez = toGame({0, 0, 1});
    TMeshGameFrame frame;
    // A rotation's inverse is its transpose, so picking one component from each image gives a game
    // axis in mesh coordinates. With yaw 0x4000, ex is (0, 1, 0) and ey is (-1, 0, 0), so Right
    // becomes (1, 0, 0).
    frame.Forward = {ex[0], ey[0], ez[0]};
    frame.Right = {ex[1], ey[1], ez[1]};
    frame.Up = {ex[2], ey[2], ez[2]};
    return frame;
}

TMeshGameFrame GameFrameOf(const TUTObjectClassMesh& mesh) {
    TMeshGameFrame frame = GameFrameOfRotator(mesh.RotOrigin);
    const bool skeletal = dynamic_cast<const TUTObjectClassSkeletalMesh*>(&mesh) != nullptr;
    TAxis3 stored{8.0f, 8.0f, 4.0f};
    if (skeletal) {
        stored = {1.0f, 1.0f, 1.0f};
    } else if (mesh.WideVertices) {
        stored = {256.0f, 256.0f, 256.0f};
    }
    const TAxis3 scale{PositiveOr1(mesh.Scale.X), PositiveOr1(mesh.Scale.Y),
                       PositiveOr1(mesh.Scale.Z)};
    for (std::size_t k = 0; k < 3; ++k) {
        // A packed mesh with Scale 0.5 on x gets 8 * 0.5 = 4 game units per converted unit there.
        frame.Units[k] = stored[k] * scale[k];
    }
    return frame;
}

TMeshMirror MirrorOfModel(bool mirrorX, bool gameHanded) {
    if (!mirrorX) {
        return TMeshMirror::GameView;
    }
    return gameHanded ? TMeshMirror::AsStored : TMeshMirror::NegatedX;
}

TObjeto3DVertex MirrorVertex(const TObjeto3DVertex& v, TMeshMirror mirror, const TAxis3& right) {
    switch (mirror) {
    case TMeshMirror::GameView: {
        const TAxis3 p{v.x, v.y, v.z};
        // Takes away twice the part of the vertex along right, which must have unit length. For
        // right (0, 1, 0), vertex (1, 2, 3) gives d = 4 and becomes (1, -2, 3).
        const float d = 2.0f * Dot(p, right);
        return {v.x - d * right[0], v.y - d * right[1], v.z - d * right[2]};
    }
    case TMeshMirror::NegatedX:
        return {-v.x, v.y, v.z};
    case TMeshMirror::AsStored:
        break;
    }
    return v;
}

} // namespace pellisca
