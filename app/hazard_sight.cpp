/*
 * Lists the mines, animals and gates of the rig's level once, at construction, and on each look
 * reports those in view and drawn. look() keeps the last position of each thing from call to call
 * and derives its speed from it, so it should be called once per step with the time since the
 * previous call.
 */
#include "app/hazard_sight.h"

#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "game/level_objects/barierr_script.h"
#include "game/level_objects/mines_script.h"
#include "game/level_objects/zebra_controller_script.h"

namespace app {
namespace {

constexpr double kPi = 3.14159265358979323846;

engine::GameObject& level_of(engine::GameObject& o) {
    // The rig stands under its level's "After" group; the level is the root above it.
    engine::GameObject* top = &o;
    while (top->parent()) top = top->parent();
    return *top;
}

template <class T>
void add_all(engine::GameObject& level, HazardSight::Kind kind, std::vector<T*>& scratch,
             const std::function<void(HazardSight::Kind, engine::GameObject&)>& add) {
    scratch.clear();
    level.get_components_in_children(scratch, true);
    for (T* c : scratch) add(kind, c->game_object());
}

}  // namespace

HazardSight::HazardSight(engine::GameObject& rig) : m_rig(rig) { gather(); }

void HazardSight::gather() {
    engine::GameObject& level = level_of(m_rig);
    auto add = [this](Kind kind, engine::GameObject& o) {
        // A gate is placed by its own object but judged visible by its parent's meshes; without a
        // parent it stands for itself.
        engine::GameObject& shown = kind == Kind::Gate && o.parent() ? *o.parent() : o;
        std::vector<engine::MeshRenderer*> meshes;
        shown.get_components_in_children(meshes, true);
        m_watched.push_back({kind, &o, &shown, {meshes.begin(), meshes.end()}, {}, false});
    };
    std::vector<MinesScript*> mines;
    std::vector<ZebraControllerScript*> animals;
    std::vector<barierrScript*> gates;
    add_all<MinesScript>(level, Kind::Mine, mines, add);
    add_all<ZebraControllerScript>(level, Kind::Animal, animals, add);
    add_all<barierrScript>(level, Kind::Gate, gates, add);
}

// Drawn: shown, with at least one enabled mesh on it.
bool HazardSight::drawn(const Watched& w) {
    if (!w.shown || !w.shown->active_in_hierarchy()) return false;
    for (const auto& m : w.meshes) {
        if (m && m->is_active_and_enabled()) return true;
    }
    return false;
}

// Works on the ground plane, so height plays no part. With the truck facing along z, a point at x
// 30, z 40 is 50 away with cosine 0.8, above cos 60 = 0.5, and is seen; x 40, z 20 gives about
// 0.45 and is not. A point straight above or below the truck has no direction and is refused
// before the division.
bool HazardSight::in_view(const engine::Vec3& p) const {
    const engine::Transform& t = m_rig.transform();
    const engine::Vec3 d = p - t.position();
    const double flat = std::hypot(d.x, d.z);
    if (flat > kRange || flat < 1e-6) return false;
    const engine::Vec3 f = t.forward();
    const double cos_angle = (d.x * f.x + d.z * f.z) / (flat * std::hypot(f.x, f.z));
    return cos_angle >= std::cos(kHalfView * kPi / 180);
}

const std::vector<HazardSight::Seen>& HazardSight::look(double dt) {
    m_seen.clear();
    for (Watched& w : m_watched) {
        engine::GameObject* o = w.object.get();
        // The object may be gone since the list was made.
        if (!o) continue;
        const engine::Vec3 p = o->transform().position();
        // The cheap test first: most of a level is out of view.
        if (!in_view(p) || !drawn(w)) {
            w.seen_before = false;
            continue;
        }
        // The first look at a thing gives zero speed, and so does its return to view, since the
        // stale position would read as a leap. Moving 0.5 m in 0.1 s gives 5 m/s.
        const engine::Vec3 v = w.seen_before && dt > 0 ? (p - w.last) * (1 / dt) : engine::Vec3{};
        w.last = p;
        w.seen_before = true;
        m_seen.push_back({w.kind, p, v});
    }
    // The next look() overwrites this list, so callers must copy what they want to keep.
    return m_seen;
}

}  // namespace app
