// Where a new model stands: a small figure given in the game's terms
// (forward, right, up) and stored in each kind of mesh frame must come out
// standing, facing the camera, its right hand on the viewer's left, 80 % of
// the view high and centred.
#include "modelcompiler/ModelPlacement.h"

#include "modelcompiler/PlacedVertex.h"
#include "packagelib/MeshTypes.h"
#include "render/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

// A named point of the test figure, kept apart from any mesh axes so that one figure serves all
// frames.
struct FigurePoint {
    const char* Name;
    float Forward, Right, Up; // game units
};

// Feet apart, a head on top, the nose in front, the right hand out.
const FigurePoint kFigure[] = {
    {"left foot", 0, -12, 0}, {"right foot", 0, 12, 0},  {"head", 0, 0, 100},
    {"nose", 6, 0, 92},       {"right hand", 4, 18, 50}, {"back", -5, 0, 60},
};

// The right-handed cross product: x with y gives z, and swapping the arguments reverses the sign.
TAxis3 CrossOf(const TAxis3& a, const TAxis3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The figure as the preview draws it: mirrored into right-handed numbers, so
// the model's right lies along forward x up.
TObjeto3DFrame DrawnFigure(const TMeshGameFrame& frame) {
    // For the Nali, forward (0, 0, 1) and up (0, 1, 0) give (-1, 0, 0), the opposite of the
    // frame's own Right (1, 0, 0). That reversal is the mirroring, so using frame.Right here would
    // draw the figure unmirrored.
    const TAxis3 right = CrossOf(frame.Forward, frame.Up);
    TObjeto3DFrame drawn;
    for (const FigurePoint& p : kFigure) {
        TAxis3 v{};
        for (std::size_t k = 0; k < 3; ++k) {
            // Units holds game units per mesh unit on each axis, so dividing goes back to mesh
            // numbers: a height of 100 at 0.424 is stored as about 235.8.
            v[k] = (p.Forward * frame.Forward[k] + p.Right * right[k] + p.Up * frame.Up[k]) /
                   frame.Units[k];
        }
        drawn.push_back({v[0], v[1], v[2]});
    }
    return drawn;
}

TMeshGameFrame WithUnits(TMeshGameFrame frame, TAxis3 units) {
    frame.Units = units;
    return frame;
}

TEST(ModelPlacement, TheNalisRotOriginStandsItsMeshYUpFacingZ) {
    // epiccustommodels.tnalimesh: YAW=64 ROLL=-64, the usual player import.
    const TMeshGameFrame nali = GameFrameOfRotator({0, 16384, -16384});
    EXPECT_EQ(nali.Forward, (TAxis3{0, 0, 1}));
    EXPECT_EQ(nali.Right, (TAxis3{1, 0, 0}));
    EXPECT_EQ(nali.Up, (TAxis3{0, 1, 0}));
    const TMeshGameFrame none = GameFrameOfRotator({});
    EXPECT_EQ(none.Forward, (TAxis3{1, 0, 0}));
    EXPECT_EQ(none.Up, (TAxis3{0, 0, 1}));
}

TEST(ModelPlacement, EveryFrameStandsTheFigureUpFacingTheCamera) {
    struct Case {
        const char* Name;
        TMeshGameFrame Frame;
    };
    // Besides quarter turns, the cases cover unequal units per axis and an eighth of a turn, where
    // the mesh axes no longer line up with the game's.
    const Case cases[] = {
        {"game package mesh", GameFrameOfRotator({})},
        {"rolled and turned (Nali)",
         WithUnits(GameFrameOfRotator({0, 16384, -16384}), {0.424f, 0.424f, 0.424f})},
        {"squeezed in x (cow)", WithUnits(GameFrameOfRotator({}), {0.3456f, 0.504f, 0.504f})},
        {"pitched and half turned", GameFrameOfRotator({16384, 32768, 0})},
        {"turned by an eighth", GameFrameOfRotator({0, 8192, 0})},
        {"Unreal 3D file", ModelFileGameFrame(ModelSourceKind::Unreal3D)},
        {"3D Studio file", ModelFileGameFrame(ModelSourceKind::ThreeDS)},
        {"MilkShape 3D file", ModelFileGameFrame(ModelSourceKind::MilkShape)},
        {"Painter3D file", ModelFileGameFrame(ModelSourceKind::Painter3D)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TObjeto3DFrame drawn = DrawnFigure(c.Frame);
        const ModelPlacement placement = PlaceModel(drawn, c.Frame);
        std::vector<Vec3> scene;
        for (const auto& v : drawn) {
            scene.push_back(test::PlacedVertex(placement, v));
        }
        auto at = [&](const char* name) {
            for (std::size_t i = 0; i < std::size(kFigure); ++i) {
                if (std::string(kFigure[i].Name) == name) {
                    return scene[i];
                }
            }
            // An unknown name gives the origin, so the names used below must match kFigure
            // exactly.
            return Vec3{};
        };
        float low = scene[0].Y, high = scene[0].Y, left = scene[0].X, right = scene[0].X;
        for (const Vec3& p : scene) {
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
            left = std::min(left, p.X);
            right = std::max(right, p.X);
        }
        // 80 % of the 1600 units a 480-row view spans at 2000, centred.
        EXPECT_NEAR(high - low, 1280.0f, 0.5f);
        EXPECT_NEAR(high + low, 0.0f, 0.5f);
        EXPECT_NEAR(left + right, 0.0f, 0.5f);
        EXPECT_NEAR(at("head").Y, high, 0.5f);
        EXPECT_NEAR(at("left foot").Y, low, 0.5f);
        // Nose and back are 11 game units apart, about 141 in the scene. Only the difference is
        // tested, so the check does not depend on where the depth is centred.
        EXPECT_GT(at("nose").Z, at("back").Z + 100.0f) << "the nose toward the camera";
        EXPECT_LT(at("right hand").X, -100.0f) << "the right hand on the viewer's left";
        EXPECT_GT(at("left foot").X, at("right foot").X);

        ASSERT_EQ(placement.Presets.size(), 3u);
        EXPECT_EQ(placement.Presets[0], (TCameraPreset{"Front", 0, 0, 2000, 0, 0, 0}));
        EXPECT_EQ(placement.Presets[1], (TCameraPreset{"Back", 0, 0, -2000, 0, 0, 0}));
        const TCameraPreset& face = placement.Presets[2];
        EXPECT_EQ(face.Name, "Face");
        // With the top at 640, the face camera must aim at 383.5 or higher.
        EXPECT_GE(face.TargetY, high - 0.2f * 1280.0f - 0.5f) << "the top fifth";
        // Camera and target share one height, so the view of the face is level.
        EXPECT_NEAR(face.CameraY, face.TargetY, 1e-3f);
        EXPECT_GT(face.CameraZ, at("nose").Z + 100.0f) << "in front of the face";
        EXPECT_LT(face.CameraZ, 1000.0f) << "closer than the front camera";
    }
}

TEST(ModelPlacement, LinesAreTheKeysOfTheModelSection) {
    ModelPlacement placement;
    // The nine values are scale, offset, then pitch, roll and turn. Scales print five decimals and
    // offsets three, while whole angles print none: -90, but 22.500. The offset -0.0001 rounds to
    // zero and must lose its minus sign.
    placement.Position = {1.5f, 1.5f, 2.25f, -0.0001f, 10, -3.5f, -90, 180, 22.5f};
    // Presets are numbered from 1 in list order, and their values print two decimals.
    placement.Presets = {{"Front", 0, 0, 2000, 0, 0, 0}, {"Face", 1, 512.25f, 400, 1, 512, 0}};
    EXPECT_EQ(PlacementLines(placement),
              (std::vector<std::string>{"ScaleX=1.50000", "ScaleY=1.50000", "ScaleZ=2.25000",
                                        "OffsetX=0.000", "OffsetY=10.000", "OffsetZ=-3.500",
                                        "Pitch=-90", "Roll=180", "Turn=22.500", "GameHanded=Yes",
                                        "Preset1=Front;0.00;0.00;2000.00;0.00;0.00;0.00",
                                        "Preset2=Face;1.00;512.25;400.00;1.00;512.00;0.00"}));
}

} // namespace
} // namespace pellisca
