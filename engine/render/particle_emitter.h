// ParticleEmitter: a small particle system on an object, for dust, exhaust puffs and glows.
// Particles are born at the object, per second and per metre it travels, leave with a velocity
// and a random spread, slow down, grow and fade over their life. It simulates on game time in its
// update; the window backend draws every emitter's particles as camera-facing quads in one batch.
// Leans on engine/core (transforms, time) alone; headless worlds simulate and draw nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/vec3.h"

namespace engine {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
};

class ParticleEmitter final : public Component {
    CONVOY_COMPONENT(ParticleEmitter)

public:
    // Births per second, and per metre the object moves (dust that only a moving wheel raises).
    float rateOverTime = 0;
    float rateOverDistance = 0;
    // Seconds a particle lives, and its size in metres at birth and at death.
    float lifetime = 1.5f;
    float startSize = 0.4f;
    float endSize = 1.5f;
    // World velocity at birth, plus up to spread metres per second each way on every axis.
    Vec3 velocity{0, 1, 0};
    float spread = 0.3f;
    // Share of its speed a particle loses per second.
    float drag = 1;
    // Colour and opacity at birth; the opacity fades to nothing over the life.
    Color color{0.6, 0.55, 0.45, 0.5};
    // How much it shows its own colour unlit (a glow at night): 0 takes the scene's light.
    float emission = 0;
    int maxParticles = 48;
    bool emitting = true;

    // Births count now, wherever the emitter is.
    void emit(int count);
    const std::vector<Particle>& particles() const { return m_particles; }
    // The size and opacity share of a particle of this age.
    float size_at(float age) const;
    float fade_at(float age) const;

    void update() override;

private:
    void step(double dt);
    float random_unit();

    std::vector<Particle> m_particles;
    Vec3 m_last{};
    bool m_has_last = false;
    // Births owed but not yet made: rates rarely give whole particles per frame.
    double m_owed = 0;
    std::uint32_t m_seed = 0x9e3779b9u;
};

}  // namespace engine
