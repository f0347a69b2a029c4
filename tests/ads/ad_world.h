// AdWorld: a world set up as the game sets it up, holding the ad manager prefab (AdManager and the
// adapters with the game's identifiers) and any fixture objects, with the networks forced to fill
// or fail so a test knows what each adapter has loaded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace convoy_test {

class AdWorld {
public:
    static constexpr double kFrame = 0.05;

    // objects: more JSON objects for the scene's list, after the ad manager (may be empty).
    explicit AdWorld(const std::string& objects = "", bool with_ad_manager = true) {
        engine::Status s = app::install_engine(world);
        std::string list = with_ad_manager ? R"({"prefab": "ad_manager", "name": "AdManager"})" : "";
        if (!objects.empty()) list += (list.empty() ? "" : ", ") + objects;
        auto scene = std::make_unique<engine::Scene>(world, "ads fixture", 0);
        if (s) s = engine::SceneLoader(world).load_text(R"({"name": "ads fixture", "objects": [)" + list + "]}", "ads fixture", *scene);
        m_status = s;
        if (s) world.switch_to(std::move(scene));
    }

    const engine::Status& status() const { return m_status; }
    engine::AdNetworks& ads() { return *engine::AdNetworks::of(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Every network answering as told, then long enough for every load to come back.
    void networks(engine::FillMode admob, engine::FillMode audience, engine::FillMode video) {
        ads().set_mode(engine::AdNetwork::AdMob, admob);
        ads().set_mode(engine::AdNetwork::Audience, audience);
        ads().set_mode(engine::AdNetwork::Video, video);
    }
    const engine::AdOverlay* full_screen() { return ads().full_screen(); }
    std::size_t count(const std::string& line) { return world.log().count(line); }

    engine::World world;

private:
    engine::Status m_status = engine::Status::ok();
};

inline engine::FillMode fill_if(bool fill) { return fill ? engine::FillMode::Fill : engine::FillMode::Fail; }

}  // namespace convoy_test
