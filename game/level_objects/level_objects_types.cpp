/*
 * Gathers the component classes of this folder in one function that adds them to the registry it
 * is given. It needs the full definition of each class, hence the long include list, while callers
 * need only the small header with its forward declaration.
 */
#include "game/level_objects/level_objects_types.h"

#include "engine/core/type_registry.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_objects/animal_pose.h"
#include "game/level_objects/assests_script.h"
#include "game/level_objects/barierr_script.h"
#include "game/level_objects/barrier_arm.h"
#include "game/level_objects/blast_effect.h"
#include "game/level_objects/car_parking.h"
#include "game/level_objects/check_for_truck.h"
#include "game/level_objects/cylinder_script.h"
#include "game/level_objects/explosion_script.h"
#include "game/level_objects/light_controller.h"
#include "game/level_objects/military_sound_effects.h"
#include "game/level_objects/mines_script.h"
#include "game/level_objects/missile_fire_scirpt.h"
#include "game/level_objects/missile_trail.h"
#include "game/level_objects/navigation_script.h"
#include "game/level_objects/parking_manager.h"
#include "game/level_objects/script_on_cylinder.h"
#include "game/level_objects/truck_effects.h"
#include "game/level_objects/truck_parking.h"
#include "game/level_objects/tyre_rotation.h"
#include "game/level_objects/zebra_controller_script.h"

// A new component here needs both its include above and an add line below. IndState has no line
// because it is a plain enum whose name table sits beside its definition, not a component. The
// template argument is the C++ class name, so odd spellings such as barierrScript and
// MissileFireScirpt must match their headers exactly.
void register_level_objects_types(engine::TypeRegistry& types) {
    types.add<Parking_Manager>();
    types.add<Car_Parking>();
    types.add<TruckParking>();
    types.add<TruckEffects>();
    types.add<CheckForTruck>();
    types.add<LightController>();
    types.add<AirplaneScript>();
    types.add<CylinderScript>();
    types.add<ScriptOnCylinder>();
    types.add<TyreRotation>();
    types.add<NavigationScript>();
    types.add<MinesScript>();
    types.add<AssestsScript>();
    types.add<MissileFireScirpt>();
    types.add<ExplosionScript>();
    types.add<MilitarySoundEffects>();
    types.add<barierrScript>();
    types.add<ZebraControllerScript>();
    types.add<BlastEffect>();
    types.add<MissileTrail>();
    types.add<BarrierArm>();
    types.add<AnimalPose>();
}
