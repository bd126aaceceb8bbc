#pragma once

// Vectors and 4x4 matrices of the scene (column-major, as OpenGL takes them).

#include <array>

namespace pellisca {

struct Vec3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    bool operator==(const Vec3&) const = default;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float s);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
float Length(Vec3 v);
// The unit vector along v; (0, 0, 0) stays as it is.
Vec3 Normalise(Vec3 v);
// v turned by degrees about the unit axis (right-handed).
Vec3 RotateAbout(Vec3 v, Vec3 axis, float degrees);

struct Mat4 {
    std::array<float, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // M[col * 4 + row]
    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    // Right-handed rotation by degrees about the x, y or z axis.
    static Mat4 RotateX(float degrees);
    static Mat4 RotateY(float degrees);
    static Mat4 RotateZ(float degrees);
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    float At(int row, int col) const { return M[col * 4 + row]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);

} // namespace pellisca
