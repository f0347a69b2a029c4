/*
 * Simulates one emitter's particles on the processor. Each update moves, ages and removes the
 * existing particles, then works out how many births time and travel have earned and passes that
 * number to emit(), which scripts can also call directly. m_particles stays in birth order, oldest
 * first, and emit() relies on this when it makes room. size_at() and fade_at() derive a particle's
 * look from its age, so neither is stored.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

void ParticleEmitter::reflect(TypeBuilder<ParticleEmitter>& t) {
    t.field("rateOverTime", &ParticleEmitter::rateOverTime);
    t.field("rateOverDistance", &ParticleEmitter::rateOverDistance);
    t.field("lifetime", &ParticleEmitter::lifetime);
    t.field("startSize", &ParticleEmitter::startSize);
    t.field("endSize", &ParticleEmitter::endSize);
    t.field("velocity", &ParticleEmitter::velocity);
    t.field("spread", &ParticleEmitter::spread);
    t.field("drag", &ParticleEmitter::drag);
    t.field("color", &ParticleEmitter::color);
    t.field("emission", &ParticleEmitter::emission);
    t.field("maxParticles", &ParticleEmitter::maxParticles);
    t.field("emitting", &ParticleEmitter::emitting);
    t.op("Emit", &ParticleEmitter::emit);
}

void ParticleEmitter::update() { step(world().time().delta_time()); }

void ParticleEmitter::step(double dt) {
    dt = std::max(0.0, dt);
    // The same floor is used in size_at() and fade_at(), where it also prevents a division by
    // zero.
    const float life = std::max(lifetime, 0.01f);
    // With drag 1 and a step of 0.1 s a particle keeps 0.9 of its speed. The clamp stops a long
    // step or strong drag from reversing its direction.
    const double slow = std::max(0.0, 1.0 - drag * dt);
    for (Particle& p : m_particles) {
        p.age += static_cast<float>(dt);
        p.velocity = p.velocity * slow;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(m_particles, [life](const Particle& p) { return p.age >= life; });

    const Vec3 here = transform().position();
    const double moved = m_has_last ? Vec3::distance(here, m_last) : 0;
    // Recorded even while not emitting, so switching on again does not count the distance covered
    // in between. The first step has no earlier position and counts as no movement.
    m_last = here;
    m_has_last = true;
    if (!emitting) {
        // Drops the unpaid fraction, so a pause does not carry a partial birth over to the next
        // start.
        m_owed = 0;
        return;
    }
    // A teleport (a level's start, a reset) is no distance driven.
    m_owed += rateOverTime * dt + rateOverDistance * std::min(moved, 5.0);
    // Whole births are made now and the fraction is kept: a rate of 30 at 1/60 s adds 0.5 a step,
    // so one particle appears every second step.
    const int births = static_cast<int>(m_owed);
    m_owed -= births;
    emit(births);
}

// Ignores the emitting flag, so bursts work on an emitter that is switched off.
void ParticleEmitter::emit(int count) {
    const Vec3 at = transform().position();
    const auto cap = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (cap == 0) return;
    for (int i = 0; i < count; ++i) {
        // Full (or the cap lowered): the oldest make way, so a steady stream never stalls.
        if (m_particles.size() >= cap) {
            // Leaves cap - 1 particles so the new one fits: at 48 of 48 it removes one, and if the
            // cap drops to 10 it removes 39.
            m_particles.erase(m_particles.begin(), m_particles.begin() + static_cast<std::ptrdiff_t>(m_particles.size() - cap + 1));
        }
        const Vec3 jitter{random_unit() * spread, random_unit() * spread, random_unit() * spread};
        m_particles.push_back({at, velocity + jitter, 0});
    }
}

// Linear from birth to death: with the default sizes, a particle at half its life measures 0.95.
float ParticleEmitter::size_at(float age) const {
    const float t = std::clamp(age / std::max(lifetime, 0.01f), 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

float ParticleEmitter::fade_at(float age) const {
    const float t = std::clamp(age / std::max(lifetime, 0.01f), 0.0f, 1.0f);
    return static_cast<float>(color.a) * (1 - t) * (1 - t);
}

// A small generator of its own: the emitters' jitter stays out of the game's seeded random.
float ParticleEmitter::random_unit() {
    // These are xorshift steps, which need a non-zero seed because zero would stay zero. The
    // result is scaled to the range -1 to 1.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return static_cast<float>(m_seed) / 4294967295.0f * 2 - 1;
}

}  // namespace engine
