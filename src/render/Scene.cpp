/*
 * Keeps the state of the preview's scene: images and meshes with their revisions, animated actors
 * and an orbiting camera. A change of content takes a fresh revision, by which a renderer can tell
 * that its upload is stale. TScene::Advance hands the elapsed time to the actors, which turn it
 * into a frame and a progress towards the next. The camera reads its target's position at each
 * call, so it follows a target that moves.
 */
#include "render/Scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace pellisca {

namespace {

// Revisions come from one counter, so no two images or meshes ever share
// one: a renderer that draws several scenes never mistakes one for another.
std::uint64_t NextRevision() {
    // Counts from 1, which leaves 0 to images and meshes never set.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

void TSceneImage::Assign(const Bitmap& image) {
    // Equal pixels are not enough: when DXT1 blocks are held, the image turns from compressed to
    // plain and needs a new revision.
    if (image == image_ && dxt1_.empty()) {
        return;
    }
    image_ = image;
    dxt1_.clear();
    revision_ = NextRevision();
}

void TSceneImage::Assign(Bitmap&& image) {
    if (image == image_ && dxt1_.empty()) {
        return;
    }
    image_ = std::move(image);
    dxt1_.clear();
    revision_ = NextRevision();
}

void TSceneImage::AssignCompressed(Bitmap decoded, std::vector<std::uint8_t> dxt1) {
    if (decoded == image_ && dxt1 == dxt1_) {
        return;
    }
    image_ = std::move(decoded);
    dxt1_ = std::move(dxt1);
    revision_ = NextRevision();
}

void TSceneImage::Clear() {
    if (image_.Empty() && dxt1_.empty()) {
        return;
    }
    image_ = Bitmap();
    dxt1_.clear();
    revision_ = NextRevision();
}

void TSceneNode::ResetTransform() {
    Position = {};
    Scale = {1.0f, 1.0f, 1.0f};
    Pitch = Roll = Turn = 0.0f;
}

Mat4 TSceneNode::LocalMatrix() const {
    return Mat4::Translate(Position) * Mat4::RotateY(Turn) * Mat4::RotateX(Pitch) *
           Mat4::RotateZ(Roll) * Mat4::Scale(Scale);
}

// Takes a new revision even for an equal mesh, as nothing is compared. Frame range and animations
// stay as they were.
void TActor::SetMesh(TMorphMesh mesh) {
    mesh_ = std::move(mesh);
    meshRevision_ = NextRevision();
}

void TActor::ClearMeshes() {
    SetMesh({});
}

// Clears the time left over, so the first frame gets its full interval. Mode is untouched: an
// actor that does not loop stays on that frame.
void TActor::SwitchToAnimation(int i) {
    if (i < 0 || i >= static_cast<int>(Animations.size())) {
        return;
    }
    currentAnimation_ = i;
    StartFrame = Animations[i].StartFrame;
    EndFrame = Animations[i].EndFrame;
    CurrentFrame = StartFrame;
    FrameProgress = 0.0f;
    elapsed_ = 0.0;
}

int TActor::NextFrame() const {
    if (Mode != AnimationMode::Loop) {
        return CurrentFrame;
    }
    return CurrentFrame + 1 > EndFrame ? StartFrame : CurrentFrame + 1;
}

// Time short of a whole frame is carried over in elapsed_. With frames 2 to 5, interval 100,
// CurrentFrame 4 and 30 ms carried, 250 ms more make 280: two whole frames and 80 ms left. Offset
// 2 + 2 wraps at length 4 to 0, so frame 2 shows with progress 0.8.
void TActor::Advance(double milliseconds) {
    if (Mode != AnimationMode::Loop || EndFrame < StartFrame) {
        FrameProgress = 0.0f;
        return;
    }
    const double interval = std::max(FrameInterval, 1);
    elapsed_ += milliseconds;
    const double whole = std::floor(elapsed_ / interval);
    elapsed_ -= whole * interval;
    const long long length = static_cast<long long>(EndFrame) - StartFrame + 1;
    // CurrentFrame is public and may lie outside the loop, so it is clamped before it becomes an
    // offset.
    long long frame = std::clamp<long long>(CurrentFrame, StartFrame, EndFrame) - StartFrame;
    frame = (frame + static_cast<long long>(whole) % length) % length;
    CurrentFrame = static_cast<int>(StartFrame + frame);
    FrameProgress = static_cast<float>(elapsed_ / interval);
}

void TCamera::AdjustDistanceToTarget(float ratio) {
    const Vec3 target = target_->Position;
    Position = target + (Position - target) * ratio;
}

// Turns first, then takes the right axis from the turned offset. Up is pitched along with the
// offset, so an orbit can pass over the pole without flipping. With the offset parallel to Up
// there is no right axis and the pitch is skipped.
void TCamera::MoveAroundTarget(float pitchDelta, float turnDelta) {
    const Vec3 target = target_->Position;
    Vec3 offset = Position - target;
    const Vec3 up = Normalise(Up);
    offset = RotateAbout(offset, up, turnDelta);
    const Vec3 right = Normalise(Cross(up, offset));
    if (Length(right) > 0.0f) {
        offset = RotateAbout(offset, right, pitchDelta);
        Up = Normalise(RotateAbout(up, right, pitchDelta));
    }
    Position = target + offset;
}

void TCamera::ResetView() {
    Up = {0.0f, 1.0f, 0.0f};
}

void TCamera::ReAim() {
    const Vec3 forward = Normalise(target_->Position - Position);
    // Takes away the part of Up that lies along the line of sight. If almost nothing remains, the
    // old Up is kept.
    const Vec3 square = Up - forward * Dot(Up, forward);
    if (Length(square) > 1e-6f) {
        Up = Normalise(square);
    }
}

Mat4 TCamera::ViewMatrix() const {
    Vec3 up = Up;
    const Vec3 forward = Normalise(target_->Position - Position);
    if (Length(Cross(forward, up)) < 1e-6f) {
        up = std::abs(forward.Y) < 0.9f ? Vec3{0, 1, 0} : Vec3{0, 0, -1};
    }
    return Mat4::LookAt(Position, target_->Position, up);
}

Mat4 TCamera::ProjectionMatrix(int width, int height) const {
    // At focal length 600 this is 2 * atan(0.4), about 43.6 degrees.
    const float fov = 2.0f * std::atan(240.0f / FocalLength) * 180.0f / std::numbers::pi_v<float>;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float zNear = 1.0f;
    return Mat4::Perspective(fov, aspect, zNear, zNear + DepthOfView);
}

// actors_ owns the actors and fixes their numbers; order_ only points to them, so reordering does
// not change what Actor(n) returns.
TScene::TScene() {
    for (int n = 1; n <= ActorCount; ++n) {
        actors_.push_back(std::make_unique<TActor>("Actor" + std::to_string(n)));
        order_.push_back(actors_.back().get());
    }
    DummyCubeTarget.Visible = false;
    DummyCubeVisible.Visible = false;
}

int TScene::IndexOfChild(const TActor& actor) const {
    const auto found = std::find(order_.begin(), order_.end(), &actor);
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
}

void TScene::MoveChildLast(const TActor& actor) {
    const int index = IndexOfChild(actor);
    if (index < 0) {
        return;
    }
    TActor* moved = order_[index];
    order_.erase(order_.begin() + index);
    order_.push_back(moved);
}

void TScene::Advance(double milliseconds) {
    if (!Clock.Enabled) {
        return;
    }
    for (auto& actor : actors_) {
        actor->Advance(milliseconds);
    }
}

} // namespace pellisca
