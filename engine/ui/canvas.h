// Canvas: the root of an interface tree. Its rectangle is the whole screen, and it scales its
// elements from a reference resolution to the real screen. Leans on engine/core reflection.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec2.h"

namespace engine {

class Canvas : public Component {
    CONVOY_COMPONENT(Canvas)

public:
    // The screen size the layout was authored for.
    Vec2 referenceResolution{1280, 720};
    // 0 scales by the width ratio, 1 by the height ratio, between blends them.
    float matchWidthOrHeight = 0.5f;
    // Higher orders draw above lower ones.
    int sortingOrder = 0;

private:
    void clamp_match();
};

}  // namespace engine
