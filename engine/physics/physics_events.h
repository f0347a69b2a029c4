// PhysicsEvents: trigger overlaps and collider contacts from one step to the next, turned into
// trigger enter/stay/exit and collision-enter callbacks. Callbacks are gathered, sorted by the
// receiving object's scene order and then by pair, and delivered to the enabled components on
// active objects of both sides (and of the Rigidbody a child collider moves with). A destroyed
// object or collider never reaches a callback, nor is named in one.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vec3.h"
#include "engine/physics/backend_types.h"

namespace engine {

class Collider;
class GameObject;

// One side of a pair, as PhysicsSystem knows it.
struct EventEnd {
    int id = 0;
    Ref<Collider> collider;
    Ref<GameObject> object;
    Ref<GameObject> body_object;  // the Rigidbody's object when it is not the collider's own
    int order = 0;
    int body_order = 0;
};

class PhysicsEvents {
public:
    using Lookup = std::function<bool(int id, EventEnd& end)>;
    using Pair = std::pair<int, int>;

    // The overlaps after a step, lower id first: enter for new pairs, stay for lasting ones, exit
    // for ended ones.
    void overlaps(std::vector<Pair> now, const Lookup& lookup);
    // The contacts after a step: collision enter for pairs that were not touching before.
    void contacts(std::vector<ContactReport> now, const Lookup& lookup);
    // A collider left the simulation (disabled, hidden, moved to another body): its overlaps end
    // with exits delivered after the next step.
    void collider_removed(int id, const Lookup& lookup);
    // A collider is being destroyed: its exits go out now, while it can still be named.
    void collider_destroyed(int id, const Lookup& lookup);
    void deliver();

private:
    enum class Kind { Exit, Enter, Stay, Collision };
    struct Delivery {
        int receiver_order;
        int own_order;
        int own_id;
        int other_order;
        int other_id;
        Kind kind;
        Ref<GameObject> receiver;
        Ref<Collider> other;
        Ref<GameObject> other_object;  // for a collision: the other body's object, else the collider's
        Vec3 point;
        Vec3 normal;
        Vec3 relative_velocity;
    };

    static void add(Kind kind, const EventEnd& own, const EventEnd& other, const ContactReport* contact, bool flip,
                    std::vector<Delivery>& out);
    static void add_pair(Kind kind, const EventEnd& a, const EventEnd& b, const ContactReport* contact,
                         std::vector<Delivery>& out);
    static void send(std::vector<Delivery>& list);
    void end_pairs(int id, const Lookup& lookup, std::vector<Delivery>& out);

    std::vector<Pair> m_overlaps;  // sorted
    std::vector<Pair> m_touching;  // sorted
    std::vector<Delivery> m_queue;
};

}  // namespace engine
