/*
 * Compares the collider pairs of this step with those kept from the last one and queues a callback
 * for each change or lasting overlap. overlaps() and contacts() fill the queue and replace the
 * kept lists, and deliver() sorts and sends it. Ending a collider's pairs queues the exits on
 * removal but sends them at once on destruction. Both kept lists must stay sorted, because
 * membership is tested by binary search.
 */
#include "engine/physics/physics_events.h"

#include <algorithm>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

// Queues one delivery for the collider's own object and, if its body sits on another object, a
// second for that one. The contact is reported from the first collider's side, so the other side
// gets normal and relative velocity negated through `flip`.
void PhysicsEvents::add(Kind kind, const EventEnd& own, const EventEnd& other, const ContactReport* contact, bool flip,
                        std::vector<Delivery>& out) {
    Delivery d{own.order, own.order, own.id, other.order, other.id, kind, own.object, other.collider,
               other.body_object ? other.body_object : other.object, {}, {}, {}};
    if (contact) {
        const double sign = flip ? -1 : 1;
        d.point = contact->point;
        d.normal = contact->normal * sign;
        d.relative_velocity = contact->relative_velocity * sign;
    }
    out.push_back(d);
    if (!own.body_object) return;
    // The Rigidbody hears about its child colliders too.
    d.receiver = own.body_object;
    // Only the receiver and its order change. The collider's own order and id stay, so a body with
    // several child colliders hears about them in a fixed order.
    d.receiver_order = own.body_order;
    out.push_back(d);
}

void PhysicsEvents::add_pair(Kind kind, const EventEnd& a, const EventEnd& b, const ContactReport* contact,
                             std::vector<Delivery>& out) {
    add(kind, a, b, contact, false, out);
    add(kind, b, a, contact, true, out);
}

void PhysicsEvents::overlaps(std::vector<Pair> now, const Lookup& lookup) {
    std::sort(now.begin(), now.end());
    // A pair listed twice would otherwise send its callbacks twice.
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::vector<Pair> kept;
    kept.reserve(now.size());
    EventEnd a, b;
    for (const Pair& p : now) {
        // A pair with an end that can't be looked up is not kept, so it counts as new if it turns
        // up again later.
        if (!lookup(p.first, a) || !lookup(p.second, b)) continue;
        kept.push_back(p);
        // m_overlaps still holds the last step's pairs here; it is replaced only after the exits
        // below are found.
        add_pair(std::binary_search(m_overlaps.begin(), m_overlaps.end(), p) ? Kind::Stay : Kind::Enter, a, b,
                 nullptr, m_queue);
    }
    for (const Pair& p : m_overlaps) {
        if (std::binary_search(kept.begin(), kept.end(), p)) continue;
        if (lookup(p.first, a) && lookup(p.second, b)) add_pair(Kind::Exit, a, b, nullptr, m_queue);
    }
    m_overlaps = std::move(kept);
}

void PhysicsEvents::contacts(std::vector<ContactReport> now, const Lookup& lookup) {
    for (ContactReport& c : now) {
        // Puts the lower id first, so a pair matches its entry from the last step whichever way
        // round it was reported. Swapping the ends also reverses the vectors: (7, 3) with normal
        // (0, 1, 0) becomes (3, 7) with (0, -1, 0).
        if (c.a < c.b) continue;
        std::swap(c.a, c.b);
        c.normal = -c.normal;
        c.relative_velocity = -c.relative_velocity;
    }
    std::sort(now.begin(), now.end(), [](const ContactReport& x, const ContactReport& y) {
        return std::tie(x.a, x.b) < std::tie(y.a, y.b);
    });
    std::vector<Pair> touching;
    touching.reserve(now.size());
    EventEnd a, b;
    for (const ContactReport& c : now) {
        const Pair p{c.a, c.b};
        // Sorting has put reports of one pair side by side, so comparing with the last kept pair
        // is enough to drop repeats.
        if (!touching.empty() && touching.back() == p) continue;
        if (!lookup(c.a, a) || !lookup(c.b, b)) continue;
        touching.push_back(p);
        // A lasting contact sends nothing, and a pair that parts just drops out of the list, so
        // touching again counts as a new collision.
        if (!std::binary_search(m_touching.begin(), m_touching.end(), p)) add_pair(Kind::Collision, a, b, &c, m_queue);
    }
    m_touching = std::move(touching);
}

void PhysicsEvents::end_pairs(int id, const Lookup& lookup, std::vector<Delivery>& out) {
    EventEnd a, b;
    for (const Pair& p : m_overlaps) {
        if (p.first != id && p.second != id) continue;
        if (lookup(p.first, a) && lookup(p.second, b)) add_pair(Kind::Exit, a, b, nullptr, out);
    }
    auto involves = [id](const Pair& p) { return p.first == id || p.second == id; };
    // Erasing keeps the rest in order. With the pair forgotten, an overlap reported again later
    // starts with an enter, not a stay.
    std::erase_if(m_overlaps, involves);
    std::erase_if(m_touching, involves);
}

void PhysicsEvents::collider_removed(int id, const Lookup& lookup) { end_pairs(id, lookup, m_queue); }

void PhysicsEvents::collider_destroyed(int id, const Lookup& lookup) {
    // A separate list, so callbacks already waiting in m_queue are not sent early.
    std::vector<Delivery> now;
    end_pairs(id, lookup, now);
    send(now);
}

void PhysicsEvents::deliver() {
    // Callbacks may queue more (a ray cast that rescans); those wait for the next step.
    std::vector<Delivery> list = std::move(m_queue);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks can add to
    // it.
    m_queue.clear();
    send(list);
}

void PhysicsEvents::send(std::vector<Delivery>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Delivery& x, const Delivery& y) {
        // Kind comes last and follows the enum's order, so for one receiver and pair an exit goes
        // out before an enter.
        return std::tie(x.receiver_order, x.own_order, x.own_id, x.other_order, x.other_id, x.kind) <
               std::tie(y.receiver_order, y.own_order, y.own_id, y.other_order, y.other_id, y.kind);
    });
    for (const Delivery& d : list) {
        // References are resolved only now, since an earlier callback in this list may have
        // destroyed or deactivated the object.
        GameObject* target = d.receiver.get();
        if (!target || !target->active_in_hierarchy()) continue;
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            Collider* other = d.other.get();
            // Looked up again for each component, because the previous one's callback may have
            // destroyed the other collider.
            if (!other) break;
            Component* c = target->components()[i].get();
            if (!c->is_active_and_enabled()) continue;
            switch (d.kind) {
                case Kind::Enter: c->on_trigger_enter(*other); break;
                case Kind::Stay: c->on_trigger_stay(*other); break;
                case Kind::Exit: c->on_trigger_exit(*other); break;
                case Kind::Collision: {
                    GameObject* other_object = d.other_object.get();
                    c->on_collision_enter(Collision{other_object ? other_object : &other->game_object(), other,
                                                    d.point, d.normal, d.relative_velocity});
                    break;
                }
            }
        }
    }
}

}  // namespace engine
