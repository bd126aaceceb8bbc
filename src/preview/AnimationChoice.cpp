/*
 * Applies the animation picked in the preview's list to all actors and decides whether the scene
 * clock runs. Entry 0 of the list means no animation and entry n stands for sequence n - 1, an
 * offset that runs through all the methods. The list's selection and the AnimationStopped flag are
 * the shared state: choosing sets the selection, pausing sets the flag, and stepping to a single
 * frame reads the selection and halts the clock.
 */
#include "platform/Error.h"
#include "preview/TPreview.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace pellisca {

namespace {

// Frames per second of a sequence that gives none.
constexpr int kDefaultRate = 20;

int FrameInterval(int rate) {
    // Milliseconds per frame, rounded down: 30 gives 33, and a missing rate gives 1000 / 20 = 50.
    // Rates above 1000 would round to 0 and are held at 1.
    return std::max(1, 1000 / (rate > 0 ? rate : kDefaultRate));
}

} // namespace

void TPreview::AnimationChoice(int index) {
    const int sequences = static_cast<int>(Objeto.Sequences.size());
    // index equal to sequences is valid, because it names the last sequence.
    if (index < 0 || index > sequences) {
        return;
    }
    if (index < animseq_selection.Count()) {
        animseq_selection.Selected = index;
    }
    if (index == 0) {
        Scene.Clock.Enabled = false;
        for (int k = 1; k <= TScene::ActorCount; ++k) {
            TActor& actor = Scene.Actor(k);
            actor.Mode = AnimationMode::None;
            actor.CurrentFrame = Objeto.DefaultFrame;
            actor.FrameProgress = 0.0f;
        }
        return;
    }
    const int interval = FrameInterval(Objeto.Sequences[static_cast<std::size_t>(index - 1)].Rate);
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        TActor& actor = Scene.Actor(k);
        actor.SwitchToAnimation(index - 1);
        actor.Mode = AnimationMode::Loop;
        actor.FrameInterval = interval;
    }
    // A choice made while paused sets up the actors but leaves them still until
    // SetAnimationStopped(false).
    Scene.Clock.Enabled = !AnimationStopped;
}

void TPreview::SetAnimationStopped(bool stopped) {
    AnimationStopped = stopped;
    // The clock runs only while an animation is chosen and not paused.
    Scene.Clock.Enabled = !stopped && animseq_selection.Selected > 0;
}

void TPreview::ShowFrame(int offset) {
    if (offset < 0) {
        throw PelliscaError("ShowFrame: frame offset " + std::to_string(offset) + " is below 0");
    }
    // With "None" the offset counts from DefaultFrame through all frames.
    const int frames = std::max(static_cast<int>(Objeto.Frames.size()), 1);
    // Added in 64 bits so a large offset cannot overflow. With 10 frames and DefaultFrame 3,
    // offset 9 gives 12 % 10 = 2.
    int frame = static_cast<int>((std::int64_t{Objeto.DefaultFrame} + offset) % frames);
    const int chosen = animseq_selection.Selected;
    if (chosen > 0 && chosen <= static_cast<int>(Objeto.Sequences.size())) {
        const TObjeto3DSequence& seq = Objeto.Sequences[static_cast<std::size_t>(chosen - 1)];
        // The offset wraps inside the sequence: first frame 10, 5 frames and offset 7 give 10 + 2
        // = 12. A count of 0 is taken as 1 to avoid dividing by zero.
        frame = seq.FirstFrame + offset % std::max(seq.FrameCount, 1);
    }
    // AnimationStopped is left alone, so SetAnimationStopped(false) can start the clock again.
    Scene.Clock.Enabled = false;
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        TActor& actor = Scene.Actor(k);
        actor.CurrentFrame = frame;
        actor.FrameProgress = 0.0f;
    }
}

} // namespace pellisca
