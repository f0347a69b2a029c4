// Scene: the root objects of one loaded scene file (or of the objects that survive scene changes).
// A scene is built whole before it goes live; only a live scene runs the lifecycle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name, int build_index);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    World& world() const { return m_world; }
    const std::string& name() const { return m_name; }
    int build_index() const { return m_build_index; }
    bool is_live() const { return m_live; }

    // A new empty object, a root or a child of parent (which must be in this scene).
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    // The first root of that name, or the object at a path of names from a root; inactive ones too.
    GameObject* find_path(std::string_view path) const;
    // Every object in scene order (depth first, parents before children).
    void for_each_object(const std::function<void(GameObject&)>& fn) const;

private:
    friend class World;
    friend class GameObject;

    std::unique_ptr<GameObject> take_root(GameObject& root);
    void add_root(std::unique_ptr<GameObject> root, int index = -1);

    World& m_world;
    std::string m_name;
    int m_build_index;
    bool m_live = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
