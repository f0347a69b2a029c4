// hideShowNative: a pair of interface-button operations that show or hide one native-ad panel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class hideShowNative : public engine::Component {
    CONVOY_COMPONENT(hideShowNative)

public:
    engine::Ref<engine::GameObject> nativeadObject;

    void show();
    void Hide();
};
