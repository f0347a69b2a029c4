// Handles to what a PhysicsBackend made for PhysicsSystem: bodies, static colliders, trigger
// volumes, joints and vehicles. Each kind is its own type, so a trigger's handle cannot be handed
// to remove_static, and a default handle is the invalid one (a joint end on the world, a collider
// the backend has not built). The backend picks the numbers; ordering follows them.
#pragma once

#include <compare>

namespace engine {

template <class Kind>
class PhysicsHandle {
public:
    constexpr PhysicsHandle() = default;
    constexpr explicit PhysicsHandle(int value) : m_value(value) {}

    constexpr bool valid() const { return m_value >= 0; }
    constexpr int value() const { return m_value; }

    friend constexpr auto operator<=>(const PhysicsHandle&, const PhysicsHandle&) = default;

private:
    int m_value = -1;
};

using BodyHandle = PhysicsHandle<struct BodyHandleKind>;
using StaticHandle = PhysicsHandle<struct StaticHandleKind>;
using TriggerHandle = PhysicsHandle<struct TriggerHandleKind>;
using JointHandle = PhysicsHandle<struct JointHandleKind>;
using VehicleHandle = PhysicsHandle<struct VehicleHandleKind>;

}  // namespace engine
