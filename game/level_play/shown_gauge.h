// ShownGauge: a Gauge and the image that shows it. Every change is written to the image's fill, so
// what the player sees (and what a test reads there) is the gauge. A fill written on the image from
// outside (a scenario script's "set", a test standing in for a zone) is taken over as the gauge's
// value the next time it is used, so the two never disagree. Leans on engine/ui's Image.
#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "game/level_play/gauge.h"

namespace engine {
class Image;
}

class ShownGauge {
public:
    // image is the controller's field, read each time: the scene may point it elsewhere.
    explicit ShownGauge(const engine::Ref<engine::Image>& image) : m_image(image) {}

    double value() const;
    bool full() const { return value() == 1.0; }
    void set(double value);
    void add(double step);

private:
    const engine::Ref<engine::Image>& m_image;
    // Reading takes an outside write over, so even a const read may update them.
    mutable Gauge m_gauge;
    mutable std::optional<double> m_shown;  // the fill this gauge last wrote or took over

    void take_over_outside_write() const;
    void show();
};
