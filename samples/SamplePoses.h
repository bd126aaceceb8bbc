#pragma once

// The sample model's skeleton and the poses of its animation frames. Every
// vertex follows one bone, or a blend of two at a joint; a pose turns each
// bone about its joint, relative to its parent.

#include "SampleMath.h"

#include <array>
#include <string>
#include <vector>

namespace pellisca::sample {

enum Bone {
    Pelvis,
    Chest,
    Head,
    UpperArmRight, // +y side
    ForearmRight,
    UpperArmLeft,
    ForearmLeft,
    ThighRight,
    ShinRight,
    ThighLeft,
    ShinLeft,
    BoneCount
};

// Joints of the standing model, whose arms and legs hang straight down.
inline constexpr double kShoulderY = 23.0, kShoulderZ = 48.0;
inline constexpr double kElbowDrop = 30.0; // below the shoulder
inline constexpr double kHipY = 9.5, kHipZ = 0.0;
inline constexpr double kKneeDrop = 42.0; // below the hip

struct TPose {
    // Turns of each bone about its joint: degrees about x, then y, then z.
    std::array<Vec3, BoneCount> Angles{};
    Vec3 Lift;         // moves the whole body
    double Breath = 0; // 0 (out) to 1 (in): widens the chest
};

// Each bone's motion in the pose, parents applied.
std::array<Motion, BoneCount> BoneMotions(const TPose& pose);

struct TSampleSequence {
    std::string Name;
    std::string Group;
    float Rate;
    std::vector<TPose> Frames;
};

// "Breath1" (the idle frame first), "RunSm" and "Wave", in frame order.
std::vector<TSampleSequence> SampleSequences();

} // namespace pellisca::sample
