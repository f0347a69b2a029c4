// AdOverlayView: the ads the simulated networks have on screen, shown as interface objects over
// the game: a banner strip at its place, a full-screen interstitial or video with its creative, a
// countdown and a close or skip button. The objects live in "AdOverlays" (kept across scenes, drawn
// above every canvas), so the window draws them like any canvas and a script can read and press
// them. While a full-screen ad is up the game below takes no input and its sound is silenced.
// Leans on engine/ads_sdk for the state and engine/ui for the objects.
#pragma once

#include <functional>
#include <map>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"

namespace engine {
class AdNetworks;
struct AdOverlay;
class GameObject;
}  // namespace engine

namespace app {

class AdOverlayView final : public engine::WorldSystem {
public:
    static constexpr const char* kRootName = "AdOverlays";
    // Above any canvas a scene has.
    static constexpr int kSortingOrder = 1000;

    // The window's drawable size, in pixels; without one the networks keep their headless screen.
    using ScreenSize = std::function<bool(double& width, double& height)>;
    void set_screen_source(ScreenSize source) { m_screen = std::move(source); }

    void frame_start(engine::World& world, double unscaled_dt) override;
    void frame_end(engine::World& world, double unscaled_dt) override;

private:
    engine::GameObject& root(engine::World& world);
    void build(engine::World& world, engine::AdNetworks& ads, const engine::AdOverlay& overlay);
    void refresh(const engine::AdOverlay& overlay, engine::GameObject& object);

    engine::Ref<engine::GameObject> m_root;
    std::map<int, engine::Ref<engine::GameObject>> m_shown;
    ScreenSize m_screen;
};

}  // namespace app
