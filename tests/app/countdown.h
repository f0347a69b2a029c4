// Countdown: the runner tests' game component. A repeating 1 s timer counts down and shows the
// count on a Text, a timed sequence changes its label on game time, update() copies the input it
// sees into read-only fields, and its fields cover each kind the runner prints and sets.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace convoy_test {

class Countdown : public engine::Component {
    CONVOY_COMPONENT(Countdown)

public:
    int remaining = 3;
    float rate = 1;
    std::string label = "ready";
    engine::Ref<engine::Text> display;
    engine::Ref<engine::Image> gauge;
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::GameObject>> trucks;
    std::vector<int> laps;
    // Another countdown, or this one: a reference a path can follow as far as it likes.
    engine::Ref<Countdown> partner;
    // Saved to the store by its change hook, so a refused write must never reach the hook.
    int best = 0;

    void start() override;
    void update() override;
    void on_disable() override { ++m_disables; }

    void tick();
    void add(int seconds) { set_remaining(remaining + seconds); }
    void scale(float r) { rate = r; }
    void rename(std::string text) { label = std::move(text); }
    void show(engine::GameObject* object) { panel = object; }
    engine::Routine flash();
    void quit();

private:
    void set_remaining(int value);
    void clamp_remaining() { set_remaining(remaining); }
    void save_best();

    bool m_started = false;
    int m_ticks = 0;
    int m_disables = 0;
    bool m_horn = false;
    bool m_brake = false;
    double m_steer = 0;
};

}  // namespace convoy_test
