// PointerRouter: fingers and the mouse on the interface. A press over the interface is taken
// by it; the element under it (if any and open) keeps that pointer until it lifts, so each finger
// holds its own control (gas and a steering arrow together) and a drag off a pedal still
// releases it. A listener hears every event before it is routed, so a recording can route the
// same events again. Leans on ui_hit for the hit and PointerHandler for what each element does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vec2.h"

namespace engine {

class World;

// One event of a finger or the mouse as the router takes it.
struct PointerInput {
    enum class Phase { Down, Move, Up, ReleaseAll };
    Phase phase = Phase::Down;
    std::int64_t pointer = 0;
    Vec2 screen;  // the screen's size, layout pixels
    Vec2 point;   // layout pixels (bottom-left origin, y up)

    bool operator==(const PointerInput&) const = default;
};

class PointerRouter {
public:
    using Listener = std::function<void(const PointerInput&)>;
    void set_listener(Listener listener) { m_listener = std::move(listener); }

    // The event as down, move, up or release_all takes it.
    bool route(const World& world, const PointerInput& input);

    // Points are layout pixels (bottom-left origin, y up) on a screen of the given size. Each
    // returns true when the interface took the event (it must not also reach the game).
    bool down(const World& world, Vec2 screen, std::int64_t pointer, Vec2 point);
    bool move(const World& world, Vec2 screen, std::int64_t pointer, Vec2 point);
    bool up(const World& world, Vec2 screen, std::int64_t pointer, Vec2 point);
    // Lets go of everything held (focus lost): pedals release, wheels spring back.
    void release_all();

    // Whether some pointer holds this element (its pressed look).
    bool held(const GameObject& element) const;

private:
    void tell(PointerInput::Phase phase, std::int64_t pointer, Vec2 screen, Vec2 point) const;

    std::map<std::int64_t, Ref<GameObject>> m_held;
    Listener m_listener;
};

}  // namespace engine
