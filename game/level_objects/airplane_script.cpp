#include "game/level_objects/airplane_script.h"

#include "engine/core/type_builder.h"

void AirplaneScript::reflect(engine::TypeBuilder<AirplaneScript>& t) {
    t.field("index", &AirplaneScript::index);
    t.field("speed", &AirplaneScript::speed);
    t.field("i", &AirplaneScript::i);
}
