// PointerRouter: fingers and the mouse on the interface. A press over the interface is taken
// by it; the element under it (if any and open) keeps that pointer until it lifts, so each finger
// holds its own control (gas and a steering arrow together) and a drag off a pedal still
// releases it. Leans on ui_hit for the hit and PointerHandler for what each element does.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vec2.h"

namespace engine {

class World;

class PointerRouter {
public:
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
    std::map<std::int64_t, Ref<GameObject>> m_held;
};

}  // namespace engine
