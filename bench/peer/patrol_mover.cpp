/*
 * Derives each pose from a count of fixed steps rather than from frame time, so the motion doesn't
 * depend on the frame rate.
 */
#include "patrol_mover.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/rigidbody.h"
#include "peer_workload.h"

namespace peer {

void PatrolMover::reflect(engine::TypeBuilder<PatrolMover>& t) {
    t.field("centre", &PatrolMover::centre);
    t.field("lane", &PatrolMover::lane);
}

void PatrolMover::fixed_update() {
    auto* body = game_object().get_component<engine::Rigidbody>();
    // A step without a Rigidbody isn't counted, so the patrol's clock waits for one.
    if (!body) return;
    // Where the step about to run should leave it.
    ++m_steps;
    const double t = static_cast<double>(m_steps) * engine::Time::kFixedStep;
    body->move_position(centre + lane * patrol_offset(t));
}

}  // namespace peer
