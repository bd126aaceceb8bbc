#pragma once

// The preview's 3D scene as plain data: what is drawn, with no OpenGL in it.
// SceneRenderer (SceneRenderer.h) draws it into a current OpenGL 3.3 context.

#include "platform/Bitmap.h"
#include "render/SceneMath.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellisca {

// One frame of a morph-animated mesh: a position and a normal per vertex.
struct TMorphTarget {
    std::string Name; // "Frame" + frame number
    std::vector<Vec3> Vertices;
    std::vector<Vec3> Normals;
};

// Three (vertex, normal, texture coordinate) index triples.
struct TMorphFace {
    std::array<int, 3> Vertex{};
    std::array<int, 3> Normal{};
    std::array<int, 3> TexCoord{};
};

// A morph-animated mesh: morph targets of equal length, one shared list of
// texture coordinates (u, v, 0) and one list of faces. Showing frame n puts
// every vertex where target n has it.
struct TMorphMesh {
    std::vector<TMorphTarget> Targets;
    std::vector<Vec3> TexCoords;
    std::vector<TMorphFace> Faces;
};

enum class PolygonMode { Fill, Lines };
enum class BlendingMode { Opaque, Transparency };
enum class TextureMode { Decal, Modulate, Replace };
enum class AlphaSource { Default, KeyColor, Fixed };

// An image given to the scene. The revision grows whenever the pixels
// change, so a renderer uploads a texture again only then.
class TSceneImage {
public:
    // The pixels; for a compressed image, its blocks decoded.
    const Bitmap& Image() const { return image_; }
    // DXT1 blocks of the same image, rows of 4 x 4 blocks top-down; empty
    // for a plain image. Uploaded as they are where the driver offers S3TC.
    const std::vector<std::uint8_t>& Dxt1() const { return dxt1_; }
    std::uint64_t Revision() const { return revision_; }
    bool Empty() const { return image_.Empty(); }
    // Takes the bitmap; the revision grows only when it differs from the
    // one held (size, format, palette or pixels).
    void Assign(const Bitmap& image);
    void Assign(Bitmap&& image);
    // A compressed image: its DXT1 blocks and those blocks decoded.
    void AssignCompressed(Bitmap decoded, std::vector<std::uint8_t> dxt1);
    void Clear();

private:
    Bitmap image_;
    std::vector<std::uint8_t> dxt1_;
    std::uint64_t revision_ = 0;
};

// Front and back faces are drawn alike. Filtering is linear and texture
// coordinates are clamped.
struct TMaterial {
    PolygonMode Polygon = PolygonMode::Fill;
    bool TextureEnabled = false;
    TSceneImage Texture;
    BlendingMode Blending = BlendingMode::Opaque;
    TextureMode Mode = TextureMode::Decal;
    AlphaSource Alpha = AlphaSource::Default;
    // AlphaSource::KeyColor: texels of exactly this colour are fully transparent.
    std::array<std::uint8_t, 3> KeyColor{};
    // AlphaSource::Fixed: the alpha of every texel, 0-255.
    int FixedAlpha = 255;
};

// A node's transform: model = translate(Position) * turn (about y) *
// pitch (about x) * roll (about z) * scale. Angles in degrees.
class TSceneNode {
public:
    explicit TSceneNode(std::string name) : Name(std::move(name)) {}
    virtual ~TSceneNode() = default;

    std::string Name;
    Vec3 Position;
    Vec3 Scale{1.0f, 1.0f, 1.0f};
    float Pitch = 0.0f;
    float Roll = 0.0f;
    float Turn = 0.0f;
    bool Visible = true;

    // Position, angles and scale back to (0, 0, 0), 0 and (1, 1, 1).
    void ResetTransform();
    Mat4 LocalMatrix() const;
};

struct TActorAnimation {
    std::string Name;
    int StartFrame = 0;
    int EndFrame = 0; // inclusive
};

enum class AnimationMode { None, Loop };

// A section of the model: one morph-animated mesh with its animations and
// material.
class TActor : public TSceneNode {
public:
    using TSceneNode::TSceneNode;

    // Replaces the mesh (none: an empty one). The revision grows with every
    // change, so a renderer uploads all frames again only then.
    void SetMesh(TMorphMesh mesh);
    void ClearMeshes();
    const TMorphMesh& Mesh() const { return mesh_; }
    std::uint64_t MeshRevision() const { return meshRevision_; }
    int FrameCount() const { return static_cast<int>(mesh_.Targets.size()); }

