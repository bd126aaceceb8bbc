// Mouse gestures on the 3D view, the wheel, and the keys that place the model.

#include "platform/Error.h"
#include "platform/Strings.h"
#include "preview/PositionSteps.h"
#include "preview/TPreview.h"

#include <cmath>
#include <string>

namespace pellisca {

namespace {

// Sums in double, so a step up and a step down give the value back.
void AddTo(float& value, double step) {
    // The sum is rounded to float only once, when it is stored.
    value = static_cast<float>(static_cast<double>(value) + step);
}

bool NoModifier(const TPreviewButtons& b) {
    return !b.Ctrl && !b.Shift && !b.Alt;
}

// A small letter lowers the value and the capital raises it by the same step, so the case of key
// matters. Other keys change nothing.
void PlaceModel(TSceneNode& player, TDummyCube& axes, char key, const TPositionSteps& step) {
    Vec3& position = player.Position;
    Vec3& scale = player.Scale;
    switch (key) {
    case 'x':
        AddTo(position.X, -step.Move);
        break;
    case 'X':
        AddTo(position.X, step.Move);
        break;
    case 'y':
        AddTo(position.Y, -step.Move);
        break;
    case 'Y':
        AddTo(position.Y, step.Move);
        break;
    case 'z':
        AddTo(position.Z, -step.Move);
        break;
    case 'Z':
        AddTo(position.Z, step.Move);
        break;
    case 'p':
        AddTo(player.Pitch, -step.Rotation);
        break;
    case 'P':
        AddTo(player.Pitch, step.Rotation);
        break;
    case 'r':
        AddTo(player.Roll, -step.Rotation);
        break;
    case 'R':
        AddTo(player.Roll, step.Rotation);
        break;
    case 't':
        AddTo(player.Turn, -step.Rotation);
        break;
    case 'T':
        AddTo(player.Turn, step.Rotation);
        break;
    case 's': {
        // All three axes must stay above 0 or none is changed, which avoids a flat or mirrored
        // model and keeps the differences between the axes. With a step of 0.25, a scale of 0.5
        // shrinks to 0.25 and the next press does nothing.
        const auto above = [&](float v) { return static_cast<double>(v) - step.Scale > 0.0; };
        if (above(scale.X) && above(scale.Y) && above(scale.Z)) {
            AddTo(scale.X, -step.Scale);
            AddTo(scale.Y, -step.Scale);
            AddTo(scale.Z, -step.Scale);
        }
        break;
    }
    case 'S':
        AddTo(scale.X, step.Scale);
        AddTo(scale.Y, step.Scale);
        AddTo(scale.Z, step.Scale);
        break;
    case 'a':
    case 'A':
        // The pivot and its axes are shown and hidden together.
        axes.Visible = !axes.Visible;
        // Each flag flips from its own value, so the three agree only as long as they started out
        // equal.
        axes.ShowCube = !axes.ShowCube;
        axes.ShowAxes = !axes.ShowAxes;
        break;
    default:
        break;
    }
}

} // namespace

void TPreview::MouseDown(int x, int y) {
    // Gives the next MouseMove its starting point, so a drag begins without a jump.
    lastX_ = x;
    lastY_ = y;
}

void TPreview::MouseMove(int x, int y, const TPreviewButtons& buttons) {
    try {
        // Old position minus new: dx is positive when the mouse moves left, dy when it moves up.
        const int dx = lastX_ - x;
        const int dy = lastY_ - y;
        TCamera& camera = Scene.GLCamera;
        // This test needs both buttons and no modifier. Both buttons with Ctrl, Shift or Alt fall
        // through to the last branch and shift the target instead.
        if (buttons.Left && buttons.Right && !buttons.Middle && NoModifier(buttons)) {
            // Only dy is divided: dx counts in whole pixels.
            camera.AdjustDistanceToTarget(
                static_cast<float>(std::pow(1.1, static_cast<double>(dx) + dy / 120.0)));
        } else if (buttons.Left && !buttons.Right && !buttons.Middle && NoModifier(buttons)) {
            // The vertical movement comes first because it tilts the view, while the horizontal
            // one turns it about the target.
            camera.MoveAroundTarget(static_cast<float>(dy), static_cast<float>(dx));
        } else if (buttons.Right) {
            // Dragging shifts the target rather than the model, sideways along X or, with Ctrl,
            // along Z. The camera must then be aimed again, since its target has moved.
            Vec3& target = Scene.DummyCubeTarget.Position;
            (buttons.Ctrl ? target.Z : target.X) += static_cast<float>(dx);
            target.Y -= static_cast<float>(dy);
            camera.ReAim();
        }
        // Stored on every move, even with no button down, so each step measures only the distance
        // since the last event.
        lastX_ = x;
        lastY_ = y;
    } catch (...) {
        RethrowWithContext("MouseMove");
    }
}

// Opposite turns cancel out: 120 multiplies the distance by about 0.909 and -120 by 1.1. Partial
// notches work too, 60 giving about 0.953.
void TPreview::MouseWheel(int delta) {
    try {
        // Turned forward (delta above 0) the wheel brings the model closer:
        // each notch of 120 divides the distance by 1.1.
        Scene.GLCamera.AdjustDistanceToTarget(static_cast<float>(std::pow(1.1, -delta / 120.0)));
    } catch (...) {
        RethrowWithContext("MouseWheel");
    }
}

// The result tells whether keys were allowed, not whether this one did anything: an unknown key
// also returns true. increment selects the step sizes through PositionSteps.
bool TPreview::KeyPress(char key, bool allowKeys, int increment) {
    if (!allowKeys) {
        return false;
    }
    try {
        PlaceModel(Scene.Player, Scene.DummyCubeVisible, key, PositionSteps(increment));
    } catch (...) {
        RethrowWithContext("KeyPress");
    }
    return true;
}

std::array<std::string, 3> TPreview::CaptionTexts() const {
    try {
        // Reads the same node that KeyPress changes, so texts fetched after a key show the new
        // placement.
        const TSceneNode& player = Scene.Player;
        const auto three = [](double a, double b, double c, int decimals) {
            return "(" + FormatFixed(a, decimals) + " " + FormatFixed(b, decimals) + " " +
                   FormatFixed(c, decimals) + ")";
        };
        // Scale gets two decimals, position one and rotation none, so smaller changes may not show
        // in the text although the stored value has moved.
        return {"Scale=" + three(player.Scale.X, player.Scale.Y, player.Scale.Z, 2),
                "Position=" + three(player.Position.X, player.Position.Y, player.Position.Z, 1),
                "Rotation=" + three(player.Pitch, player.Roll, player.Turn, 0)};
    } catch (...) {
        RethrowWithContext("UpdateCaption");
    }
}

} // namespace pellisca
