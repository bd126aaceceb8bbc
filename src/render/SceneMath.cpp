/*
 * Vector and 4 x 4 matrix arithmetic for the scene, with angles in degrees. Matrices are stored
 * column by column, entry (row, col) at M[col * 4 + row], and act on column vectors, so in a
 * product the right factor applies first. The builders write only the entries they need and rely
 * on a default Mat4 being the identity.
 */
#include "render/SceneMath.h"

#include <cmath>
#include <numbers>

namespace pellisca {

namespace {

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}

Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

Vec3 operator*(Vec3 a, float s) {
    return {a.X * s, a.Y * s, a.Z * s};
}

float Dot(Vec3 a, Vec3 b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}

// A zero vector comes back unchanged, without a division by zero, so callers can test the result's
// length.
Vec3 Normalise(Vec3 v) {
    const float length = Length(v);
    return length > 0.0f ? v * (1.0f / length) : v;
}

// Rodrigues' rotation formula.
Vec3 RotateAbout(Vec3 v, Vec3 axis, float degrees) {
    // The axis must have length 1. Turning (0, 0, 1) by 90 degrees about (0, 1, 0) gives (1, 0,
    // 0), the same sense as RotateY.
    const float a = Radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1.0f - c));
}

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 m;
    m.M[12] = t.X;
    m.M[13] = t.Y;
    m.M[14] = t.Z;
    return m;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 m;
    m.M[0] = s.X;
    m.M[5] = s.Y;
    m.M[10] = s.Z;
    return m;
}

Mat4 Mat4::RotateX(float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    Mat4 m;
    m.M[5] = c;
    m.M[6] = s;
    m.M[9] = -s;
    m.M[10] = c;
    return m;
}

Mat4 Mat4::RotateY(float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    Mat4 m;
    m.M[0] = c;
    m.M[2] = -s;
    m.M[8] = s;
    m.M[10] = c;
    return m;
}

Mat4 Mat4::RotateZ(float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    Mat4 m;
    m.M[0] = c;
    m.M[1] = s;
    m.M[4] = -s;
    m.M[5] = c;
    return m;
}

// The rows are right, up and backward, so the camera looks along -z, and the dot products move the
// eye to the origin. An up parallel to the view would make s zero and flatten the matrix.
Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    const Vec3 f = Normalise(target - eye);
    const Vec3 s = Normalise(Cross(f, up));
    const Vec3 u = Cross(s, f);
    Mat4 m;
    m.M[0] = s.X;
    m.M[4] = s.Y;
    m.M[8] = s.Z;
    m.M[1] = u.X;
    m.M[5] = u.Y;
    m.M[9] = u.Z;
    m.M[2] = -f.X;
    m.M[6] = -f.Y;
    m.M[10] = -f.Z;
    m.M[12] = -Dot(s, eye);
    m.M[13] = -Dot(u, eye);
    m.M[14] = Dot(f, eye);
    return m;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(Radians(fovYDegrees) / 2.0f);
    Mat4 m;
    // Clears the identity, since M[15] must be 0 here: M[11] puts -z into w for the perspective
    // division, which takes zNear to -1 and zFar to 1.
    m.M = {};
    m.M[0] = f / aspect;
    m.M[5] = f;
    m.M[10] = (zFar + zNear) / (zNear - zFar);
    m.M[11] = -1.0f;
    m.M[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return m;
}

// Maps the box to -1 to 1 on each axis: with left 0 and right 640, x = 320 lands on 0. Opposite
// sides must differ.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 m;
    m.M[0] = 2.0f / (right - left);
    m.M[5] = 2.0f / (top - bottom);
    m.M[10] = -2.0f / (zFar - zNear);
    m.M[12] = -(right + left) / (right - left);
    m.M[13] = -(top + bottom) / (top - bottom);
    m.M[14] = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, col);
            }
            r.M[col * 4 + row] = sum;
        }
    }
    return r;
}

} // namespace pellisca
