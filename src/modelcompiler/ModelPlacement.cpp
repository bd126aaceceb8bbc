#include "modelcompiler/ModelPlacement.h"

#include "models/ModelPresets.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace pellisca {

namespace {

// The camera of "Front" and "Back" looks from this far; at 600 focal length
// a view of 480 rows spans 0.8 units per unit of distance.
constexpr float kCameraDistance = 2000.0f;
constexpr float kViewPerDistance = 480.0f / 600.0f;
constexpr float kFill = 0.8f;
// The widest view the height may not push the model out of: 4:3.
constexpr float kAspect = 4.0f / 3.0f;
// "Face" frames the top fifth of the model.
constexpr float kFacePart = 0.2f;

using Axis = TAxis3;

Axis Cross(const Axis& a, const Axis& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Degrees(double radians) {
    const double d = radians * 180.0 / std::numbers::pi;
    // Whole degrees stay whole; -0 is 0 and -180 is 180.
    const double rounded = std::round(d * 1000.0) / 1000.0;
    if (rounded == 0.0) {
        return 0.0f;
    }
    return rounded == -180.0 ? 180.0f : static_cast<float>(rounded);
}

struct Box {
    Axis Low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Axis High{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
              std::numeric_limits<float>::lowest()};
    bool Empty() const { return Low[0] > High[0]; }
    void Add(const Axis& p) {
        for (std::size_t k = 0; k < 3; ++k) {
            Low[k] = std::min(Low[k], p[k]);
            High[k] = std::max(High[k], p[k]);
        }
    }
    float Size(std::size_t k) const { return High[k] - Low[k]; }
    float Mid(std::size_t k) const { return (Low[k] + High[k]) / 2; }
};

std::string Fixed(float value, int decimals) {
    auto text = FormatFixed(value, decimals);
    return text.find_first_not_of("-0.") == std::string::npos ? FormatFixed(0.0, decimals) : text;
}

// A preset's number as its line keeps it: two decimals, no negative zero.
float Tidy(float value) {
    const float rounded = std::round(value * 100.0f) / 100.0f;
    return rounded == 0.0f ? 0.0f : rounded;
}

std::string Angle(float degrees) {
    return degrees == std::round(degrees) ? FormatFloatShortest(degrees) : Fixed(degrees, 3);
}

} // namespace

ModelPlacement PlaceModel(const TObjeto3DFrame& drawn, const TMeshGameFrame& frame) {
    // The turn that takes forward to +z (the camera) and up to +y: its rows
    // are side, up and forward, side = up x forward (the viewer's right).
    const Axis side = Cross(frame.Up, frame.Forward);
    const Axis rows[3] = {side, frame.Up, frame.Forward};

    ModelPlacement result;
    TModelPlacement& p = result.Position;
    // Scene = translate * turn(y) * pitch(x) * roll(z) * scale. With M its
    // turn: M[1][2] = -sin(pitch), M[0][2] / M[2][2] = tan(turn) and
    // M[1][0] / M[1][1] = tan(roll).
    const double sinPitch = std::clamp(-static_cast<double>(rows[1][2]), -1.0, 1.0);
    p.Pitch = Degrees(std::asin(sinPitch));
    if (std::abs(sinPitch) < 0.9999) {
        p.Turn = Degrees(std::atan2(rows[0][2], rows[2][2]));
        p.Roll = Degrees(std::atan2(rows[1][0], rows[1][1]));
    } else {
        // Pitched straight up or down: the turn alone does what both would.
        p.Turn = Degrees(std::atan2(-rows[2][0], rows[0][0]));
        p.Roll = 0.0f;
    }

    // The drawn model at the game's proportions, turned as above.
    std::vector<Axis> points;
    points.reserve(drawn.size());
    Box box;
    for (const TObjeto3DVertex& v : drawn) {
        const Axis u{v.x * frame.Units[0], v.y * frame.Units[1], v.z * frame.Units[2]};
        Axis q{};
        for (std::size_t r = 0; r < 3; ++r) {
            q[r] = rows[r][0] * u[0] + rows[r][1] * u[1] + rows[r][2] * u[2];
        }
        if (std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2])) {
            points.push_back(q);
            box.Add(q);
        }
    }

    float scale = 1.0f;
    if (!box.Empty()) {
        const float height = kFill * kViewPerDistance * kCameraDistance;
        const float width = height * kAspect;
        float fit = std::numeric_limits<float>::max();
        if (box.Size(1) > 0.0f) {
            fit = height / box.Size(1);
        }
        if (box.Size(0) > 0.0f) {
            fit = std::min(fit, width / box.Size(0));
        }
        if (fit == std::numeric_limits<float>::max()) {
            fit = box.Size(2) > 0.0f ? height / box.Size(2) : 1.0f;
        }
        if (std::isfinite(fit) && fit > 0.0f) {
            scale = fit;
        }
    }
    p.ScaleX = scale * frame.Units[0];
    p.ScaleY = scale * frame.Units[1];
    p.ScaleZ = scale * frame.Units[2];

    TCameraPreset front{"Front", 0, 0, kCameraDistance, 0, 0, 0};
    TCameraPreset back{"Back", 0, 0, -kCameraDistance, 0, 0, 0};
    TCameraPreset face{"Face", 0, 0, kCameraDistance, 0, 0, 0};
    if (!box.Empty()) {
        p.OffsetX = -scale * box.Mid(0);
        p.OffsetY = -scale * box.Mid(1);
        p.OffsetZ = -scale * box.Mid(2);
        // The top part, placed: camera straight in front of it, close enough
        // that the part fills most of the view.
        const float top = box.High[1] - kFacePart * box.Size(1);
        Box head;
        for (const Axis& q : points) {
            if (q[1] >= top) {
                head.Add(
                    {scale * q[0] + p.OffsetX, scale * q[1] + p.OffsetY, scale * q[2] + p.OffsetZ});
            }
        }
        const float part = std::max(head.Size(1), head.Size(0) / kAspect);
        const float distance = part / (kFill * kViewPerDistance);
        face.CameraX = face.TargetX = Tidy(head.Mid(0));
        face.CameraY = face.TargetY = Tidy(head.Mid(1));
        face.TargetZ = Tidy(head.Mid(2));
        face.CameraZ = Tidy(head.High[2] + distance);
    }
    result.Presets = {front, back, face};
    return result;
}

