// SteeringWheel: the on-screen wheel. The front end's drag (or the scenario runner) turns it to
// an angle; released, it springs back to centre. steer() is the angle over maxAngle, -1..1,
// positive to the right; 0 while disabled or hidden. Leans on engine/core reflection only.
#pragma once

#include "engine/core/component.h"

namespace engine {

class SteeringWheel : public Component {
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

    void update() override;
    void on_disable() override;

private:
    double m_angle = 0;
    bool m_held = false;
};

}  // namespace engine
