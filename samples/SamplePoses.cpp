/*
 * Builds the frames of three animations and turns a pose into one motion for each bone. Breath,
 * Run and Wave start from the same stance and set joint angles from the frame number alone, so a
 * frame can be computed without the ones before it. SampleSequences calls them through a table of
 * plans and stores the poses in frame order. BoneMotions then walks the joint table from the root
 * outwards, combining each bone's own turn with its parent's finished motion.
 */
#include "SamplePoses.h"

#include <algorithm>
#include <cmath>

namespace pellisca::sample {

namespace {

struct TJoint {
    Bone Parent; // BoneCount for the root
    // In the coordinates of the standing model, not relative to the parent: an elbow lies at z 48
    // - 30 = 18.
    Vec3 Pivot;
};

// Indexed by Bone, so the rows must keep the enum's order, and a parent must stand before its
// children.
constexpr TJoint kJoints[BoneCount] = {
    {BoneCount, {0, 0, 4}},
    {Pelvis, {0, 0, 14}},
    {Chest, {0, 0, 58}},
    {Chest, {0, kShoulderY, kShoulderZ}},
    {UpperArmRight, {0, kShoulderY, kShoulderZ - kElbowDrop}},
    {Chest, {0, -kShoulderY, kShoulderZ}},
    {UpperArmLeft, {0, -kShoulderY, kShoulderZ - kElbowDrop}},
    {Pelvis, {0, kHipY, kHipZ}},
    {ThighRight, {0, kHipY, kHipZ - kKneeDrop}},
    {Pelvis, {0, -kHipY, kHipZ}},
    {ThighLeft, {0, -kHipY, kHipZ - kKneeDrop}},
};

constexpr double kTau = 2.0 * std::numbers::pi;

// Arms a little away from the body, elbows a little bent.
TPose Stance() {
    TPose pose;
    pose.Angles[UpperArmRight].X = 10;
    pose.Angles[UpperArmLeft].X = -10;
    pose.Angles[ForearmRight].Y = -12;
    pose.Angles[ForearmLeft].Y = -12;
    return pose;
}

double SmoothStep(double x) {
    // Without the clamp the cubic would leave 0 to 1 again. It starts and ends with no slope: 0.25
    // gives 0.156, 0.5 gives 0.5.
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// The chest fills and the shoulders rise a little.
TPose Breath(int frame, int frames) {
    // Runs from 0 at frame 0 to 1 at half time (frame 8 of 16) and back; frame 16 would repeat
    // frame 0, so the loop closes without a jump.
    const double b = 0.5 - 0.5 * std::cos(kTau * frame / frames);
    TPose pose = Stance();
    pose.Breath = b;
    pose.Lift.Z = 0.4 * b;
    pose.Angles[Chest].Y = -1.2 * b;
    pose.Angles[Head].Y = -1.5 * b;
    // Added to the stance rather than assigned, so that b = 0 gives exactly the stance.
    pose.Angles[UpperArmRight].X += 2.5 * b;
    pose.Angles[UpperArmLeft].X -= 2.5 * b;
    pose.Angles[ForearmRight].Y -= 3 * b;
    pose.Angles[ForearmLeft].Y -= 3 * b;
    return pose;
}

// Legs and arms swing against each other; the knee of the leg coming
// forward bends most, the body leans forward and dips as the legs spread.
TPose Run(int frame, int frames) {
    const double phase = kTau * frame / frames;
    const double swing = std::sin(phase);
    TPose pose = Stance();
    // The absolute value makes two dips in a cycle, one for each stride: of 12 frames, 3 and 9 are
    // lowest.
    pose.Lift.Z = -6 * std::abs(swing);
    pose.Angles[Pelvis] = {0, 6, -5 * swing};
    pose.Angles[Chest] = {0, 10, 8 * swing};
    pose.Angles[Head].Y = -12;
    pose.Angles[ThighRight].Y = -38 * swing;
    pose.Angles[ThighLeft].Y = 38 * swing;
    // The cosine is a quarter cycle ahead of the thigh's swing. At frame 0 the right knee is at 12
    // + 55 = 67 degrees and the left at 12; half a cycle later they trade places.
    pose.Angles[ShinRight].Y = 12 + 55 * std::max(0.0, std::cos(phase));
    pose.Angles[ShinLeft].Y = 12 + 55 * std::max(0.0, -std::cos(phase));
    pose.Angles[UpperArmRight] = {14, 32 * swing, 0};
    pose.Angles[UpperArmLeft] = {-14, -32 * swing, 0};
    pose.Angles[ForearmRight].Y = -(75 + 12 * swing);
    pose.Angles[ForearmLeft].Y = -(75 - 12 * swing);
    return pose;
}

// The +y arm rises to the side, the forearm up, waves twice and comes down.
TPose Wave(int frame, int frames) {
    // With 28 frames the ramp is 8: frames 0 to 7 rise, 8 to 19 wave, 20 to 27 come down.
    const int ramp = frames * 2 / 7;
    const double raised = frame < ramp             ? SmoothStep(double(frame) / ramp)
                          : frame >= frames - ramp ? SmoothStep(double(frames - frame) / ramp)
                                                   : 1.0;
    const bool waving = frame >= ramp && frame < frames - ramp;
    // Two full sine periods over the middle frames, starting at zero so that the forearm doesn't
    // jump when the ramp ends.
    const double wave = waving ? std::sin(2 * kTau * (frame - ramp) / (frames - 2 * ramp)) : 0.0;
    TPose pose = Stance();
    pose.Angles[Chest].X = 3 * raised;
    pose.Angles[Head] = {4 * raised, 0, 10 * raised};
    // The 10 is the stance's own angle, so the arm leaves from and returns to the stance.
    pose.Angles[UpperArmRight].X = 10 + raised * 95;
    pose.Angles[ForearmRight] = {raised * 65 + 25 * wave, -12 * (1 - raised), 0};
    return pose;
}

} // namespace

std::array<Motion, BoneCount> BoneMotions(const TPose& pose) {
    std::array<Motion, BoneCount> motions;
    for (int bone = 0; bone < BoneCount; ++bone) {
        const Vec3 a = pose.Angles[static_cast<std::size_t>(bone)];
        const Motion local = TurnAbout(kJoints[bone].Pivot, RotZ(a.Z) * RotY(a.Y) * RotX(a.X));
        // The root has no parent and starts from the pose's lift, which the other bones inherit
        // through it.
        const Bone parent = kJoints[bone].Parent;
        // Joints come after their parents in the table.
        const Motion base = parent == BoneCount ? Motion{Mat3{}, pose.Lift}
                                                : motions[static_cast<std::size_t>(parent)];
        motions[static_cast<std::size_t>(bone)] = Then(base, local);
    }
    return motions;
}

std::vector<TSampleSequence> SampleSequences() {
    struct TSequencePlan {
        const char* Name;
        const char* Group;
        float Rate;
        int Frames;
        TPose (*PoseOf)(int frame, int frames);
    };
    const TSequencePlan plans[] = {
        {"Breath1", "Waiting", 8.0f, 16, Breath},
        {"RunSm", "None", 15.0f, 12, Run},
        {"Wave", "Gesture", 14.0f, 28, Wave},
    };
    std::vector<TSampleSequence> sequences;
    for (const TSequencePlan& plan : plans) {
        TSampleSequence seq{plan.Name, plan.Group, plan.Rate, {}};
        for (int f = 0; f < plan.Frames; ++f) {
            // f stops one short of Frames, so the pose that would repeat frame 0 is not stored.
            seq.Frames.push_back(plan.PoseOf(f, plan.Frames));
        }
        sequences.push_back(std::move(seq));
    }
    return sequences;
}

} // namespace pellisca::sample
