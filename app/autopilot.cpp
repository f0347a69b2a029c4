#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "app/route_driver.h"
#include "app/screen_buttons.h"
#include "engine/core/field_type.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_link/scene_names.h"

namespace app {
namespace {

using engine::GameObject;
using namespace scene_names;

// Reverse at a walking pace, so the truck stops inside the hook-up markers.
constexpr double kReverseSpeed = 2.0;
// The last checkpoint only sounds; it counts as passed when the truck's root comes this close.
constexpr double kLastCheckpointReach = 6.0;

bool shown(const GameObject* o) { return o && o->active_in_hierarchy(); }

engine::PedalInput* pedal_on(GameObject* o) { return o ? o->get_component<engine::PedalInput>() : nullptr; }

std::string text_of(GameObject* o) {
    auto* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text : "?";
}

}  // namespace

Autopilot::Autopilot(engine::World& world, std::ostream& timeline) : m_world(world), m_out(timeline) {}

Autopilot::~Autopilot() = default;

Autopilot::Outcome Autopilot::play(double frame_seconds, double max_seconds) {
    const double from = m_world.time().time();
    while (m_outcome == Outcome::Running && m_world.time().time() - from < max_seconds) {
        if (m_world.quit_requested() || !m_world.failure().empty()) break;
        step();
        if (!m_stopped.empty()) break;
        m_world.frame(frame_seconds);
    }
    if (!m_stopped.empty()) {
        event("stopped: " + m_stopped);
    } else if (m_outcome == Outcome::Running) {
        event("stopped: no outcome after " + engine::format_number(max_seconds) + " s of game time");
    }
    return m_outcome;
}

void Autopilot::step() {
    if (m_phase == Phase::Done) return;
    if (m_engine_started && watch_outcome()) return;
    if (shown(ui("PausePanel"))) {
        resume();
        return;
    }
    switch (m_phase) {
        case Phase::Briefing: briefing(); break;
        case Phase::Controls: controls(); break;
        case Phase::EngineStart: engine_start(); break;
        case Phase::Prepare: prepare(); break;
        case Phase::Reverse: reverse(); break;
        case Phase::HookUp: hook_up(); break;
        case Phase::Drive: drive(); break;
        case Phase::Park: park(); break;
        case Phase::Done: break;
    }
}

// ---- the panels ----

// A paused level runs at a ten-thousandth of its speed; the pilot taps Resume as a player would.
void Autopilot::resume() {
    if (click("PausePanel/ResumeBtn")) {
        event("resumed");
        return;
    }
    m_stopped = "the level is paused and its Resume button does not answer";
}

// One tap on each panel, as a player gives it; the panels then slide away by themselves.
void Autopilot::briefing() {
    if (shown(ui("GamePlayPanel"))) {
        m_phase = Phase::EngineStart;
        return;
    }
    if (shown(ui("controlsPanel"))) {
        controls();
        return;
    }
    if (click("IntroductionPanel/ContinueBtn")) m_phase = Phase::Controls;
}

void Autopilot::controls() {
    if (shown(ui("GamePlayPanel"))) {
        m_phase = Phase::EngineStart;
        return;
    }
    if (shown(ui("controlsPanel")) && click("controlsPanel/ArrowsBtn")) m_phase = Phase::EngineStart;
}

void Autopilot::engine_start() {
    // A script may have started it already; pressing again would stop it.
    GameObject* t = truck();
    auto* vehicle = t ? t->get_component<engine::VehicleController>() : nullptr;
    const bool running = vehicle && vehicle->engine_running();
    if (!running && !click("GamePlayPanel/StartBtn")) return;
    m_engine_started = true;
    m_engine_started_at = m_world.time().time();
    event(running ? "engine running" : "engine started");
    m_phase = Phase::Prepare;
}

// Reverse gear, and on level 1 the camera press the guidance asks for, before the gas opens.
void Autopilot::prepare() {
    if (sprite(kGearButtonPath) != kReverseGearSprite) {
        if (click(kGearButtonPath)) event("reverse gear");
        return;
    }
    if (hint_showing(kCameraButtonPath)) {
        if (click(kCameraButtonPath)) event("camera");
        return;
    }
    auto* gas = ui(kGasPedalPath);
    auto* button = gas ? gas->get_component<engine::Button>() : nullptr;
    if (button && button->interactable) m_phase = Phase::Reverse;
}

// Straight back at a crawl; on the brake as soon as the hook-up gauge starts to fill.
void Autopilot::reverse() {
    auto* gas = pedal_on(ui(kGasPedalPath));
    auto* brake = pedal_on(ui(kBrakePedalPath));
    GameObject* bar = ui("GamePlayPanel/TrailerAttachBar");
    auto* gauge = bar ? bar->get_component<engine::Image>() : nullptr;
    const bool filling = shown(bar) && gauge && gauge->fill() > 0;
    press(gas, !filling && std::fabs(speed()) < kReverseSpeed ? 1 : 0);
    press(brake, filling ? 1 : 0);
    if (shown(ui("FadeImage")) || (filling && gauge->fill() >= 1)) {
        event("hooked up");
        press(gas, 0);
        m_phase = Phase::HookUp;
    }
}

// Waits out the fade and the swap, closes the information panel, leaves reverse and sets off.
void Autopilot::hook_up() {
    GameObject* fade = ui("FadeImage");
    auto* image = fade ? fade->get_component<engine::Image>() : nullptr;
    if (shown(fade) && image && image->enabled()) return;
    if (shown(ui("infoPanel2"))) {
        if (click("infoPanel2/OkBtn")) event("information closed");
        return;
    }
    if (!truck()) return;
    if (sprite(kGearButtonPath) == kReverseGearSprite) {
        if (click(kGearButtonPath)) event("forward gear");
        return;
    }
    if (start_driving()) m_phase = Phase::Drive;
}

bool Autopilot::start_driving() {
    GameObject* lvl = level();
    GameObject* rig = truck();
    GameObject* route = lvl ? lvl->find_child(kRoute) : nullptr;
    if (!rig || !route) return false;
    std::vector<engine::Vec3> points;
    for (const auto& p : route->children()) points.push_back(p->transform().position());
    DrivingPedals pedals{pedal_on(ui(kGasPedalPath)), pedal_on(ui(kBrakePedalPath)),
                         pedal_on(ui("GamePlayPanel/SteerLeft")), pedal_on(ui("GamePlayPanel/SteerRight")),
                         [this](engine::PedalInput& pedal, double depth) { press(&pedal, depth); }};
    m_driver = std::make_unique<RouteDriver>(*rig, std::move(points), pedals);
    event("driving");
    return true;
}

// ---- the drive ----

void Autopilot::drive() {
    const bool stopped = m_driver->step();
    checkpoints();
    if (!stopped) return;
    event("parked");
    m_phase = Phase::Park;
}

void Autopilot::park() { m_driver->step(); }

// A shown marker that hides has been passed; the last one stays shown and is passed by reaching it.
void Autopilot::checkpoints() {
    GameObject* lvl = level();
    GameObject* points = lvl ? lvl->find_child(kPoints) : nullptr;
    if (!shown(points)) return;
    const auto& markers = points->children();
    const int count = static_cast<int>(markers.size());
    if (m_checkpoints_passed >= count) return;
    int showing = -1;
    for (int i = 0; i < count && showing < 0; ++i) {
        if (markers[static_cast<std::size_t>(i)]->active_self()) showing = i;
    }
    while (showing > m_checkpoints_passed) event("checkpoint " + std::to_string(++m_checkpoints_passed));
    if (showing != count - 1 || !truck()) return;
    const engine::Vec3 at = truck()->transform().position();
    const engine::Vec3 last = markers.back()->transform().position();
    if (std::hypot(at.x - last.x, at.z - last.z) < kLastCheckpointReach) {
        event("checkpoint " + std::to_string(++m_checkpoints_passed));
    }
}

bool Autopilot::watch_outcome() {
    if (shown(ui("levelCompletePanel")) || shown(ui("rateUsPanel"))) {
        event("completed score=" + text_of(ui("levelCompletePanel/LevelScore")) +
              " bonus=" + text_of(ui("levelCompletePanel/TimeBonus")) +
              " total=" + text_of(ui("levelCompletePanel/TotalScore")));
        m_outcome = Outcome::Completed;
    } else if (shown(ui("levelFailedPanel"))) {
        int reason = 0;
        for (int r = 1; r <= 4 && !reason; ++r) {
            if (shown(ui(("levelFailedPanel/txt" + std::to_string(r)).c_str()))) reason = r;
        }
        event("failed reason=" + std::to_string(reason));
        m_outcome = Outcome::Failed;
    } else {
        return false;
    }
    if (m_driver) m_driver->release();
    m_phase = Phase::Done;
    return true;
}

// ---- what a player sees ----

// Scene-wide lookups walk every object; the pilot looks many times a frame, so it keeps what it
// found while that stays shown.
GameObject* Autopilot::remembered(engine::Ref<GameObject>& ref, const std::function<GameObject*()>& find) const {
    if (!ref || !ref->active_in_hierarchy()) ref = find();
    return ref.get();
}

GameObject* Autopilot::ui(const char* path) const {
    GameObject* canvas = remembered(m_canvas, [this] { return interface_canvas(m_world); });
    return canvas ? canvas->find_child(path) : nullptr;
}

GameObject* Autopilot::level() const {
    return remembered(m_level, [this] { return m_world.find_with_tag(kLevelObjectTag); });
}

// The truck on screen: the active object the driving camera follows.
GameObject* Autopilot::truck() const {
    return remembered(m_truck, [this] { return m_world.find_with_tag(kPlayerCarTag); });
}

bool Autopilot::click(const char* path) {
    GameObject* o = ui(path);
    if (!o || !o->get_component<engine::Button>()) return false;
    return act(m_world, {ScreenAction::Kind::Tap, path, 0}, m_listener);
}

// A pedal already at that depth is left alone, so a recording keeps the changes only.
void Autopilot::press(engine::PedalInput* pedal, double depth) {
    if (!pedal || pedal->target() == std::clamp(depth, 0.0, 1.0)) return;
    GameObject* canvas = remembered(m_canvas, [this] { return interface_canvas(m_world); });
    const std::string path = pedal->game_object().path();
    const std::string root = canvas ? canvas->path() + "/" : "";
    if (!canvas || !path.starts_with(root)) return;
    act(m_world, {ScreenAction::Kind::Pedal, path.substr(root.size()), depth}, m_listener);
}

bool Autopilot::hint_showing(const char* path) const {
    GameObject* o = ui(path);
    return o && !o->children().empty() && o->children().front()->active_self() && shown(o);
}

std::string Autopilot::sprite(const char* path) const {
    GameObject* o = ui(path);
    auto* image = o ? o->get_component<engine::Image>() : nullptr;
    return image ? image->sprite : "";
}

double Autopilot::speed() const {
    GameObject* t = truck();
    auto* vehicle = t ? t->get_component<engine::VehicleController>() : nullptr;
    return vehicle ? vehicle->forward_speed() : 0;
}

void Autopilot::event(const std::string& what) {
    const double t = m_engine_started ? m_world.time().time() - m_engine_started_at : 0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f", t);
    m_out << "autoplay: " << stamp << ' ' << what << '\n';
}

}  // namespace app
