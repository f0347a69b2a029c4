// Monkey: a random player for finding what careful tests miss. It plays visits through the
// on-screen controls only (taps on whatever buttons show, pedals and the wheel held and let go,
// sliders dragged, the window losing focus, scenes changed at odd moments; ScreenAction) and after
// each visit checks what must hold whatever the player does: the store file reads back as the
// game holds it, cash is never negative and drops only with a purchase, completed levels and
// owned trucks stay so, and the menu runs at time scale 1. A breach stops it with a message
// naming the visit. Leans on ScreenAction, Progress and engine::Store.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>

#include "app/screen_action.h"
#include "engine/core/random.h"
#include "engine/core/status.h"

namespace engine {
class World;
}

namespace app {

class Monkey {
public:
    // Actions in one visit at most; a scene change ends a visit sooner.
    static constexpr int kActionsPerVisit = 40;
    // Frames played after an action: from one to this many.
    static constexpr int kMaxFramesBetween = 30;

    Monkey(engine::World& world, std::uint64_t seed, std::ostream& out);

    // Sees every action before it is carried out, with the frame it happens before (a recording).
    void set_listener(ActionListener listener) { m_listener = std::move(listener); }

    // Plays visits visits of frames of frame_seconds; the error names the first breach.
    engine::Status play(int visits, double frame_seconds);

private:
    struct Holdings {
        int cash = 0;
        std::set<std::string> completed;
        std::set<std::string> owned;
    };

    ScreenAction pick();
    void act(const ScreenAction& action);
    Holdings holdings();
    engine::Status check(int visit, const Holdings& before);
    engine::Status check_store_file();

    engine::World& m_world;
    engine::Random m_random;
    std::ostream& m_out;
    ActionListener m_listener;
    // The garage's trucks by store key, as the menu names them (seen once the menu has shown).
    std::set<std::string> m_truck_keys;
    bool m_purchased = false;
};

}  // namespace app
