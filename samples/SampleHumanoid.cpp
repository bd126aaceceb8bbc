#include "SampleHumanoid.h"

#include "SampleLayout.h"
#include "SampleParts.h"
#include "SamplePoses.h"

#include <cmath>

namespace pellisca::sample {

namespace {

// Drawn from both sides, texel 0 of its palette see-through.
constexpr std::uint32_t kMaskedTwoSided = 0x00000102u;

// Bone blends at the joints: the weight of the second bone.
TBinding Rigid(Bone bone) {
    return {bone, bone, 0.0};
}
TBinding Blend(Bone a, Bone b, double weightOfB) {
    return {a, b, weightOfB};
}

TTube Torso() {
    TTube tube{{}, {1, 0, 0}, {0, 0, 1}, 14, kTorsoIsland, kBodyMaterial};
    struct TRow {
        double Z, Depth, Width, Forward, Square, Breath;
        TBinding Bind;
    };
    const TRow rows[] = {
        {64, 4.4, 4.4, -0.5, 2.0, 0.0, Blend(Chest, Head, 0.6)}, // neck, inside the head
        {59.5, 5.8, 6.8, -0.5, 2.0, 0.0, Blend(Chest, Head, 0.2)},
        {54, 9.5, 18.5, 0.0, 2.6, 0.3, Rigid(Chest)}, // shoulders
        {46, 11.5, 21.0, 0.5, 2.8, 0.8, Rigid(Chest)},
        {37, 12.5, 18.5, 1.5, 2.8, 1.0, Rigid(Chest)},
        {27, 11.0, 16.5, 1.0, 2.5, 0.5, Rigid(Chest)},
        {17, 9.5, 13.5, 0.0, 2.2, 0.0, Blend(Pelvis, Chest, 0.5)}, // waist
        {9, 10.0, 14.5, 0.0, 2.3, 0.0, Rigid(Pelvis)},
        {1, 10.5, 16.0, 0.0, 2.3, 0.0, Rigid(Pelvis)}, // hips
        {-5, 8.0, 10.0, 0.0, 2.0, 0.0, Rigid(Pelvis)},
    };
    for (const TRow& r : rows) {
        tube.Rings.push_back(
            {r.Z, {r.Forward, 0, r.Z}, r.Depth, r.Width, r.Bind, r.Square, r.Breath});
    }
    tube.Bottom = TPole{-7.0, {0, 0, -7.0}};
    return tube;
}

// An ellipsoid in rings of latitude; its axis is the angle from the crown.
TTube HeadPart() {
    TTube tube{{}, {1, 0, 0}, {0, 0, 1}, 14, kHeadIsland, kBodyMaterial};
    for (int k = 1; k < 8; ++k) {
        const double angle = 22.5 * k;
        const double across = std::sin(Radians(angle));
        // The jaw narrows below the mouth.
        const double jaw = angle > 110 ? 0.92 : 1.0;
        tube.Rings.push_back(
            {angle, Vec3{kHeadCentre.X, 0, kHeadCentre.Z + kHeadRadii.Z * std::cos(Radians(angle))},
             kHeadRadii.X * across, kHeadRadii.Y * across * jaw, Rigid(Head)});
    }
    tube.Top = TPole{0.0, kHeadCentre + Vec3{0, 0, kHeadRadii.Z}};
    tube.Bottom = TPole{180.0, kHeadCentre - Vec3{0, 0, kHeadRadii.Z}};
    return tube;
}

// Shoulder to fingertips, hanging straight down; the axis is the distance
// below the shoulder joint.
TTube Arm(int side) {
    const double y = side == kRight ? kShoulderY : -kShoulderY;
    const Bone upper = side == kRight ? UpperArmRight : UpperArmLeft;
    const Bone fore = side == kRight ? ForearmRight : ForearmLeft;
    TTube tube{{}, {1, 0, 0}, {0, 0, 1}, 8, kArmIslands[side], kBodyMaterial};
    struct TRow {
        double Drop, Depth, Width, Forward;
        TBinding Bind;
    };
    const TRow rows[] = {
        {-4, 5.2, 5.2, 0, Rigid(upper)},
        {0, 7.0, 7.0, 0, Rigid(upper)},
        {20, 5.4, 5.4, 0, Rigid(upper)},
        {27, 4.8, 4.8, 0, Rigid(upper)},
        {30, 4.6, 4.6, 0, Blend(upper, fore, 0.5)}, // elbow
        {33, 4.7, 4.7, 0, Rigid(fore)},
        {42, 5.2, 5.2, 0, Rigid(fore)}, // gauntlet
        {50, 4.8, 4.8, 0, Rigid(fore)},
        {56, 3.8, 3.6, 0, Rigid(fore)}, // wrist
        {60, 4.3, 2.8, 0.3, Rigid(fore)},
        {67, 3.9, 2.6, 0.3, Rigid(fore)}, // hand
        {70, 2.8, 2.2, 0.3, Rigid(fore)},
    };
    for (const TRow& r : rows) {
        tube.Rings.push_back(
            {r.Drop, {r.Forward, y, kShoulderZ - r.Drop}, r.Depth, r.Width, r.Bind});
    }
    tube.Top = TPole{-6.5, {0, y, kShoulderZ + 6.5}};
    tube.Bottom = TPole{72.5, {0.3, y, kShoulderZ - 72.5}};
    return tube;
}

// Hip to ankle, open at both ends: the top lies inside the hips, the
// bottom inside the boot's foot.
TTube Leg(int side) {
    const double y = side == kRight ? kHipY : -kHipY;
    const Bone thigh = side == kRight ? ThighRight : ThighLeft;
    const Bone shin = side == kRight ? ShinRight : ShinLeft;
    TTube tube{{}, {1, 0, 0}, {0, 0, 1}, 10, kLegIslands[side], kBodyMaterial};
    struct TRow {
        double Drop, Depth, Width, Forward;
        TBinding Bind;
    };
    const TRow rows[] = {
        {-3, 6.8, 6.0, 0, Rigid(thigh)},
        {8, 7.8, 7.4, 0.3, Rigid(thigh)},
        {22, 6.8, 6.5, 0.3, Rigid(thigh)},
        {36, 5.6, 5.4, 0.2, Rigid(thigh)},
        {42, 5.4, 5.2, 0.4, Blend(thigh, shin, 0.5)}, // knee
        {48, 5.2, 5.0, 0, Rigid(shin)},
        {54, 5.8, 5.3, -0.8, Rigid(shin)}, // calf
        {62, 5.7, 5.5, 0, Rigid(shin)},
        {72, 5.0, 4.8, 0, Rigid(shin)}, // boot
        {82, 4.6, 4.4, 0, Rigid(shin)},
    };
    for (const TRow& r : rows) {
        tube.Rings.push_back({r.Drop, {r.Forward, y, kHipZ - r.Drop}, r.Depth, r.Width, r.Bind});
    }
    return tube;
}

// The boot's foot, heel to toe along x; its front (the island's middle) is
// the top of the foot and its seam runs under the sole.
TTube Foot(int side) {
    const double y = side == kRight ? kHipY : -kHipY;
    const Bone shin = side == kRight ? ShinRight : ShinLeft;
    TTube tube{{}, {0, 0, 1}, {-1, 0, 0}, 8, kFootIslands[side], kBodyMaterial};
    struct TRow {
        double X, Height, Width, Z;
    };
    const TRow rows[] = {
        {-6, 5.5, 4.6, -82.5}, {-2, 5.5, 5.0, -82.5}, {4, 4.2, 5.0, -83.8},
        {10, 2.8, 4.6, -85.2}, {14, 2.2, 3.6, -85.8},
    };
    for (const TRow& r : rows) {
        tube.Rings.push_back({r.X, {r.X, y, r.Z}, r.Height, r.Width, Rigid(shin), 2.6});
    }
    tube.Top = TPole{-7.5, {-7.5, y, -83.0}};
    tube.Bottom = TPole{16.0, {16.0, y, -86.2}};
    return tube;
}

} // namespace

TLodMeshContent BuildSampleHumanoid() {
    TMeshAssembly assembly;
    assembly.AddTube(Torso());
    assembly.AddTube(HeadPart());
    for (const int side : {kRight, kLeft}) {
        assembly.AddTube(Arm(side));
        assembly.AddTube(Leg(side));
        assembly.AddTube(Foot(side));
    }
    assembly.AddVisor(Rigid(Head), kVisorMaterial);
    assembly.AddPortraitCard(Rigid(Chest), kPortraitMaterial);

    TLodMeshContent mesh;
    mesh.Name = std::string(kSampleMeshName);
    mesh.Materials = {
        {0, kBodyMaterial}, {kMaskedTwoSided, kVisorMaterial}, {0, kPortraitMaterial}};
    // Eighths and quarters of the packed fields to the game's units: the
    // trooper stands about 78 units tall in a level, as the game's players do.
    mesh.Scale = {0.055f, 0.055f, 0.11f};
    assembly.Finish(mesh, SampleSequences());
    return mesh;
}

} // namespace pellisca::sample
