// Vec3: the engine's three-component vector, in metres for positions.
// Written here because engine/core depends on the standard library only.
#pragma once

#include <cmath>

namespace engine {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    // A zero s is not caught and gives infinities or NaNs; normalized() checks the length before
    // it divides.
    constexpr Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(double s) { return *this = *this * s; }
    // Exact comparison of each component, with no tolerance for rounding.
    constexpr bool operator==(const Vec3&) const = default;

    constexpr double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Operand order sets the sign: right().cross(up()) is (0, 0, 1), which is forward(), while
    // up().cross(right()) is (0, 0, -1).
    constexpr Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    constexpr Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    double length() const { return std::sqrt(dot(*this)); }
    // A vector of length 1e-12 or less has no usable direction and gives the zero vector, so
    // callers cannot count on a result of length 1.
    Vec3 normalized() const {
        const double len = length();
        return len > 1e-12 ? *this / len : Vec3{};
    }
    static double distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
    // t is not clamped: between 0 and 10, t = 0.25 gives 2.5 and t = 1.5 gives 15.
    static constexpr Vec3 lerp(const Vec3& a, const Vec3& b, double t) { return a + (b - a) * t; }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

inline constexpr Vec3 operator*(double s, const Vec3& v) { return v * s; }

}  // namespace engine