TObjeto3DFrame DrawnModelFileFrame(const TObjeto3DFrame& stored) {
    TObjeto3DFrame drawn = stored;
    for (TObjeto3DVertex& v : drawn) {
        v = MirrorVertex(v, TMeshMirror::GameView, {0.0f, 1.0f, 0.0f});
    }
    return drawn;
}

TObjeto3D DrawnModelFile(const TObjeto3D& stored) {
    TObjeto3D drawn = stored;
    for (TObjeto3DFrame& frame : drawn.Frames) {
        frame = DrawnModelFileFrame(frame);
    }
    for (TObjeto3DTriangle& tri : drawn.Triangles) {
        std::swap(tri.Vertex[0], tri.Vertex[2]);
        std::swap(tri.TexCoord[0], tri.TexCoord[2]);
    }
    return drawn;
}

TMeshGameFrame ModelFileGameFrame(ModelSourceKind kind) {
    TMeshGameFrame frame;
    switch (kind) {
    case ModelSourceKind::Unreal3D:
        frame.Forward = {0, 0, 1};
        frame.Up = {-1, 0, 0};
        break;
    case ModelSourceKind::ThreeDS:
        // Stored facing -y; drawn reflected across y.
        frame.Forward = {0, 1, 0};
        frame.Up = {0, 0, 1};
        break;
    case ModelSourceKind::MilkShape:
    case ModelSourceKind::Painter3D:
        // Stored y up; drawn reflected across y.
        frame.Forward = {0, 0, 1};
        frame.Up = {0, -1, 0};
        break;
    case ModelSourceKind::PackageMesh:
        break;
    }
    // The axis the preview mirrors, as for a package mesh without RotOrigin.
    frame.Right = {0, 1, 0};
    return frame;
}

const TObjeto3DFrame& ShownFrame(const TObjeto3D& objeto) {
    static const TObjeto3DFrame none;
    if (objeto.Frames.empty()) {
        return none;
    }
    const auto index = static_cast<std::size_t>(objeto.DefaultFrame);
    return objeto.DefaultFrame >= 0 && index < objeto.Frames.size() ? objeto.Frames[index]
                                                                    : objeto.Frames[0];
}

ModelPlacement PlacementForModel(const TObjeto3D& objeto, const ModelExtensionInput& input) {
    if (input.Source == ModelSourceKind::PackageMesh) {
        return PlaceModel(ShownFrame(objeto), input.GameFrame);
    }
    return PlaceModel(DrawnModelFileFrame(ShownFrame(objeto)), ModelFileGameFrame(input.Source));
}

std::vector<std::string> PlacementLines(const ModelPlacement& placement) {
    const TModelPlacement& p = placement.Position;
    std::vector<std::string> lines = {
        "ScaleX=" + Fixed(p.ScaleX, 5),   "ScaleY=" + Fixed(p.ScaleY, 5),
        "ScaleZ=" + Fixed(p.ScaleZ, 5),   "OffsetX=" + Fixed(p.OffsetX, 3),
        "OffsetY=" + Fixed(p.OffsetY, 3), "OffsetZ=" + Fixed(p.OffsetZ, 3),
        "Pitch=" + Angle(p.Pitch),        "Roll=" + Angle(p.Roll),
        "Turn=" + Angle(p.Turn),          "GameHanded=Yes",
    };
    for (std::size_t i = 0; i < placement.Presets.size(); ++i) {
        lines.push_back("Preset" + std::to_string(i + 1) + "=" +
                        FormatPresetLine(placement.Presets[i]));
    }
    return lines;
}

} // namespace pellisca
