// GameObject: a node of the scene: name, tag, active flag, ordered children, a transform and
// components. The World owns objects; game code shows, hides, copies and destroys them through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class World;
class TypeInfo;

// Ownership runs down the tree through unique_ptrs, while links to the parent and scene are plain
// pointers. Destroying an object therefore destroys its whole subtree.
class GameObject : public Lifetime {
public:
    // Only records the scene; it does not enter the object in the scene's roots or in a parent's
    // children. The creator has to do that.
    GameObject(std::string name, Scene& scene);
    // Children and components point back to this object, so a copy at another address could not
    // share or take them over.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    // Changes path() for this object and its descendants, and can shift the "[n]" of siblings with
    // the same name.
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return m_tag == tag; }

    bool active_self() const { return m_active_self; }
    // True only if this object and all its ancestors are active by their own flags.
    bool active_in_hierarchy() const { return m_active_in_hierarchy; }
    void set_active(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return *m_scene; }
    World& world() const;

    // Hierarchy.
    GameObject* parent() const { return m_parent; }
    // Re-parents (nullptr: a root of this object's scene), keeping the world position by default.
    void set_parent(GameObject* parent, bool keep_world = true);
    std::size_t child_count() const { return m_children.size(); }
    GameObject* child(std::size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    // A child by name, or a path of names ("Body/Wheel"); inactive children count.
    GameObject* find_child(std::string_view name_or_path) const;
    bool is_descendant_of(const GameObject& ancestor) const;
    // Full path from the root ("Canvas/GamePlayPanel/GearBtn").
    std::string path() const;
    int sibling_index() const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    template <class T>
    T* add_component();
    Component* add_component(const TypeInfo& type);

    template <class T>
    T* get_component() const;
    // Appends to out without clearing it, so results from several objects can be gathered in one
    // vector.
    template <class T>
    void get_components(std::vector<T*>& out) const;
    Component* get_component(const TypeInfo& type) const;
    // Self first, then children depth first; inactive objects only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    // Self first, then the nearest ancestor that has one.
    template <class T>
    T* get_component_in_parent() const;

private:
    friend class World;
    friend class Scene;

    // Both add_component overloads end here, so linking and notifying the world happen in one
    // place.
    Component* attach(std::unique_ptr<Component> c, const TypeInfo& type);
    // Pass true for a root, which has no parent to hold it inactive.
    void update_active_in_hierarchy(bool parent_active);
    void set_scene_recursive(Scene& scene);

    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_active_self = true;
    // Cached result of m_active_self and the parent's effective state, so queries need not walk up
    // the tree.
    bool m_active_in_hierarchy = true;
    bool m_destroying = false;
    Scene* m_scene;
    // Not owning; null for a root.
    GameObject* m_parent = nullptr;
    // The order is the sibling order used by child() and sibling_index().
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform;
};

}  // namespace engine

#include "engine/core/type_registry.h"

namespace engine {

// Lets the template below reach the registry while World is only forward-declared in this header.
TypeRegistry& registry_of(const GameObject& o);

// T needs a default constructor and must derive from Component. Since attach returns the pointer
// it was given, the static_cast back to T is exact.
template <class T>
T* GameObject::add_component() {
    const TypeInfo& type = registry_of(*this).add<T>();
    return static_cast<T*>(attach(std::unique_ptr<Component>(new T()), type));
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : m_components) {
        // dynamic_cast lets T be a base class or an interface as well as the exact component
        // class.
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::get_components(std::vector<T*>& out) const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    // Skipping the whole subtree loses nothing, because no object below an inactive one is active
    // in the hierarchy.
    if (!include_inactive && !m_active_in_hierarchy) return nullptr;
    if (T* t = get_component<T>()) return t;
    // Each child's subtree is searched to the end before the next child: with children A and B, a
    // match on a child of A is found before one on B.
    for (const auto& child : m_children) {
        if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !m_active_in_hierarchy) return;
    // Adds every match on this object before going down, so out lists parents ahead of their
    // descendants.
    get_components(out);
    for (const auto& child : m_children) child->get_components_in_children(out, include_inactive);
}

template <class T>
T* GameObject::get_component_in_parent() const {
    // Starts with this object and ignores active flags, so a component on an inactive ancestor is
    // returned too.
    for (const GameObject* o = this; o; o = o->m_parent) {
        if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
