#include "game/level_objects/level_objects_types.h"

#include "engine/core/type_registry.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_objects/car_parking.h"
#include "game/level_objects/check_for_truck.h"
#include "game/level_objects/cylinder_script.h"
#include "game/level_objects/light_controller.h"
#include "game/level_objects/navigation_script.h"
#include "game/level_objects/parking_manager.h"
#include "game/level_objects/script_on_cylinder.h"
#include "game/level_objects/truck_parking.h"
#include "game/level_objects/tyre_rotation.h"

void register_level_objects_types(engine::TypeRegistry& types) {
    types.add<Parking_Manager>();
    types.add<Car_Parking>();
    types.add<TruckParking>();
    types.add<CheckForTruck>();
    types.add<LightController>();
    types.add<AirplaneScript>();
    types.add<CylinderScript>();
    types.add<ScriptOnCylinder>();
    types.add<TyreRotation>();
    types.add<NavigationScript>();
}
