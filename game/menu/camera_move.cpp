/*
 * Moves the camera in two stages: input changes the wanted pitch, yaw and distance at once, and
 * the actual rotation and distance then follow by a fraction per call. The position comes last
 * because it is worked out from the eased rotation and distance. DoMouseOrbit is also offered as a
 * named operation, and an extra call within a frame moves the easing one step further.
 */
#include "game/menu/camera_move.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

void OrbitSettings::reflect(engine::StructBuilder<OrbitSettings>& b) {
    b.field("distance", &OrbitSettings::distance);
    b.field("horizontalSpeed", &OrbitSettings::horizontalSpeed);
    b.field("verticalSpeed", &OrbitSettings::verticalSpeed);
    b.field("distanceSpeed", &OrbitSettings::distanceSpeed);
    b.field("minVerticalAngle", &OrbitSettings::minVerticalAngle);
    b.field("maxVerticalAngle", &OrbitSettings::maxVerticalAngle);
    b.field("minDistance", &OrbitSettings::minDistance);
    b.field("maxDistance", &OrbitSettings::maxDistance);
    b.field("orbitDamping", &OrbitSettings::orbitDamping);
    b.field("distanceDamping", &OrbitSettings::distanceDamping);
}

void CameraMove::reflect(engine::TypeBuilder<CameraMove>& t) {
    t.field("target", &CameraMove::target);
    t.field("orbitSettings", &CameraMove::orbitSettings);
    t.read_only("orbitX", &CameraMove::m_orbitX);
    t.read_only("orbitY", &CameraMove::m_orbitY);
    t.read_only("orbitDistance", &CameraMove::m_orbitDistance);
    t.op("DoMouseOrbit", &CameraMove::DoMouseOrbit);
}

// Until this has run, DoMouseOrbit returns without reading any input.
void CameraMove::on_enable() { m_transform = &transform(); }

void CameraMove::DoMouseOrbit() {
    if (!target || !m_transform) return;
    const engine::Input& input = world().input();
    OrbitSettings& s = orbitSettings;
    m_orbitX += static_cast<float>(input.axis("Mouse X") * s.horizontalSpeed);
    m_orbitY -= static_cast<float>(input.axis("Mouse Y") * s.verticalSpeed);
    s.distance -= static_cast<float>(input.axis("Mouse ScrollWheel") * s.distanceSpeed);
    // A limit pair written backwards still bounds the pitch.
    m_orbitY = std::clamp(m_orbitY, std::min(s.minVerticalAngle, s.maxVerticalAngle),
                          std::max(s.minVerticalAngle, s.maxVerticalAngle));
    // Closes a tenth of the gap to maxDistance per call: with a maximum of 10, a distance of 5
    // becomes 5.5 and then 5.95.
    s.distance += 0.1f * (s.maxDistance - s.distance);
    m_orbitDistance += (s.distance - m_orbitDistance) * std::clamp(s.distanceDamping, 0.0f, 1.0f);
    const engine::Quat wanted = engine::Quat::euler(m_orbitY, m_orbitX, 0);
    // orbitDamping is doubled before the clamp, so 0.5 or more reaches the wanted rotation in one
    // call, and 0 or less holds the present one.
    const engine::Quat turned =
        engine::Quat::slerp(m_transform->rotation(), wanted, std::clamp(2 * s.orbitDamping, 0.0f, 1.0f));
    m_transform->set_rotation(turned);
    // Stepping back along the turned rotation's own axis keeps the target on that axis even while
    // the rotation is still easing.
    m_transform->set_position(target->transform().position() + turned * engine::Vec3{0, 0, -m_orbitDistance});
}
