// PedalBoard: the world's live pedals. A PedalInput joins when it comes alive (enabled on an
// active object) and leaves when it is disabled, hidden or destroyed, so reading the driver's
// pedals every fixed step costs the pedals, not a walk of the scene. Installed by install_vehicle.
// Leans on engine/core (WorldSystem) and PedalInput.
#pragma once

#include <array>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/vehicle/pedal_input.h"

namespace engine {

class PedalBoard final : public WorldSystem {
public:
    using Totals = std::array<double, kPedalKinds>;

    // The world's board, or nullptr before install_vehicle.
    static PedalBoard* of(const World& world);

    void join(PedalInput& pedal);
    void leave(PedalInput& pedal);
    // The largest value of each kind among the live pedals (0 for a kind with none).
    Totals totals() const;

    void component_destroyed(World& world, Component& component) override;

private:
    std::vector<PedalInput*> m_live;
};

}  // namespace engine
