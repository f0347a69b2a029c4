// GameManger1: a level flag holder without behaviour, kept because scenes carry it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"

class GameManger1 : public engine::Component {
    CONVOY_COMPONENT(GameManger1)

public:
    bool isGame = false;
};
