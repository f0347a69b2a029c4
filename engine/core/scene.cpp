/*
 * Owns a scene's object tree and edits, searches and walks it. Roots sit in m_roots and children
 * in their parent's list, and the order of those lists is the order of the walk. Creating an
 * object, taking a root and adding one each notify the world after the lists are updated.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object_path.h"
#include "engine/core/world.h"

namespace engine {

Scene::Scene(World& world, std::string name, int build_index)
    : m_world(world), m_name(std::move(name)), m_build_index(build_index) {}

Scene::~Scene() = default;

GameObject& Scene::create_object(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    if (parent) {
        ref.m_parent = parent;
        ref.m_active_in_hierarchy = parent->active_in_hierarchy();
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    m_world.hierarchy_changed();
    return ref;
}

GameObject* Scene::find_path(std::string_view path) const {
    const auto slash = path.find('/');
    const auto head = ObjectPath::segment(path.substr(0, slash));
    if (!head) return nullptr;
    if (head->indexed || slash == std::string_view::npos) return ObjectPath::in(*this, path);
    // A plain root name may stand for any root of that name: the first that holds the rest wins.
    for (const auto& root : m_roots) {
        if (root->name() != head->name) continue;
        // With two roots "A" where only the second has a child "B", "A/B" fails below the first
        // and is found below the second.
        if (GameObject* found = ObjectPath::below(*root, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {

void visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    // Index loop: fn may add children.
    for (std::size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], fn);
}

}  // namespace

void Scene::for_each_object(const std::function<void(GameObject&)>& fn) const {
    // The size is read again on each pass, so roots that fn appends are visited too.
    for (std::size_t i = 0; i < m_roots.size(); ++i) visit(*m_roots[i], fn);
}

std::unique_ptr<GameObject> Scene::take_root(GameObject& root) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == m_roots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    // The pointer was moved out above, so erasing its slot does not destroy the object.
    m_roots.erase(it);
    m_world.hierarchy_changed();
    return out;
}

void Scene::add_root(std::unique_ptr<GameObject> root, int index) {
    // A negative or too large index appends; an index equal to the size is valid for insert and
    // also lands at the end.
    if (index < 0 || index > static_cast<int>(m_roots.size())) {
        m_roots.push_back(std::move(root));
    } else {
        m_roots.insert(m_roots.begin() + index, std::move(root));
    }
    m_world.hierarchy_changed();
}

}  // namespace engine
