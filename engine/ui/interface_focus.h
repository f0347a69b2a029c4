// InterfaceFocus: the interface element that keyboard or game-pad navigation has picked out, so
// the window can frame it; whoever navigates sets it, a tap still goes through the element's own
// Button. A WorldSystem so nothing is global. Leans on engine/core only.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

namespace engine {

class InterfaceFocus final : public WorldSystem {
public:
    GameObject* focused() const { return m_focused.get(); }
    void set_focused(GameObject* element) { m_focused = element; }
    void scene_switched(World&, Scene&) override { m_focused.reset(); }

private:
    Ref<GameObject> m_focused;
};

}  // namespace engine
