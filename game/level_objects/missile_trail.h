// MissileTrail: the flame and smoke behind a missile, shown only while the missile moves (its
// launcher flies it; nothing here knows the launcher). Sits on a child of the missile and
// shows or hides that child's own children.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec3.h"

class MissileTrail : public engine::Component {
    CONVOY_COMPONENT(MissileTrail)

public:
    void start() override;
    void update() override;
    bool burning() const { return m_burning; }

private:
    void show(bool on);

    engine::Vec3 m_last;
    bool m_burning = true;
};
