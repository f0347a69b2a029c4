/*
 * Prepares a world for vehicles by registering the component types and adding the systems they
 * work with. install_vehicle checks for physics before it changes anything, so a refused call
 * leaves the world as it was and can be repeated once physics is in.
 */
#include "engine/vehicle/vehicle_types.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/vehicle/dashboard_button.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/hood_camera_mount.h"
#include "engine/vehicle/keyboard_pedals.h"
#include "engine/vehicle/mobile_buttons.h"
#include "engine/vehicle/pedal_board.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_controls.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "engine/vehicle/wheel_camera_mount.h"

namespace engine {

// Components only; the world systems are added by install_vehicle, so registering types alone
// gives no settings or pedal board.
void register_vehicle_types(TypeRegistry& types) {
    types.add<VehicleController>();
    types.add<DrivingCamera>();
    types.add<HoodCameraMount>();
    types.add<WheelCameraMount>();
    types.add<DashboardButton>();
    types.add<MobileButtons>();
    types.add<PedalInput>();
    types.add<SteeringWheel>();
}

Status install_vehicle(World& world) {
    // Vehicles are wheels on rigid bodies; without the physics types nothing would move.
    if (!world.types().find("WheelCollider") || !world.types().find("Rigidbody")) {
        return Status::error("the vehicle package needs physics: install physics before vehicles");
    }
    register_vehicle_types(world.types());
    // Each system is added only if absent, so a second install keeps the existing VehicleSettings
    // and the values already set in it.
    if (!world.system<VehicleSettings>()) world.add_system(std::make_unique<VehicleSettings>());
    if (!world.system<PedalBoard>()) world.add_system(std::make_unique<PedalBoard>());
    if (!world.system<KeyboardPedals>()) world.add_system(std::make_unique<KeyboardPedals>());
    if (!world.system<SteeringControls>()) world.add_system(std::make_unique<SteeringControls>());
    return Status::ok();
}

}  // namespace engine
