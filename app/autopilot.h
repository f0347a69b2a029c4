// Autopilot: plays the current level as a player does, through the same on-screen controls only:
// it closes the introduction and controls panels, starts the engine, follows the level-1 guidance
// (the button whose hint shows), backs up to the trailer until the hook-up gauge fills, closes the
// information panel, drives the level's route through the checkpoints into the bay and holds still
// until the level ends; a paused level it resumes with the pause panel's Resume button. It reads
// what is on screen (panels, buttons, gauges, texts, markers, the truck the camera follows, its
// speed) and the level's route points, and writes no game field. Every tap and pedal goes through
// a ScreenAction, so a listener (a recording) sees all it does.
// Each event goes to the timeline: "autoplay: T event", T in game seconds since the engine start.
// Leans on engine/ui and engine/vehicle components, ScreenAction and RouteDriver.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/screen_action.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class PedalInput;
class World;
}  // namespace engine

namespace app {

class RouteDriver;

class Autopilot {
public:
    enum class Outcome { Running, Completed, Failed };

    Autopilot(engine::World& world, std::ostream& timeline);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Hears every action before it is carried out, with the frame it comes before.
    void set_listener(ActionListener listener) { m_listener = std::move(listener); }

    // Looks at the screen and works the controls for the coming frame.
    void step();
    Outcome outcome() const { return m_outcome; }

    // Plays frames of frame_seconds until the level ends or max_seconds of game time have passed;
    // writes a closing line either way. The outcome; Running if time ran out or the pilot could
    // not go on (a pause it cannot resume), which the closing line says.
    Outcome play(double frame_seconds, double max_seconds);

private:
    enum class Phase { Briefing, Controls, EngineStart, Prepare, Reverse, HookUp, Drive, Park, Done };

    void resume();
    void briefing();
    void controls();
    void engine_start();
    void prepare();
    void reverse();
    void hook_up();
    void drive();
    void park();
    bool watch_outcome();

    void checkpoints();
    bool start_driving();
    engine::GameObject* remembered(engine::Ref<engine::GameObject>& ref,
                                   const std::function<engine::GameObject*()>& find) const;
    engine::GameObject* ui(const char* path) const;
    engine::GameObject* level() const;
    engine::GameObject* truck() const;
    bool click(const char* path);
    void press(engine::PedalInput* pedal, double depth);
    bool hint_showing(const char* path) const;
    std::string sprite(const char* path) const;
    double speed() const;
    void event(const std::string& what);

    engine::World& m_world;
    std::ostream& m_out;
    ActionListener m_listener;
    Phase m_phase = Phase::Briefing;
    Outcome m_outcome = Outcome::Running;
    double m_engine_started_at = 0;
    bool m_engine_started = false;
    std::unique_ptr<RouteDriver> m_driver;
    int m_checkpoints_passed = 0;
    std::string m_stopped;  // why the pilot gave up, when it did
    mutable engine::Ref<engine::GameObject> m_canvas;
    mutable engine::Ref<engine::GameObject> m_level;
    mutable engine::Ref<engine::GameObject> m_truck;
};

}  // namespace app
