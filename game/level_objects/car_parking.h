// Car_Parking: one of the two markers of a two-marker destination. The gauge shows and fills only
// while both markers hold a body tagged "Player"; every overlapping pair in either marker adds to
// the level's parking gauge (through LevelLink), which the gauge image shows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class LevelLink;

class Car_Parking : public engine::Component {
    CONVOY_COMPONENT(Car_Parking)

public:
    engine::Ref<engine::GameObject> Cube1;
    engine::Ref<engine::GameObject> Cube2;
    engine::Ref<engine::Image> parkingIcon;
    bool col1 = false;
    bool col2 = false;

    void start() override;
    void on_trigger_enter(engine::Component& other) override;
    void on_trigger_stay(engine::Component& other) override;
    void on_trigger_exit(engine::Component& other) override;

private:
    engine::Ref<LevelLink> m_level;

    bool both_markers_held() const;
    void mark(const engine::Component& other, bool inside);
};
