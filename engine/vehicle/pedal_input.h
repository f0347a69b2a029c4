// PedalInput: one on-screen driving control (gas, brake, steer left/right, handbrake). A pointer
// press or the keyboard mapper sets its target 1/0, the scenario runner an analog target; the
// value eases toward the target at `sensitivity` per second of game time, so pause freezes it.
// A disabled pedal, or one on a hidden object, reads 0 whatever presses it; a live one is on the
// world's PedalBoard. Leans on engine/core reflection only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

enum class PedalKind { Throttle, Brake, SteerLeft, SteerRight, Handbrake };
// How many kinds there are: tables indexed by kind have this size.
inline constexpr int kPedalKinds = static_cast<int>(PedalKind::Handbrake) + 1;

class PedalInput : public Component, public PointerHandler {
    CONVOY_COMPONENT(PedalInput)

public:
    PedalKind pedal = PedalKind::Throttle;
    // Units per second toward the target; large values make the pedal instant.
    float sensitivity = 5;

    // Pointer down (target 1) or up (target 0).
    void press(bool down) { m_target = down ? 1.0 : 0.0; }
    // An analog target, held within 0..1.
    void set_target(double v);
    double target() const { return m_target; }
    // The current value; 0 while disabled or hidden.
    double input() const;

    // A finger on the pedal holds it down until it lifts, wherever it has slid to.
    void pointer_down(const PointerEvent&) override { press(true); }
    void pointer_up(const PointerEvent&, bool) override { press(false); }

    void update() override;
    void on_enable() override;
    void on_disable() override;

private:
    double m_target = 0;
    double m_value = 0;
};

}  // namespace engine

CONVOY_ENUM(engine::PedalKind, "Throttle", "Brake", "SteerLeft", "SteerRight", "Handbrake");
