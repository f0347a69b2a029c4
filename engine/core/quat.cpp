/*
 * Builds rotations from an axis and angle, from Euler angles or from a view direction, and
 * combines, blends and reads them back. Angles are degrees at the interface and radians inside. In
 * a product the right-hand rotation acts first; euler and euler_angles both depend on that and on
 * the same axis order, so they must change together.
 */
#include "engine/core/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

double wrap_degrees(double d) {
    // fmod keeps the sign of its input, so -450 becomes -90 and then 270.
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    // Values within rounding of 360 read as 0, as an engine reports them.
    if (d >= 360.0 - 1e-9) d = 0;
    return d;
}

}  // namespace

Quat Quat::angle_axis(double degrees, const Vec3& axis) {
    const Vec3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives y = w = sin 45 = 0.7071.
    const double half = degrees * kDeg * 0.5;
    const double s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(const Vec3& d) {
    // z first, then x, then y: q = qy * qx * qz.
    return angle_axis(d.y, Vec3::up()) * angle_axis(d.x, Vec3::right()) *
           angle_axis(d.z, Vec3::forward());
}

Quat Quat::look_rotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.length() < 0.5) return identity();
    Vec3 r = up.cross(f);
    // When up lies along f their cross product vanishes; the world's right with its part along f
    // removed serves instead.
    if (r.length() < 1e-9) r = Vec3::right().cross(f).cross(f) * -1.0;
    r = r.normalized();
    const Vec3 u = f.cross(r);
    // Rotation matrix columns r, u, f to quaternion.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    Quat q;
    // s is four times the component being solved for, and each branch picks one that is well away
    // from 0 to divide by. A half turn about y has trace -1 and m11 = 1, so s = 4 and y = 1.
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& b_in, double t) {
    t = std::clamp(t, 0.0, 1.0);
    Quat b = b_in;
    double d = a.dot(b);
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to 0, so a straight blend, normalized again,
    // replaces the division below. It also keeps a dot product rounded above 1 away from acos.
    if (d > 0.9995) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    const double theta = std::acos(d);
    const double sa = std::sin((1 - t) * theta) / std::sin(theta);
    const double sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

double Quat::angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal, so the result stays within 0 to 180; min keeps
    // rounding from pushing acos out of its domain.
    const double d = std::min(std::fabs(a.dot(b)), 1.0);
    return 2.0 * std::acos(d) / kDeg;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    // Gives q * v * inverse(q) without building the products; it holds only for a unit quaternion.
    const Vec3 q{x, y, z};
    const Vec3 t = q.cross(v) * 2.0;
    return v + t * w + q.cross(t);
}

Quat Quat::normalized() const {
    const double n = std::sqrt(dot(*this));
    if (n < 1e-12) return identity();
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::euler_angles() const {
    // Inverse of q = qy * qx * qz.
    const double sinx = std::clamp(2.0 * (w * x - y * z), -1.0, 1.0);
    double ex = std::asin(sinx);
    double ey = 0, ez = 0;
    // Both arguments of each atan2 shrink with the cosine of the x angle, so near 90 degrees up or
    // down they are mostly rounding noise.
    if (std::fabs(sinx) < 0.999999) {
        ey = std::atan2(2.0 * (w * y + x * z), 1.0 - 2.0 * (x * x + y * y));
        ez = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (x * x + z * z));
    } else {
        // Gimbal lock: fold the whole turn into y.
        ey = std::atan2(-2.0 * (x * z - w * y), 1.0 - 2.0 * (y * y + z * z));
        ez = 0;
    }
    return {wrap_degrees(ex / kDeg), wrap_degrees(ey / kDeg), wrap_degrees(ez / kDeg)};
}

}  // namespace engine
