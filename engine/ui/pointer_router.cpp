/*
 * Routes each pointer event to the interface element that owns the pointer. down() hit-tests and
 * records the owner in m_held, move() looks the owner up without a new hit test, and up() or
 * release_all() removes it and reports the release. The return value tells the caller whether the
 * interface took the event.
 */
#include "engine/ui/pointer_router.h"

#include <vector>

#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// Disabled components sit out of presses and drags (a pedal the game has switched off is not
// pressed by a finger), but every release reaches them, so nothing stays held once re-enabled.
template <class Fn>
void for_each_handler(GameObject& element, bool enabled_only, Fn&& fn) {
    // Handlers are gathered first, so the walk over components() has ended before a callback can
    // change that list.
    std::vector<PointerHandler*> handlers;
    for (const auto& c : element.components()) {
        if (enabled_only && !c->enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
    }
    for (PointerHandler* h : handlers) fn(*h);
}

PointerEvent event_on(const GameObject& element, Vec2 screen, std::int64_t pointer, Vec2 point) {
    // An element without a pixel rectangle gets an empty one, which contains no point, so up()
    // then reports inside as false.
    return {pointer, point, pixel_rect(element, screen).value_or(PixelRect{})};
}

}  // namespace

bool PointerRouter::route(const World& world, const PointerInput& input) {
    switch (input.phase) {
        case PointerInput::Phase::Down: return down(world, input.screen, input.pointer, input.point);
        case PointerInput::Phase::Move: return move(world, input.screen, input.pointer, input.point);
        case PointerInput::Phase::Up: return up(world, input.screen, input.pointer, input.point);
        case PointerInput::Phase::ReleaseAll: release_all(); return false;
    }
    return false;
}

void PointerRouter::tell(PointerInput::Phase phase, std::int64_t pointer, Vec2 screen, Vec2 point) const {
    if (m_listener) m_listener({phase, pointer, screen, point});
}

bool PointerRouter::down(const World& world, Vec2 screen, std::int64_t pointer, Vec2 point) {
    tell(PointerInput::Phase::Down, pointer, screen, point);
    const UiHit hit = hit_interface(world, screen, point);
    if (!hit.target) return false;
    // A plain panel takes the press but holds nothing: later moves of this pointer return false,
    // and its release is judged by a fresh hit test.
    if (!hit.handler) return true;
    // Recorded before the handlers run, so held() is already true inside pointer_down.
    m_held[pointer] = Ref<GameObject>(hit.handler);
    const PointerEvent event = event_on(*hit.handler, screen, pointer, point);
    for_each_handler(*hit.handler, true, [&](PointerHandler& h) { h.pointer_down(event); });
    return true;
}

bool PointerRouter::move(const World&, Vec2 screen, std::int64_t pointer, Vec2 point) {
    tell(PointerInput::Phase::Move, pointer, screen, point);
    auto it = m_held.find(pointer);
    if (it == m_held.end()) return false;
    // The element may have gone since the press; the move still counts as taken, so the rest of
    // the gesture does not reach the game.
    if (GameObject* element = it->second.get()) {
        const PointerEvent event = event_on(*element, screen, pointer, point);
        for_each_handler(*element, true, [&](PointerHandler& h) { h.pointer_drag(event); });
    }
    return true;
}

bool PointerRouter::up(const World& world, Vec2 screen, std::int64_t pointer, Vec2 point) {
    tell(PointerInput::Phase::Up, pointer, screen, point);
    auto it = m_held.find(pointer);
    if (it == m_held.end()) return hit_interface(world, screen, point).target != nullptr;
    Ref<GameObject> held = it->second;
    // Erased before the handlers run, so they no longer see this pointer as holding the element,
    // and a nested call that changes m_held cannot upset the iterator.
    m_held.erase(it);
    if (GameObject* element = held.get()) {
        const PointerEvent event = event_on(*element, screen, pointer, point);
        // A tap lands only on an element still shown under the finger.
        const bool inside = element->active_in_hierarchy() && rect_contains(event.rect, point);
        for_each_handler(*element, false, [&](PointerHandler& h) { h.pointer_up(event, inside); });
    }
    return true;
}

void PointerRouter::release_all() {
    tell(PointerInput::Phase::ReleaseAll, 0, {}, {});
    std::map<std::int64_t, Ref<GameObject>> held;
    // The swap empties m_held before any callback, so a press made from a handler goes into the
    // new map and not the one being walked.
    held.swap(m_held);
    for (auto& [pointer, ref] : held) {
        GameObject* element = ref.get();
        if (!element) continue;
        const PointerEvent event{pointer, {}, {}};
        for_each_handler(*element, false, [&](PointerHandler& h) { h.pointer_up(event, false); });
    }
}

bool PointerRouter::held(const GameObject& element) const {
    for (const auto& [pointer, ref] : m_held) {
        // Several pointers can hold one element, so it stays held until the last of them lifts.
        if (ref.get() == &element) return true;
    }
    return false;
}

}  // namespace engine
