// Campaign: the autopilot's whole game, played from the menu as a new player would and through the
// on-screen buttons only: into the garage, buying the next truck whenever the cash on screen covers
// the price on screen and driving it from then on, on to the mission pages, each level in order
// (the Autopilot plays the visit), and back through the level-complete panel's Garage button, until
// all twelve levels are completed. A failed visit is retried a few times. Timeline lines:
// "campaign: level L truck T completed total=X cash=C", "campaign: bought truck T cash=C" and a
// last line with the totals, beside the autopilot's own lines. Leans on Autopilot, the menu's and
// the gameplay scene's canvas layout (docs/scene-contract.md) and engine/ui's Button and Text.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/screen_action.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class Autopilot;

class Campaign {
public:
    static constexpr int kLevels = 12;
    static constexpr int kTrucks = 4;
    // Visits of one level the campaign plays before it gives up on it.
    static constexpr int kAttempts = 3;

    Campaign(engine::World& world, std::ostream& timeline);
    ~Campaign();
    Campaign(const Campaign&) = delete;
    Campaign& operator=(const Campaign&) = delete;

    // Hears every action it and its autopilots take, before it is carried out.
    void set_listener(ActionListener listener) { m_listener = std::move(listener); }

    // Plays frames of frame_seconds until every level is completed, a level has failed kAttempts
    // times, the game stops, or a level visit or a menu visit runs past visit_seconds of game time.
    // True when every level was completed.
    bool play(double frame_seconds, double visit_seconds);

    int levels_completed() const { return m_completed; }
    int truck() const { return m_truck; }

private:
    enum class Step { Going, Done, GaveUp };

    Step step();
    Step in_menu();
    Step in_level();
    bool in_garage();
    bool in_level_selection();
    void leave_level();
    engine::GameObject* ui(const std::string& path) const;
    bool shown(const std::string& path) const;
    bool tap(const std::string& path);
    std::string text(const std::string& path) const;
    int cash_on_screen() const;
    int slot_on_show() const;
    void say(const std::string& what);

    engine::World& m_world;
    std::ostream& m_out;
    ActionListener m_listener;
    std::unique_ptr<Autopilot> m_pilot;
    int m_completed = 0;
    int m_truck = 0;
    int m_attempts = 0;
    int m_total = 0;
    bool m_reported = false;
    // The next truck's price has been looked at in this visit of the garage.
    bool m_looked_at_next = false;
};

}  // namespace app
