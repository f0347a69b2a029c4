// HazardSight: what a driver sees of the dangers ahead: mines, animals, barrier gates and the
// rig's own cargo, each only while it is drawn (shown, with a visible mesh) and inside the view
// ahead of the truck. Nothing hidden, behind or out of sight is reported, and no game field is
// read beyond where a thing stands and how it moves. Leans on the level objects' classes only
// to tell what a thing is, as a player tells a mine from a rock by its look.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vec3.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace app {

class HazardSight {
public:
    enum class Kind { Mine, Animal, Gate };
    struct Seen {
        Kind kind;
        engine::Vec3 position;
        engine::Vec3 velocity;  // metres per second, from the last look
    };

    static constexpr double kRange = 90;        // metres a driver makes things out at
    static constexpr double kHalfView = 60;     // degrees either side of straight ahead

    // Watches from the rig's cab; what it may see comes from the level the rig stands in.
    explicit HazardSight(engine::GameObject& rig);

    // What is in sight now; dt is the game time since the last look (for the velocities).
    const std::vector<Seen>& look(double dt);
    // The view test alone: a point drawn at p is in sight from the truck.
    bool in_view(const engine::Vec3& p) const;

private:
    struct Watched {
        Kind kind;
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::GameObject> shown;  // what shows it: a gate's volume draws nothing, its gate does
        std::vector<engine::Ref<engine::MeshRenderer>> meshes;
        engine::Vec3 last;
        bool seen_before = false;
    };
    static bool drawn(const Watched& w);
    void gather();

    engine::GameObject& m_rig;
    std::vector<Watched> m_watched;
    std::vector<Seen> m_seen;
};

}  // namespace app
