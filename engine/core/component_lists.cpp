#include "engine/core/component_lists.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Hidden subtrees (a scene's other levels) hold no component a lookup may see, so they are skipped.
void collect_active(const GameObject& o, std::vector<Component*>& out) {
    if (!o.active_in_hierarchy()) return;
    for (const auto& c : o.components()) out.push_back(c.get());
    for (const auto& child : o.children()) collect_active(*child, out);
}

}  // namespace

const std::vector<Component*>& ComponentLists::all(std::initializer_list<const Scene*> scenes) {
    if (m_fresh) return m_all;
    m_all.clear();
    for (const Scene* s : scenes) {
        for (const auto& root : s->roots()) collect_active(*root, m_all);
    }
    // The type lists keep their storage for the next round of lookups.
    for (List& list : m_lists) list.key = nullptr;
    m_fresh = true;
    return m_all;
}

const std::vector<void*>& ComponentLists::of(const void* key, Match match, const void* arg,
                                             std::initializer_list<const Scene*> scenes) {
    const std::vector<Component*>& components = all(scenes);
    List* free = nullptr;
    for (List& list : m_lists) {
        if (list.key == key) return list.items;
        if (!list.key && !free) free = &list;
    }
    if (!free) free = &m_lists.emplace_back();
    free->key = key;
    free->items.clear();
    for (Component* c : components) {
        if (void* found = match(*c, arg)) free->items.push_back(found);
    }
    return free->items;
}

}  // namespace engine
