// ComponentLists: the components on active objects of the loaded scenes, in scene order, and lists
// of them by type, so a scene-wide lookup by type costs its matches instead of a walk of every object
// with a cast at each component. Objects are shown, hidden, added and destroyed rarely next to the
// frames that look things up, so every list is rebuilt from one walk the first time it is asked for
// after such a change: that keeps it exact (scene order, subclasses, interfaces) with no bookkeeping
// at each change. Leans on GameObject and Scene.
#pragma once

#include <deque>
#include <initializer_list>
#include <vector>

namespace engine {

class Component;
class Scene;

class ComponentLists {
public:
    // Gives the component as the type asked for, or nullptr when it is not one.
    using Match = void* (*)(Component& component, const void* arg);

    // The hierarchy or a component list changed: each list is rebuilt when next asked for.
    void invalidate() { m_fresh = false; }

    // Every component on an active object of these scenes, scene by scene, depth first.
    const std::vector<Component*>& all(std::initializer_list<const Scene*> scenes);
    // The matches among all(), as match gave them, remembered under key until the next change.
    // The reference holds until the next change; callers that run callbacks copy it first.
    const std::vector<void*>& of(const void* key, Match match, const void* arg,
                                 std::initializer_list<const Scene*> scenes);

private:
    struct List {
        const void* key = nullptr;
        std::vector<void*> items;
    };

    std::vector<Component*> m_all;
    // A deque, so a list handed out stays where it is when another is added.
    std::deque<List> m_lists;
    bool m_fresh = false;
};

}  // namespace engine
