// NavMeshAgent: moves its object over the navigation mesh of the surface it stands in, towards a
// destination, turning its yaw towards where it goes. Field writes (speed 0 to stop, 7 to go) take
// effect in the next navigation step. A disabled agent stands still where it is, and so does one
// whose settings are out of range (said once in the log). NavSystem does the stepping and writes
// the transform.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vec3.h"
#include "engine/nav/nav_backend_types.h"

namespace engine {

class NavMeshSurface;

class NavMeshAgent final : public Component {
    CONVOY_COMPONENT(NavMeshAgent)

public:
    float speed = 3.5f;         // m/s
    float acceleration = 8.0f;  // m/s²
    float angularSpeed = 120;   // degrees/s
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2.0f;

    // Heads for the mesh point nearest target; false (and the old destination kept) when there is
    // no mesh here or no walkable point near target.
    bool set_destination(const Vec3& target);
    // Along the path to the destination; 0 before any destination was set.
    double remaining_distance() const;
    bool has_destination() const { return m_has_destination; }
    const Vec3& destination() const { return m_destination; }
    Vec3 velocity() const { return m_velocity; }
    // The surface whose mesh the agent walks on, once it has joined one.
    NavMeshSurface* surface() const { return m_surface.get(); }

    NavAgentParams params() const;
    // Finite and within nav_limits (nav_backend_types.h); the message names the field.
    Status check_settings() const;

    void on_enable() override;
    void on_disable() override;

private:
    friend class NavSystem;

    Ref<NavMeshSurface> m_surface;
    int m_crowd_id = -1;
    NavAgentParams m_sent;  // what the crowd was last told
    bool m_has_destination = false;
    bool m_heading = false;  // the crowd has the destination as its target
    bool m_join_reported = false;
    bool m_settings_reported = false;
    Vec3 m_destination;
    Vec3 m_velocity;
    std::uint64_t m_written_version = 0;
};

}  // namespace engine
