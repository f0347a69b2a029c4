// Text: a line or block of text in an element's rectangle (timers, counts, messages).
// Leans on engine/core reflection.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Component {
    CONVOY_COMPONENT(Text)

public:
    std::string text;
    Color color = Color::black();
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
};

}  // namespace engine

CONVOY_ENUM(engine::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
