// WorldSystem: an engine module's hook into the frame (physics steps, sound, rendering data).
// Systems are told about destroyed objects before they are freed, so none holds a dead one.
#pragma once

namespace engine {

class World;
class GameObject;
class Component;
class Scene;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // At the start of a frame, before any callback; dt is unscaled. Work done elsewhere (ad loads)
    // reaches the game here, on the main thread.
    virtual void frame_start(World& /*world*/, double /*unscaled_dt*/) {}
    // After the fixed-step callbacks of one step (the physics step and its events go here).
    virtual void fixed_step(World& /*world*/, double /*dt*/) {}
    // After the late callbacks, before deferred destroys; dt is unscaled (sound plays in real time).
    virtual void frame_end(World& /*world*/, double /*unscaled_dt*/) {}
    virtual void component_destroyed(World& /*world*/, Component& /*component*/) {}
    virtual void object_deactivated(World& /*world*/, GameObject& /*object*/) {}
    virtual void scene_switched(World& /*world*/, Scene& /*scene*/) {}
};

}  // namespace engine
