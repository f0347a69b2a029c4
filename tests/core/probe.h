// Probe: a test component that writes every lifecycle callback into a shared journal, and a few
// fields and operations of each kind for reflection, timers and sequences.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace convoy_test {

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
    CONVOY_COMPONENT(Probe)

public:
    // Where callbacks are written; tests point it at their own journal.
    Journal* journal = nullptr;
    std::string label = "probe";
    int count = 0;
    float speed = 1.5f;
    double fill = 0;
    std::vector<int> codes;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> partner;
    int ticks = 0;
    int steps = 0;
    std::vector<std::string> calls;

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixed_update() override {
        ++steps;
        note("fixed");
    }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

    void Tick() { ++ticks; }
    void Code(int c) { calls.push_back("code " + std::to_string(c)); }
    void Say(std::string s) { calls.push_back("say " + s); }
    engine::Routine Sequence();

    bool quiet_frames = true;  // leave update/late/fixed out of the journal unless asked

private:
    void note(const char* what) {
        if (!journal) return;
        const std::string w = what;
        if (quiet_frames && (w == "update" || w == "late" || w == "fixed")) return;
        journal->push_back(label + "." + w);
    }
    int m_secret = 7;
};

}  // namespace convoy_test
