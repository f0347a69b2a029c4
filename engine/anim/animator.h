// Animator: plays an AnimatorController's base layer on an object. Each frame it advances the
// current state's normalized time on game time (times speed), then takes at most one transition:
// any-state transitions first, then those from the current state, the first whose conditions all
// hold (and whose exit time has come) wins. Transitions are instant; a state entered starts at 0.
// Looping states keep counting past 1; the others stop at 1. Parameters are per Animator and start
// at the controller's defaults; state and parameters are kept while the Animator is disabled
// unless resetOnEnable is set. A state may glide the object's interface rectangle to a position
// and call operations by name (on the object's components, else its parents') at set times.
// Leans on engine/core's Component lifecycle, reflection, game clock and debug log, and on
// engine/ui's RectTransform.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_controller_ref.h"
#include "engine/core/component.h"

namespace engine {

class Animator final : public Component {
    CONVOY_COMPONENT(Animator)

public:
    AnimatorControllerRef controller;
    float speed = 1;
    // Start over at the controller's defaults each time the animator is enabled (or its object
    // shown), as a card that plays its opening every time it comes up.
    bool resetOnEnable = false;

    // Unknown names (or a parameter of another type) write one debug-log line and are ignored;
    // reads of them give zero. A trigger may be set and read as a bool too.
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    // Set until a taken transition uses it or it is reset.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    // Any parameter's value whatever its type (bools and triggers as 0 or 1), without a log line;
    // empty when the controller has no parameter of that name.
    std::optional<double> parameter_value(std::string_view name) const;

    // Empty without a controller.
    const std::string& current_state_name() const;
    bool is_in_state(std::string_view name) const;
    double normalized_time() const;
    // The controller's clips (name and length), in its order, each once.
    std::vector<AnimClipInfo> clips() const;
    // Jumps to a base-layer state at normalized time 0.
    void play(std::string_view state_name);

    void awake() override;
    void on_enable() override;
    void update() override;

private:
    // The runtime state follows whatever controller the field holds: a scene, a copy or code may
    // replace it at any time, and the next use starts over at the new controller's defaults.
    void sync() const;
    void rebind() { sync(); }
    int parameter(std::string_view name, AnimParameterType type) const;
    void enter(std::size_t state) const;
    void advance(double dt);
    const AnimTransition* first_transition() const;
    bool can_take(const AnimTransition& t) const;
    bool holds(const AnimCondition& c) const;
    void take(const AnimTransition& t);
    void warn(const std::string& what) const;
    void move_element() const;
    void fire_events(double from, double to);
    void call(const std::string& operation);

    // Operations for buttons, timers and scripts.
    void set_trigger_op(const std::string& name) { set_trigger(name); }
    void reset_trigger_op(const std::string& name) { reset_trigger(name); }

    mutable const AnimatorController* m_bound = nullptr;
    mutable std::vector<double> m_values;
    mutable std::size_t m_state = 0;
    mutable std::string m_state_name;
    mutable double m_state_time = 0;
    // The element's position when the current state began, for a state that moves it.
    mutable double m_move_from_x = 0, m_move_from_y = 0;
    mutable bool m_move_pending = true;
};

}  // namespace engine
