// Image: a sprite drawn in an element's rectangle, tinted, optionally filled part way (gauges,
// timers). The fill is a double held within 0..1, so repeated small steps land exactly on the ends.
// Leans on engine/core reflection.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"

namespace engine {

// How a partial fill is drawn.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Component {
    CONVOY_COMPONENT(Image)

public:
    std::string sprite;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;
    bool preserveAspect = false;

    double fill() const { return m_fill_amount; }
    void set_fill(double amount);
    void add_fill(double delta) { set_fill(m_fill_amount + delta); }

private:
    void clamp_fill() { set_fill(m_fill_amount); }

    double m_fill_amount = 1.0;
};

}  // namespace engine

CONVOY_ENUM(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
