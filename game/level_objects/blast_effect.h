// BlastEffect: the look of an explosion: a flash that swells and is gone in a moment, fire that
// rises and shrinks, and smoke that climbs, spreads and fades. It plays once from when its object
// is shown (a mine's blast, then hidden) or over and over (a burst that stays on). Moves its
// children named "Flash", "Fire", "Smoke" (MeshRenderer colours) and fires the ParticleEmitters
// among its children: a burst at the start, then a stream while it lasts.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "engine/core/vec3.h"
#include "engine/render/particle_emitter.h"

namespace engine {
class GameObject;
}

class BlastEffect : public engine::Component {
    CONVOY_COMPONENT(BlastEffect)

public:
    float duration = 2.5f;  // game seconds of one blast
    bool loop = false;
    // Share of each emitter's particle budget born in the blast's first instant.
    float burstShare = 0.5f;

    void awake() override;
    void on_enable() override;
    void update() override;

private:
    struct Part {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 position, scale;
        float alpha = 1;
        float rise = 0, grow = 0, fade_by = 1;  // metres up, times bigger, and when gone (0..1 of the blast)
    };
    void pose(double t);
    void start_emitters();
    void feed_emitters(double t);

    std::vector<Part> m_parts;
    std::vector<engine::Ref<engine::ParticleEmitter>> m_emitters;
    double m_started = 0;
};