    int StartFrame = 0;
    int EndFrame = 0;
    int CurrentFrame = 0;
    // How far the actor is from CurrentFrame to the next frame of its loop,
    // 0 to below 1; drawn as a blend of the two targets.
    float FrameProgress = 0.0f;
    std::vector<TActorAnimation> Animations;
    AnimationMode Mode = AnimationMode::None;
    int FrameInterval = 100; // milliseconds per frame

    // Plays animation i from its first frame; ignored when out of range.
    void SwitchToAnimation(int i);
    int CurrentAnimation() const { return currentAnimation_; }
    // The frame shown after CurrentFrame in the current loop.
    int NextFrame() const;
    // Moves the animation on by the elapsed time (looping actors only).
    void Advance(double milliseconds);

    TMaterial Material;
    // Drawn tinted orange, half and half: the section selected in the tree.
    bool Highlighted = false;

private:
    TMorphMesh mesh_;
    std::uint64_t meshRevision_ = 0;
    int currentAnimation_ = -1;
    double elapsed_ = 0.0;
};

// An invisible pivot; DummyCubeVisible shows its cube (edge 256) and its axes
// when asked.
class TDummyCube : public TSceneNode {
public:
    using TSceneNode::TSceneNode;
    float CubeSize = 256.0f;
    bool ShowCube = false;
    bool ShowAxes = false;
};

// A camera looking at a target node. Up is kept through orbits.
class TCamera {
public:
    explicit TCamera(const TSceneNode& target) : target_(&target) {}

    Vec3 Position{0.0f, 0.0f, 2000.0f};
    Vec3 Up{0.0f, 1.0f, 0.0f};
    float FocalLength = 600.0f;
    float DepthOfView = 10000.0f;

    const TSceneNode& Target() const { return *target_; }
    // New distance = ratio x old distance, along the line to the target.
    void AdjustDistanceToTarget(float ratio);
    // Orbits the target: pitch about the camera's right axis, turn about its
    // up axis, both in degrees.
    void MoveAroundTarget(float pitchDelta, float turnDelta);
    // Up back to (0, 1, 0), looking at the target.
    void ResetView();
    // Keeps Up square to the line of sight after the target moved.
    void ReAim();
    Mat4 ViewMatrix() const;
    // Vertical field of view for any viewport: 480 pixels at the focal length.
    Mat4 ProjectionMatrix(int width, int height) const;

private:
    const TSceneNode* target_;
};

// A 2D sprite on top of the view, its centre at (X, Y) pixels from the top left.
struct THudSprite {
    bool Visible = false;
    TSceneImage Image;
    float X = 32.0f;
    float Y = 32.0f;
    float Width = 64.0f;
    float Height = 64.0f;
};

// Advances the animations of looping actors while enabled.
struct TSceneClock {
    bool Enabled = false;
};

// The preview scene: Player with its section actors Actor1 to Actor8, the
// pivots, the camera, the talk sprite and the clock.
class TScene {
public:
    static constexpr int ActorCount = 8;

    TScene();
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;

    TSceneNode Player{"Player"};
    TDummyCube DummyCubeTarget{"DummyCubeTarget"};
    TDummyCube DummyCubeVisible{"DummyCubeVisible"};
    TCamera GLCamera{DummyCubeTarget};
    THudSprite HUD;
    TSceneClock Clock;
    // Silver.
    std::array<std::uint8_t, 3> Background{192, 192, 192};
    // The preview draws both faces of every triangle.
    bool FaceCulling = false;
    // A light at the camera: a face square to the view gets the colour in
    // full, a face seen edge-on 40 percent of it. Tests of exact colours
    // turn it off.
    bool Lighting = true;

    // Actor n of 1 to 8.
    TActor& Actor(int n) { return *actors_.at(n - 1); }
    const TActor& Actor(int n) const { return *actors_.at(n - 1); }
    // Player's children in draw order.
    const std::vector<TActor*>& Children() const { return order_; }
    int IndexOfChild(const TActor& actor) const;
    // To the end of the draw order.
    void MoveChildLast(const TActor& actor);

    // Moves the animations on when the clock is enabled.
    void Advance(double milliseconds);

private:
    std::vector<std::unique_ptr<TActor>> actors_;
    std::vector<TActor*> order_;
};

} // namespace pellisca
