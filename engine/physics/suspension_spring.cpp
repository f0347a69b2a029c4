/*
 * Exposes the three spring settings by name, so that they can be used as a nested record.
 */
#include "engine/physics/suspension_spring.h"

namespace engine {

void SuspensionSpring::reflect(StructBuilder<SuspensionSpring>& b) {
    b.field("spring", &SuspensionSpring::spring);
    b.field("damper", &SuspensionSpring::damper);
    b.field("targetPosition", &SuspensionSpring::targetPosition);
}

}  // namespace engine
