// The names the game looks its scenes up by: objects, tags, animator parameters and sprites the
// level designers keep when they move things (docs/scene-contract.md lists where each one lives).
// Free of the engine, so the app, its autopilot and the tests can spell them from here too.
#pragma once

namespace scene_names {

// ---- objects of the gameplay scene ----
inline constexpr const char* kGameManager = "Game_Manager";  // carries the level controller
inline constexpr const char* kAirPlane = "AirPlane";
inline constexpr const char* kAfter = "After";  // the prepared rigs, child i for truck i
inline constexpr const char* kParkingImage = "ParkingImage";

// Driving controls on the gameplay panel; each one's first child is its level-1 hint marker.
inline constexpr const char* kGearButton = "GearBtn";
inline constexpr const char* kCameraButton = "Camera";
inline constexpr const char* kGasPedal = "Gas";
inline constexpr const char* kBrakePedal = "Brake";

// Children of a level object.
inline constexpr const char* kTrailer = "Trailer";
inline constexpr const char* kAssets = "Assets";  // the cargo, one piece per child
inline constexpr const char* kPoints = "Points";  // the checkpoints, shown after the hook-up
inline constexpr const char* kAirPlanePosition = "AirPlanePosition";
inline constexpr const char* kRoute = "Route";  // the drive from the hook-up to the bay, point by point

// The trailer's approach check volumes: the heavy truck has its own.
inline constexpr const char* kCheckFor = "CheckFor";
inline constexpr const char* kCheckForHeavyTruck = "CheckFor2";

// The trailer's four hook-up markers; the first one keeps the verdict.
inline constexpr const char* kHookUpMarker1 = "Cube11";
inline constexpr const char* kHookUpMarker2 = "Cube2";
inline constexpr const char* kHookUpMarker3 = "Cube3";
inline constexpr const char* kHookUpMarker4 = "Cube4";

// The two markers of a two-marker destination.
inline constexpr const char* kParkingMarker1 = "Cube1";
inline constexpr const char* kParkingMarker2 = "Cube2";

// Parts of a truck.
inline constexpr const char* kBaseCollider = "Base_Collider";  // how zones recognise the truck
inline constexpr const char* kCamPos = "CamPos";               // the camera spot during the hook-up fade
inline constexpr const char* kBackCam = "BackCam";
inline constexpr const char* kFrontCam = "ForntCam";
inline constexpr const char* kAllAudioSources = "All Audio Sources";

// The heavy truck's rig under "After": a group and the rig inside it share the name.
inline constexpr const char* kHeavyTruckRig = "Truck4";
inline constexpr const char* kHeavyTruckCargo = "Assets4";

// Sound objects a truck's LightController makes as its children while they play.
inline constexpr const char* kHornSound = "hornSound";
inline constexpr const char* kIndicatorSound = "indicatorSound";
inline constexpr const char* kWindShieldSound = "windShieldSound";
inline constexpr const char* kRadioChatterSound = "radioChatter";
inline constexpr const char* kBrakeSound = "brakeSound";
inline constexpr const char* kReverseSound = "reverseSound";
inline constexpr const char* kLightsOnSound = "lightsOnSound";
inline constexpr const char* kParkSound = "parkSound";

// ---- the canvas ----
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kGamePlayPanel = "GamePlayPanel";
// The driving controls as paths from the canvas, for what presses them from outside the scene (the
// keyboard, the game pad, the autopilot).
inline constexpr const char* kGearButtonPath = "GamePlayPanel/GearBtn";
inline constexpr const char* kCameraButtonPath = "GamePlayPanel/Camera";
inline constexpr const char* kGasPedalPath = "GamePlayPanel/Gas";
inline constexpr const char* kBrakePedalPath = "GamePlayPanel/Brake";
// The controls panel's method buttons, by the stored control method 1 tilt, 2 wheel, 3 buttons.
inline constexpr const char* kControlsPanel = "controlsPanel";
inline constexpr const char* kControlMethodButtons[] = {"TiltBtn", "SteeringWheelBtn", "ArrowsBtn"};

// ---- tags ----
inline constexpr const char* kLevelObjectTag = "levelObj";
inline constexpr const char* kPlayerCarTag = "PlayerCar";  // a truck's root
inline constexpr const char* kPlayerTag = "Player";        // a truck's collider objects
inline constexpr const char* kParkingMarker1Tag = "parking1";
inline constexpr const char* kParkingMarker2Tag = "parking2";
inline constexpr const char* kAirPlanePointsTag = "airPlanePoints";

// ---- animator parameters and sprites ----
inline constexpr const char* kPanelShownParameter = "x";  // panels slide away on it, the info panel hints
// The gear button's reverse picture: a truck leaving the hook-up in it is shifted forward.
inline constexpr const char* kReverseGearSprite = "4";

// ---- layout ----
// The scenes by build index.
inline constexpr int kMenuScene = 0;
inline constexpr int kGameplayScene = 1;
// The garage slot whose truck has its own trailer check, rig group and cargo.
inline constexpr int kHeavyTruck = 3;
// How many of a truck's "All Audio Sources" go quiet with an outcome.
inline constexpr int kTruckSoundsSilenced = 7;

}  // namespace scene_names
