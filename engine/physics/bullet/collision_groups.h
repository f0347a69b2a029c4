// Collision groups of the Bullet world. Trigger volumes and wheel sensors pair with nothing in
// the broadphase (their overlaps are tested on their own after each step) and stay out of wheel
// rays, so a trigger pad under a truck never holds it up.
#pragma once

namespace engine::bullet_groups {

constexpr int kStatic = 1 << 0;
constexpr int kDynamic = 1 << 1;
constexpr int kKinematic = 1 << 2;
constexpr int kTrigger = 1 << 3;
constexpr int kSensor = 1 << 4;
constexpr int kQuery = 1 << 5;  // ray casts

constexpr int kSolids = kStatic | kDynamic | kKinematic;
constexpr int kStaticMask = kDynamic | kQuery;
constexpr int kKinematicMask = kDynamic | kQuery;
constexpr int kDynamicMask = kSolids | kQuery;
constexpr int kVolumeMask = kQuery;

}  // namespace engine::bullet_groups
