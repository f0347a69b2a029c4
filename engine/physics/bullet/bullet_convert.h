// Conversions between the engine's double vectors and Bullet's float ones.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace engine {

inline btVector3 to_bt(const Vec3& v) { return {btScalar(v.x), btScalar(v.y), btScalar(v.z)}; }

// The length is divided out in double before narrowing, so Bullet receives a quaternion that is
// unit length up to float rounding.
inline btQuaternion to_bt(const Quat& q) {
    const Quat n = q.normalized();
    return {btScalar(n.x), btScalar(n.y), btScalar(n.z), btScalar(n.w)};
}

inline btTransform to_bt(const Vec3& position, const Quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

inline Vec3 to_vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Normalised again after widening, since float components keep only about seven digits and their
// length error would otherwise carry over.
inline Quat to_quat(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.normalized(); }

}  // namespace engine
