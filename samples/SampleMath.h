#pragma once

// The little vector algebra the sample model is built with: points in the
// game's mesh axes (x forward, y to the side, z up), rotations in degrees.

#include <cmath>
#include <numbers>

namespace pellisca::sample {

struct Vec3 {
    double X = 0, Y = 0, Z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
inline Vec3 operator*(Vec3 a, double k) {
    return {a.X * k, a.Y * k, a.Z * k};
}
inline double Dot(Vec3 a, Vec3 b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
inline double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// A rotation as its three columns.
struct Mat3 {
    Vec3 C0{1, 0, 0}, C1{0, 1, 0}, C2{0, 0, 1};
};

inline Vec3 operator*(const Mat3& m, Vec3 v) {
    return m.C0 * v.X + m.C1 * v.Y + m.C2 * v.Z;
}
inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    return {a * b.C0, a * b.C1, a * b.C2};
}

// Right-handed turns about each axis. About y, a positive angle tips an
// upright part forward (towards +x) and swings a hanging one backward.
inline Mat3 RotX(double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {{1, 0, 0}, {0, c, s}, {0, -s, c}};
}
inline Mat3 RotY(double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
}
inline Mat3 RotZ(double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}

// A rigid motion: p -> Rotation * p + Offset.
struct Motion {
    Mat3 Rotation;
    Vec3 Offset;
    Vec3 Apply(Vec3 p) const { return Rotation * p + Offset; }
};

// First b, then a.
inline Motion Then(const Motion& a, const Motion& b) {
    return {a.Rotation * b.Rotation, a.Rotation * b.Offset + a.Offset};
}

// A turn about a pivot point.
inline Motion TurnAbout(Vec3 pivot, const Mat3& rotation) {
    return {rotation, pivot - rotation * pivot};
}

} // namespace pellisca::sample
