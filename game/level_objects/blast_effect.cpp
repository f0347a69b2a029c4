/*
 * Plays a timed blast by moving, scaling and fading named child parts while particle emitters run
 * beside them. Poses are computed from the values awake records, so on_enable can restart the
 * clock and replay the blast unchanged. A blast that does not loop hides its parts at the end and
 * disables itself; enabling it again starts another.
 */
#include "game/level_objects/blast_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

void BlastEffect::reflect(engine::TypeBuilder<BlastEffect>& t) {
    t.field("duration", &BlastEffect::duration);
    t.field("loop", &BlastEffect::loop);
    t.field("burstShare", &BlastEffect::burstShare);
}

void BlastEffect::awake() {
    struct Motion {
        const char* name;
        // The scale changes by grow over the part's life: 3 ends at four times the size, -0.6 at
        // two fifths. The part is gone once fade_by of the blast has passed.
        float rise, grow, fade_by;
    };
    // The flash is over in a tenth of the blast; the fire climbs a little; the smoke a lot.
    const Motion motions[] = {{"Flash", 0, 3, 0.12f}, {"Fire", 3, -0.6f, 0.6f}, {"Smoke", 12, 2.5f, 1}};
    for (const Motion& m : motions) {
        engine::GameObject* o = game_object().find_child(m.name);
        if (!o) continue;
        auto* r = o->get_component<engine::MeshRenderer>();
        m_parts.push_back({o, o->transform().local_position(), o->transform().local_scale(),
                           r ? static_cast<float>(r->material().color.a) : 1.0f, m.rise, m.grow, m.fade_by});
    }
    std::vector<engine::ParticleEmitter*> emitters;
    game_object().get_components_in_children(emitters, true);
    for (engine::ParticleEmitter* e : emitters) m_emitters.emplace_back(e);
}

void BlastEffect::on_enable() {
    m_started = world().time().time();
    pose(0);
    start_emitters();
}

void BlastEffect::update() {
    // The floor of 0.1 s avoids dividing by a zero duration; feed_emitters applies the same one so
    // both agree on the time left.
    double t = (world().time().time() - m_started) / std::max(0.1f, duration);
    // Wrapping keeps t below 1, so a looping blast never reaches the shutdown below.
    if (loop) t = std::fmod(t, 1.0);
    feed_emitters(t);
    if (t >= 1) {
        for (Part& p : m_parts) {
            if (p.object) p.object->set_active(false);
        }
        set_enabled(false);
        return;
    }
    pose(t);
}

void BlastEffect::start_emitters() {
    for (auto& e : m_emitters) {
        if (!e) continue;
        e->emitting = true;
        e->emit(static_cast<int>(std::lround(burstShare * static_cast<float>(e->maxParticles))));
    }
}

// A stream stops in time for its last particle to be gone when the blast is over; a looping
// burst never stops.
void BlastEffect::feed_emitters(double t) {
    if (loop) return;
    // With a duration of 2 s, at t 0.5 one second is left, so an emitter whose particles live 1.5
    // s has already stopped.
    const double left = (1 - t) * std::max(0.1f, duration);
    for (auto& e : m_emitters) {
        if (e) e->emitting = left > e->lifetime;
    }
}

void BlastEffect::pose(double t) {
    for (Part& p : m_parts) {
        if (!p.object) continue;
        // The flash at t 0.06 is halfway through its 0.12, so k is 0.5: scale 2.5 times, alpha
        // halved.
        const double k = std::clamp(t / p.fade_by, 0.0, 1.0);
        // This also brings back parts hidden by an earlier run, since pose(0) gives k of 0.
        p.object->set_active(k < 1);
        engine::Transform& tr = p.object->transform();
        tr.set_local_position(p.position + engine::Vec3{0, p.rise * k, 0});
        // The lower bound keeps a strongly shrinking part from reaching zero scale or turning
        // inside out.
        tr.set_local_scale(p.scale * std::max(0.05, 1 + p.grow * k));
        if (auto* r = p.object->get_component<engine::MeshRenderer>()) r->material().color.a = p.alpha * (1 - k);
    }
}
