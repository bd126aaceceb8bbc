#pragma once

namespace pellisca {

// What one positioning key changes for the increment chosen in "Increments
// used": 0 Small, 1 Medium, 2 Big. Added in double, so that a step up and a
// step down give the value back.
struct TPositionSteps {
    double Move = 0;     // scene units
    double Rotation = 0; // degrees
    double Scale = 0;
};

// Throws PelliscaError "no increment N" for an increment other than 0, 1 or 2.
TPositionSteps PositionSteps(int increment);

} // namespace pellisca
