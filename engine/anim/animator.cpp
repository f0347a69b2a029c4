/*
 * Runs one controller's base layer for one object. The shared controller is read only; what
 * changes is kept here, with m_values holding one number per parameter at the controller's own
 * index. Public calls go through sync first, so they work before awake and after the controller is
 * swapped, which is also why the runtime fields are mutable. A frame runs in a fixed order:
 * advance the time, move the element, fire events, then look for a transition, so triggers set by
 * an event can be used in the same frame.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Summed frame times land a rounding step short of an exit time they have reached.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

void Animator::reflect(TypeBuilder<Animator>& t) {
    // Rebinding on change keeps the read-only fields below current, as they show the members
    // without a sync.
    t.field("controller", &Animator::controller).on_change(&Animator::rebind);
    t.field("speed", &Animator::speed);
    t.field("resetOnEnable", &Animator::resetOnEnable);
    t.read_only("currentState", &Animator::m_state_name);
    t.read_only("stateTime", &Animator::m_state_time);
    t.op("SetTrigger", &Animator::set_trigger_op);
    t.op("ResetTrigger", &Animator::reset_trigger_op);
}

void Animator::sync() const {
    const AnimatorController* c = controller.get();
    // The pointer is the whole test: while it is unchanged, the state, time and parameters are
    // kept.
    if (c == m_bound) return;
    // Set before enter, which reads the layer through m_bound.
    m_bound = c;
    m_values.clear();
    m_state_name.clear();
    m_state_time = 0;
    if (!c) return;
    for (const AnimParameter& p : c->parameters()) m_values.push_back(p.default_value);
    enter(c->base_layer().default_state);
}

void Animator::enter(std::size_t state) const {
    m_state = state;
    m_state_name = m_bound->base_layer().states[state].name;
    m_state_time = 0;
    // The start position is not read here but at the next move_element, so it is where the element
    // stands by then.
    m_move_pending = true;
}

void Animator::warn(const std::string& what) const {
    world().log().write("Animator on " + game_object().path() + ": " + what);
}

// The checked lookup behind the typed setters and getters. It gives an index into m_values, or
// kNotFound after a log line; callers test for i >= 0, so kNotFound has to stay negative.
int Animator::parameter(std::string_view name, AnimParameterType type) const {
    sync();
    const int index = m_bound ? m_bound->find_parameter(name) : AnimatorController::kNotFound;
    if (index == AnimatorController::kNotFound) {
        warn("no parameter \"" + std::string(name) + "\"");
        return AnimatorController::kNotFound;
    }
    // The allowance goes one way: set_bool works on a trigger, but set_trigger on a bool is logged
    // and ignored.
    const AnimParameterType actual = m_bound->parameters()[static_cast<std::size_t>(index)].type;
    // Triggers pass for bools: game code that sets a trigger "true" means to fire it.
    if (actual == type || (type == AnimParameterType::Bool && actual == AnimParameterType::Trigger)) return index;
    warn("parameter \"" + std::string(name) + "\" is a " + std::string(anim_parameter_type_name(actual)) + ", not a " +
         std::string(anim_parameter_type_name(type)));
    return AnimatorController::kNotFound;
}

std::optional<double> Animator::parameter_value(std::string_view name) const {
    sync();
    const int index = m_bound ? m_bound->find_parameter(name) : AnimatorController::kNotFound;
    if (index == AnimatorController::kNotFound) return std::nullopt;
    return m_values[static_cast<std::size_t>(index)];
}

void Animator::set_bool(std::string_view name, bool value) {
    const int i = parameter(name, AnimParameterType::Bool);
    if (i >= 0) m_values[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::get_bool(std::string_view name) const {
    const int i = parameter(name, AnimParameterType::Bool);
    return i >= 0 && m_values[static_cast<std::size_t>(i)] != 0;
}

void Animator::set_float(std::string_view name, float value) {
    const int i = parameter(name, AnimParameterType::Float);
    // Stored as a double but with float precision, which holds allows for when it compares.
    if (i >= 0) m_values[static_cast<std::size_t>(i)] = value;
}

float Animator::get_float(std::string_view name) const {
    const int i = parameter(name, AnimParameterType::Float);
    return i >= 0 ? static_cast<float>(m_values[static_cast<std::size_t>(i)]) : 0.0f;
}

void Animator::set_integer(std::string_view name, int value) {
    const int i = parameter(name, AnimParameterType::Int);
    if (i >= 0) m_values[static_cast<std::size_t>(i)] = value;
}

int Animator::get_integer(std::string_view name) const {
    const int i = parameter(name, AnimParameterType::Int);
    return i >= 0 ? static_cast<int>(m_values[static_cast<std::size_t>(i)]) : 0;
}

void Animator::set_trigger(std::string_view name) {
    const int i = parameter(name, AnimParameterType::Trigger);
    if (i >= 0) m_values[static_cast<std::size_t>(i)] = 1;
}

void Animator::reset_trigger(std::string_view name) {
    const int i = parameter(name, AnimParameterType::Trigger);
    if (i >= 0) m_values[static_cast<std::size_t>(i)] = 0;
}

const std::string& Animator::current_state_name() const {
    sync();
    return m_state_name;
}

bool Animator::is_in_state(std::string_view name) const {
    sync();
    // Without m_bound an empty name would match the empty state name of an animator that has no
    // controller.
    return m_bound && m_state_name == name;
}

double Animator::normalized_time() const {
    sync();
    return m_state_time;
}

std::vector<AnimClipInfo> Animator::clips() const {
    sync();
    return m_bound ? m_bound->clips() : std::vector<AnimClipInfo>{};
}

void Animator::play(std::string_view state_name) {
    sync();
    const int state = m_bound ? m_bound->find_state(state_name) : AnimatorController::kNotFound;
    if (state == AnimatorController::kNotFound) {
        warn("no state \"" + std::string(state_name) + "\" to play");
        return;
    }
    // Playing the current state restarts it. Parameters and set triggers are left as they are.
    enter(static_cast<std::size_t>(state));
}

void Animator::awake() { sync(); }

void Animator::on_enable() {
    if (!resetOnEnable) return;
    // Forgetting the controller makes sync see a new one and rebuild everything from the defaults.
    m_bound = nullptr;
    sync();
}

void Animator::update() {
    sync();
    if (!m_bound) return;
    advance(world().time().delta_time() * speed);
    if (const AnimTransition* t = first_transition()) take(*t);
}

void Animator::advance(double dt) {
    const AnimState& state = m_bound->base_layer().states[m_state];
    const double from = m_state_time;
    // Time is counted in state lengths: 0.5 s at speed 1 in a state 2 s long adds 0.25.
    m_state_time += dt * state.speed / state.length;
    if (!state.loop) m_state_time = std::min(m_state_time, 1.0);
    move_element();
    // Last, because a called operation may change the state or the controller, after which the
    // reference above no longer describes what is playing.
    fire_events(from, m_state_time);
}

void Animator::move_element() const {
    const AnimState& state = m_bound->base_layer().states[m_state];
    if (!state.has_move) return;
    auto* rect = game_object().get_component<RectTransform>();
    if (!rect) return;
    if (m_move_pending) {
        // Without a moveFrom the glide starts from wherever the element is, read once per entry.
        // Reading it every frame would measure the glide from a point that is itself moving.
        m_move_from_x = state.has_move_from ? state.move_from_x : rect->anchoredPosition.x;
        m_move_from_y = state.has_move_from ? state.move_from_y : rect->anchoredPosition.y;
        m_move_pending = false;
    }
    // Eased at both ends, so a sliding page settles rather than stops dead.
    const double t = std::clamp(m_state_time, 0.0, 1.0);
    // Smoothstep: at t 0.25, e is 0.0625 * 2.5 = 0.15625, so a move from 0 to 100 stands at
    // 15.625; at t 0.5 it is halfway. Past 1 the clamp holds a looping state's element at its
    // target.
    const double e = t * t * (3 - 2 * t);
    rect->anchoredPosition = {m_move_from_x + (state.move_x - m_move_from_x) * e,
                              m_move_from_y + (state.move_y - m_move_from_y) * e};
}

// Events of the state fire once as its time passes them; a looping state fires them every round.
void Animator::fire_events(double from, double to) {
    const AnimState& state = m_bound->base_layer().states[m_state];
    // A frame without progress, such as one with a zero delta, fires nothing.
    if (state.events.empty() || to <= from) return;
    const std::size_t state_index = m_state;
    const AnimatorController* bound = m_bound;
    for (const AnimEvent& e : state.events) {
        const double base = std::floor(from);
        // Covers each round the frame touches. For a looping state going from 0.9 to 1.6, an event
        // at 0.5 is tried at 0.5, already past, and at 1.5, which fires.
        for (double round = base; round <= std::floor(to + kTimeTolerance); round += 1) {
            // With the same tolerance on both ends, an event a rounding step away fires exactly once.
            const double at = round + e.time;
            // The test against from is strict, so an event at time 0 would be missed on entry
            // without this case.
            const bool first_moment = from == 0 && at == 0;
            if ((at > from + kTimeTolerance || first_moment) && at <= to + kTimeTolerance) call(e.call);
            // A call that switched the controller or state ends this state's events.
            if (m_bound != bound || m_state != state_index) return;
        }
    }
}

void Animator::call(const std::string& operation) {
    // The nearest object wins, and on one object the first component that has the operation; the
    // rest are not called.
    for (GameObject* o = &game_object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (const Operation* op = c->type_info().operation(operation)) {
                op->call(*c, OpArg{});
                return;
            }
        }
    }
    warn("no operation \"" + operation + "\" for an animation event");
}

const AnimTransition* Animator::first_transition() const {
    const auto& transitions = m_bound->base_layer().transitions;
    // Within each pass the controller's own order decides, so the order of transitions in the JSON
    // file is their priority.
    for (const int from : {AnimTransition::kAnyState, static_cast<int>(m_state)}) {
        for (const AnimTransition& t : transitions) {
            if (t.from == from && can_take(t)) return &t;
        }
    }
    return nullptr;
}

bool Animator::can_take(const AnimTransition& t) const {
    // Otherwise an any-state transition whose condition stays true would restart its target every
    // frame.
    if (t.from == AnimTransition::kAnyState && t.to == m_state && !t.can_transition_to_self) return false;
    // Compared with the total time, not the time within a round: at 1.4 an exit time of 0.9 has
    // been reached and stays so. An empty condition list then passes, which lets an exit time
    // alone end a state.
    if (t.has_exit_time && m_state_time + kTimeTolerance < t.exit_time) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimCondition& c) { return holds(c); });
}

bool Animator::holds(const AnimCondition& c) const {
    const double v = m_values[c.parameter];
    // Floats compare at the precision they were set with.
    const bool is_float = m_bound->parameters()[c.parameter].type == AnimParameterType::Float;
    // set_float(0.1f) is stored as slightly more than the double 0.1, so without narrowing the
    // threshold "greater than 0.1" would hold for a value set to 0.1.
    const double threshold = is_float ? static_cast<float>(c.threshold) : c.threshold;
    switch (c.mode) {
        case AnimConditionMode::If: return v != 0;
        case AnimConditionMode::IfNot: return v == 0;
        case AnimConditionMode::Greater: return v > threshold;
        case AnimConditionMode::Less: return v < threshold;
        case AnimConditionMode::Equals: return v == threshold;
        case AnimConditionMode::NotEqual: return v != threshold;
    }
    return false;
}

void Animator::take(const AnimTransition& t) {
    // Only triggers this transition names are used up; others stay set for later ones. This comes
    // before enter, so the new state starts with them cleared.
    for (const AnimCondition& c : t.conditions) {
        if (m_bound->parameters()[c.parameter].type == AnimParameterType::Trigger) m_values[c.parameter] = 0;
    }
    enter(t.to);
}

}  // namespace engine
