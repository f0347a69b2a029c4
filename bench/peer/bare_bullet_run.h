// The peer workload on bare Bullet, as a careful program of its own would run it: a discrete
// dynamics world, two raycast vehicles on a point-to-point joint, loose cargo boxes, ghost-object
// triggers that read the step's own contact manifolds, and one stepSimulation(dt, 1, dt) per due
// step. It is the baseline Convoy's own run of the same workload is measured against.
#pragma once

#include "peer_workload.h"

namespace peer {

Figures run_bare_bullet(const Workload& workload);

}  // namespace peer
