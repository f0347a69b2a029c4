// SteeringWheel: the on-screen wheel. The front end's drag (or the scenario runner) turns it to
// an angle; released, it springs back to centre. steer() is the angle over maxAngle, -1..1,
// positive to the right; 0 while disabled or hidden. Leans on engine/core reflection only.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class SteeringWheel : public Component, public PointerHandler {
    CONVOY_COMPONENT(SteeringWheel)

public:
    // Degrees of wheel turn for full lock either way.
    float maxAngle = 270;
    // Degrees per second back toward centre once released.
    float returnSpeed = 540;

    // Grabs the wheel at this angle (degrees, positive right), held within ±maxAngle.
    void set_angle(double degrees);
    // Lets go: the wheel returns to centre.
    void release() { m_held = false; }
    double angle() const { return m_angle; }
    bool held() const { return m_held; }
    double steer() const;

    // A finger turns the wheel by the angle it sweeps around the wheel's centre.
    void pointer_down(const PointerEvent& event) override;
    void pointer_drag(const PointerEvent& event) override;
    void pointer_up(const PointerEvent&, bool) override { release(); }
    double drawn_turn() const override { return m_angle; }

    void update() override;
    void on_disable() override;

private:
    double m_angle = 0;
    bool m_held = false;
    // Where the finger was last, as an angle around the centre (degrees, counter-clockwise).
    double m_grip = 0;
};

}  // namespace engine
