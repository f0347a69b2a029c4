/*
 * Sums the straight ground distance between consecutive updates, ignoring height; start() takes
 * the first position so the first update measures from there.
 */
#include "odometer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace peer {

void Odometer::reflect(engine::TypeBuilder<Odometer>& t) { t.read_only("distance", &Odometer::distance); }

void Odometer::start() { m_last = transform().position(); }

void Odometer::update() {
    const engine::Vec3 at = transform().position();
    distance += std::hypot(at.x - m_last.x, at.z - m_last.z);
    m_last = at;
}

}  // namespace peer
