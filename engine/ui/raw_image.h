// RawImage: a whole texture drawn in an element's rectangle (camera feeds, pictures), tinted.
// Leans on engine/core reflection.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class RawImage : public Component {
    CONVOY_COMPONENT(RawImage)

public:
    std::string texture;
    Color color;
};

}  // namespace engine
