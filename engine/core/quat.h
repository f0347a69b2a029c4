// Quat: unit quaternion rotations, with Euler angles in degrees as the engine reports them
// (applied z, then x, then y; read back in 0..360).
#pragma once

#include "engine/core/vec3.h"

namespace engine {

struct Quat {
    double x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat angle_axis(double degrees, const Vec3& axis);
    static Quat euler(const Vec3& degrees);
    static Quat euler(double x, double y, double z) { return euler(Vec3{x, y, z}); }
    // Rotation that turns +Z towards forward with +Y as close to up as possible.
    static Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3::up());
    static Quat slerp(const Quat& a, const Quat& b, double t);
    static double angle(const Quat& a, const Quat& b);

    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
    constexpr bool operator==(const Quat&) const = default;

    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    double dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    // Euler angles in degrees, each in [0, 360).
    Vec3 euler_angles() const;
};

}  // namespace engine
