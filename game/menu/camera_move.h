// CameraMove: the menu's touch orbit camera. After each frame's other updates it turns around its
// target by the drag axes ("Mouse X", "Mouse Y"), within the pitch limits of its OrbitSettings,
// and springs its distance back to maxDistance after a zoom ("Mouse ScrollWheel"). Its blend
// factors apply once per frame, whatever the frame time or time scale.
// Leans on engine/core (transform, input) only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menu/orbit_settings.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CameraMove : public engine::Component {
    CONVOY_COMPONENT(CameraMove)

public:
    engine::Ref<engine::GameObject> target;
    // Shared by reference with the menu controller, which rewrites it per truck.
    OrbitSettings orbitSettings;

    void on_enable() override;
    void late_update() override { DoMouseOrbit(); }
    void DoMouseOrbit();

    float orbit_x() const { return m_orbitX; }
    float orbit_y() const { return m_orbitY; }
    float orbit_distance() const { return m_orbitDistance; }

private:
    engine::Transform* m_transform = nullptr;
    float m_orbitX = 0;
    float m_orbitY = 0;
    float m_orbitDistance = 0;
};
