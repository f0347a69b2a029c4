// TruckEffects: what a truck shows of its driving: tail lamps that glow brighter while it brakes,
// exhaust that puffs and thickens with the engine's revs, and dust behind the wheels that touch
// dirt. Visual only: it reads the VehicleController on its object and writes materials and
// particle emitters, never a body. Leans on engine/vehicle, engine/render and engine/physics.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"

namespace engine {
class VehicleController;
}

class TruckEffects : public engine::Component {
    CONVOY_COMPONENT(TruckEffects)

public:
    // The tail lamps of the truck and of its trailer.
    std::vector<engine::Ref<engine::MeshRenderer>> brakeLights;
    engine::Color brakeColor{1, 0.08, 0.05, 1};
    float tailGlow = 0.35f;
    float brakeGlow = 1;

    engine::Ref<engine::ParticleEmitter> exhaust;
    float idleSmoke = 2;   // puffs per second at idle
    float revSmoke = 14;   // puffs per second at the top of the rev range
    // Dust emitters, each behind the wheel at the same place in dustWheels.
    std::vector<engine::Ref<engine::ParticleEmitter>> dust;
    std::vector<engine::Ref<engine::WheelCollider>> dustWheels;
    // The level's ground is dirt (false on paved roads and concrete).
    bool dusty = true;

    void start() override;
    void update() override;

    // 0 at idle (or with the engine off), 1 at the governed top of the rev range.
    static double rev_share(const engine::VehicleController& vehicle);

private:
    void show_brakes(bool braking);
    void puff(const engine::VehicleController& vehicle);
    void raise_dust();

    std::vector<engine::Color> m_tail_colors;
    float m_exhaust_size = 0;
    engine::Color m_exhaust_color;
    double m_last_throttle = 0;
};
