// Small scene lookups the level controller, the dashboard buttons and the level objects share: a
// descendant by name (inactive ones too), a button's interactable flag, a component's enabled
// flag, and the hint marker that is every guidance button's first child.
#pragma once

#include <string_view>

#include "engine/core/game_object.h"

namespace scene_helpers {

engine::GameObject* find_descendant(const engine::GameObject& root, std::string_view name);
void set_interactable(engine::GameObject* button, bool on);
void show_first_child(engine::GameObject* object, bool on);

template <class T>
void set_component_enabled(engine::GameObject* object, bool on) {
    if (!object) return;
    if (T* c = object->get_component<T>()) c->set_enabled(on);
}

}  // namespace scene_helpers
