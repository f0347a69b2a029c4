// Parking_Manager: the destination zone. While the truck's base collider stands in it and the
// level is live, the zone shows yellow and fills the level's parking gauge by 0.003 per physics
// step, which its image shows. Talks to the level through LevelLink only.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

class LevelLink;

class Parking_Manager : public engine::Component {
    CONVOY_COMPONENT(Parking_Manager)

public:
    engine::Ref<engine::Image> parkingFillImage;
    std::string greanTexture;
    std::string yallowTexture;

    void start() override;
    void on_trigger_enter(engine::Component& other) override;
    void on_trigger_stay(engine::Component& other) override;
    void on_trigger_exit(engine::Component& other) override;

private:
    engine::Ref<LevelLink> gm;

    bool truck_base_while_live(const engine::Component& other) const;
    void show_texture(const std::string& texture);
    void show_progress();
};
