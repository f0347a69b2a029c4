// Setting up the vehicle package in a world: its component classes for scenes, its settings and
// the keyboard-to-pedal mapping. The package sits on engine/physics, so physics goes in first.
#pragma once

#include "engine/core/status.h"

namespace engine {

class TypeRegistry;
class World;

// VehicleController, DrivingCamera, HoodCameraMount, WheelCameraMount, DashboardButton,
// MobileButtons, PedalInput and SteeringWheel.
void register_vehicle_types(TypeRegistry& types);

// Registers the types and adds VehicleSettings and KeyboardPedals (once). Fails when physics has
// not been installed in this world.
Status install_vehicle(World& world);

}  // namespace engine
