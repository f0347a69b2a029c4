/*
 * Keeps the object tree, its active flags and its component lists in step with the scene and the
 * world. An object is owned by one unique_ptr, held by its parent or by the scene's roots, and
 * re-parenting moves that pointer between lists. Changes follow one order: update the tree or
 * flags, report hierarchy_changed, then refresh lifecycles if the scene is live, so the world sees
 * the finished state. The active state in the hierarchy is cached in each object and recomputed
 * down the subtree whenever an ancestor's state or the parent changes.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/object_path.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

TypeRegistry& registry_of(const GameObject& o) { return o.world().types(); }

GameObject::GameObject(std::string name, Scene& scene)
    : m_name(std::move(name)), m_scene(&scene), m_transform(*this) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    m_children.clear();
    // Left to the implicit order, members would go in reverse of their declaration, destroying
    // m_transform before the components and the components before the children.
    m_components.clear();
}

World& GameObject::world() const { return m_scene->world(); }

void GameObject::set_active(bool active) {
    if (m_active_self == active) return;
    m_active_self = active;
    // Under an inactive parent the object's own flag can change while its effective state stays
    // false; the function then stops before telling the world anything.
    const bool was = m_active_in_hierarchy;
    update_active_in_hierarchy(m_parent ? m_parent->m_active_in_hierarchy : true);
    if (was == m_active_in_hierarchy) return;
    world().hierarchy_changed();
    if (!m_scene->is_live()) return;
    world().refresh_lifecycle(*this);
    if (!m_active_in_hierarchy) world().object_deactivated(*this);
}

// Leaves the children's own flags alone, so a child switched off by itself stays off when its
// parent is switched on again.
void GameObject::update_active_in_hierarchy(bool parent_active) {
    m_active_in_hierarchy = parent_active && m_active_self;
    for (auto& child : m_children) child->update_active_in_hierarchy(m_active_in_hierarchy);
}

void GameObject::set_scene_recursive(Scene& scene) {
    m_scene = &scene;
    for (auto& child : m_children) child->set_scene_recursive(scene);
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->is_descendant_of(*this))) return;  // no cycles
    // Read before unlinking, while the old parent still defines the world pose. Scale is not
    // carried over.
    const Vec3 position = m_transform.position();
    const Quat rotation = m_transform.rotation();

    std::unique_ptr<GameObject> self;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
        // The pointer is moved out before the erase; erasing it while it still owned this object
        // would destroy the object in the middle of the call.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = m_scene->take_root(*this);
    }
    m_parent = parent;
    m_transform.parent_changed();
    if (parent) {
        // Moves the whole subtree to the new parent's scene. It comes after take_root, which has
        // to run on the old scene.
        set_scene_recursive(*parent->m_scene);
        parent->m_children.push_back(std::move(self));
    } else {
        m_scene->add_root(std::move(self));
    }
    world().hierarchy_changed();
    if (keep_world) {
        m_transform.set_position(position);
        m_transform.set_rotation(rotation);
    }
    // As in set_active, only an effective change matters: an active object moved under an inactive
    // parent goes from true to false and is reported as deactivated.
    const bool was = m_active_in_hierarchy;
    update_active_in_hierarchy(parent ? parent->m_active_in_hierarchy : true);
    if (was != m_active_in_hierarchy && m_scene->is_live()) {
        world().refresh_lifecycle(*this);
        if (!m_active_in_hierarchy) world().object_deactivated(*this);
    }
}

GameObject* GameObject::child(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

GameObject* GameObject::find_child(std::string_view path) const { return ObjectPath::below(*this, path); }

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
    // Starts at the parent, so an object is not its own descendant; set_parent tests that case
    // separately.
    for (const GameObject* p = m_parent; p; p = p->m_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

// A segment reads back through ObjectPath: "Name" for the first of its name among its siblings,
// "Name[n]" for the n-th, so a printed reference finds the same object again.
std::string GameObject::path() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->roots();
    // Counts same-named siblings up to and including this one. With siblings Wheel, Body, Wheel,
    // the first gives "Wheel" and the last reaches 2 and gives "Wheel[2]".
    int nth = 0;
    for (const auto& sibling : siblings) {
        if (sibling->m_name == m_name) ++nth;
        if (sibling.get() == this) break;
    }
    std::string segment = nth > 1 ? m_name + "[" + std::to_string(nth) + "]" : m_name;
    return m_parent ? m_parent->path() + "/" + segment : segment;
}

int GameObject::sibling_index() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->roots();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

Component* GameObject::add_component(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    if (!c) return nullptr;
    return attach(std::move(c), type);
}

Component* GameObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    // The back pointers are set before the world hears of the component, since refresh_lifecycle
    // may already work with it.
    c->m_object = this;
    c->m_type = &type;
    Component* raw = c.get();
    m_components.push_back(std::move(c));
    world().hierarchy_changed();
    if (m_scene->is_live()) world().refresh_lifecycle(*raw);
    return raw;
}

Component* GameObject::get_component(const TypeInfo& type) const {
    for (const auto& c : m_components) {
        // The earliest attached match wins.
        if (type.is_instance(*c)) return c.get();
    }
    return nullptr;
}

}  // namespace engine
