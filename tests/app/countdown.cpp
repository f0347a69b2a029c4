/*
 * Publishes the component's fields and operations under string names, then runs the count itself.
 * start() sets a repeating "tick"; tick(), add() and the change hook on remaining all pass through
 * set_remaining(), which floors the count and refreshes the text. update() copies input on its
 * own, apart from the count.
 */
#include "countdown.h"

#include "engine/core/world.h"

namespace convoy_test {

void Countdown::reflect(engine::TypeBuilder<Countdown>& t) {
    // A write through this field may leave remaining negative; the hook passes it back through
    // set_remaining(), so -4 becomes 0 and the display follows.
    t.field("remaining", &Countdown::remaining).on_change(&Countdown::clamp_remaining);
    t.field("rate", &Countdown::rate);
    t.field("label", &Countdown::label);
    t.field("display", &Countdown::display);
    t.field("gauge", &Countdown::gauge);
    t.field("panel", &Countdown::panel);
    t.field("trucks", &Countdown::trucks);
    t.field("laps", &Countdown::laps);
    t.field("partner", &Countdown::partner);
    t.field("best", &Countdown::best).on_change(&Countdown::save_best);
    t.read_only("started", &Countdown::m_started);
    t.read_only("ticks", &Countdown::m_ticks);
    t.read_only("disables", &Countdown::m_disables);
    t.read_only("horn", &Countdown::m_horn);
    t.read_only("brake", &Countdown::m_brake);
    t.read_only("steer", &Countdown::m_steer);
    t.op("tick", &Countdown::tick);
    t.op("add", &Countdown::add);
    t.op("scale", &Countdown::scale);
    t.op("rename", &Countdown::rename);
    t.op("show", &Countdown::show);
    t.op("flash", &Countdown::flash);
    t.op("quit", &Countdown::quit);
}

void Countdown::start() {
    m_started = true;
    invoke_repeating("tick", 1, 1);
}

void Countdown::update() {
    const engine::Input& input = world().input();
    m_horn = input.key("Horn");
    m_brake = input.button("Brake");
    m_steer = input.axis("Steer");
}

void Countdown::tick() {
    ++m_ticks;
    set_remaining(remaining - 1);
    // From 3, the third tick reaches 0 and shows the panel. Nothing here stops the timer, so later
    // ticks stay at 0 and show it again.
    if (remaining == 0 && panel) panel->set_active(true);
}

void Countdown::set_remaining(int value) {
    remaining = value < 0 ? 0 : value;
    if (display) display->text = std::to_string(remaining);
}

engine::Routine Countdown::flash() {
    label = "flashing";
    co_await engine::wait_seconds(0.5);
    label = "flashed";
    co_await engine::wait_seconds(0.5);
    label = "done";
}

void Countdown::quit() { world().quit(); }

void Countdown::save_best() { world().store().set_int("Best", best); }

}  // namespace convoy_test
