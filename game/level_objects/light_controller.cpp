#include "game/level_objects/light_controller.h"

#include "engine/core/type_builder.h"
#include <string>

#include "engine/core/world.h"

void LightController::reflect(engine::TypeBuilder<LightController>& t) {
    t.op("playHornSound", &LightController::playHornSound);
    t.op("doubleIndicators", &LightController::doubleIndicators);
    t.op("leftIndOn", &LightController::leftIndOn);
    t.op("rightIndOn", &LightController::rightIndOn);
}

void LightController::note(const char* operation) { world().log().write(std::string("LightController.") + operation); }

void LightController::playHornSound() { note("playHornSound"); }
void LightController::doubleIndicators() { note("doubleIndicators"); }
void LightController::leftIndOn() { note("leftIndOn"); }
void LightController::rightIndOn() { note("rightIndOn"); }
