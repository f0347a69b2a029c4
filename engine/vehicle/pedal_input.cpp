/*
 * Eases a pedal's value towards its target on each update and keeps the pedal on the world's
 * PedalBoard while enabled; presses change only the target.
 */
#include "engine/vehicle/pedal_input.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/vehicle/pedal_board.h"

namespace engine {

void PedalInput::reflect(TypeBuilder<PedalInput>& t) {
    t.field("pedal", &PedalInput::pedal);
    t.field("sensitivity", &PedalInput::sensitivity);
    t.read_only("value", &PedalInput::m_value);
    t.read_only("target", &PedalInput::m_target);
    t.op("Press", &PedalInput::press);
    t.op("SetTarget", &PedalInput::set_target);
}

void PedalInput::set_target(double v) { m_target = std::clamp(v, 0.0, 1.0); }

double PedalInput::input() const { return is_active_and_enabled() ? m_value : 0.0; }

void PedalInput::update() {
    // At sensitivity 5 and a 0.02 s frame the step is 0.1, so a full press takes 0.2 s. A negative
    // sensitivity counts as 0 and freezes the value.
    const double step = std::max(0.0, static_cast<double>(sensitivity)) * world().time().delta_time();
    if (m_value < m_target) {
        m_value = std::min(m_target, m_value + step);
    } else {
        m_value = std::max(m_target, m_value - step);
    }
}

void PedalInput::on_enable() {
    if (PedalBoard* board = PedalBoard::of(world())) board->join(*this);
}

// A pedal switched back on rises from rest instead of jumping to where it was left.
void PedalInput::on_disable() {
    // m_target is kept, so a pedal still held rises again once enabled.
    m_value = 0;
    if (PedalBoard* board = PedalBoard::of(world())) board->leave(*this);
}

}  // namespace engine
