/*
 * Scene lookups and switches for level code; the switches quietly do nothing when the object, its
 * button or its first child is absent.
 */
#include "game/level_link/scene_helpers.h"

#include "engine/ui/button.h"

namespace scene_helpers {

// Direct children are all compared before any branch is entered, so a near match beats a deeper
// namesake; the root's own name is not tested.
engine::GameObject* find_descendant(const engine::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
    }
    for (const auto& child : root.children()) {
        if (engine::GameObject* found = find_descendant(*child, name)) return found;
    }
    return nullptr;
}

void set_interactable(engine::GameObject* button, bool on) {
    if (!button) return;
    if (auto* b = button->get_component<engine::Button>()) b->interactable = on;
}

void show_first_child(engine::GameObject* object, bool on) {
    if (object && object->child_count() > 0) object->child(0)->set_active(on);
}

}  // namespace scene_helpers
