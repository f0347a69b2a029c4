// The peer workload through Convoy itself: the workload written out as a scene file the game's
// loader reads (a Rigidbody truck and trailer on WheelColliders and a BallJoint, cargo, trigger
// BoxColliders, static boxes and kinematic patrols) on the game's own engine set-up, driven either
// by a scenario script through the game's runner (`set` lines on the wheels, `frames 1`) or by
// code writing the same wheel fields before every frame. Both give the same numbers bit for bit.
#pragma once

#include <string>

#include "peer_workload.h"

namespace peer {

enum class ConvoyDriver { Script, Api };

// folder: where the scene and script files go. False with a message when the game refuses them.
bool run_convoy(const Workload& workload, ConvoyDriver driver, const std::string& folder, Figures& out,
                std::string& error);

}  // namespace peer
