/*
 * Settles the image's fill into the gauge before each use and writes each change back.
 */
#include "game/level_play/shown_gauge.h"

#include "engine/ui/image.h"

void ShownGauge::take_over_outside_write() const {
    engine::Image* image = m_image.get();
    // m_shown starts empty and so equals no fill, which makes the first use adopt whatever the
    // scene put on the image.
    if (!image || m_shown == image->fill()) return;
    m_gauge.set(image->fill());
    m_shown = image->fill();
}

void ShownGauge::show() {
    engine::Image* image = m_image.get();
    if (!image) return;
    image->set_fill(m_gauge.value());
    // Read back from the image, not from the gauge, so a fill the image adjusted is not mistaken
    // for an outside write.
    m_shown = image->fill();
}

double ShownGauge::value() const {
    take_over_outside_write();
    return m_gauge.value();
}

void ShownGauge::set(double value) {
    take_over_outside_write();
    m_gauge.set(value);
    show();
}

void ShownGauge::add(double step) {
    take_over_outside_write();
    m_gauge.add(step);
    show();
}
