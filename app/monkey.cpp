/*
 * Plays random actions on the world in visits and compares what the player holds before and after
 * each one. Within a visit, pick draws an action from what is shown, act carries it out and a
 * random number of frames follows, until the actions run out, the scene changes, or the game fails
 * or quits. check then looks for breaches in memory and in the saved file, and the first one ends
 * play. Choices draw on one seeded generator, so adding or moving a draw changes the run a seed
 * gives.
 */
#include "app/monkey.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/recording.h"
#include "app/screen_buttons.h"
#include "engine/core/field_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/store.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"
#include "game/menu/main_menu_script.h"
#include "game/progress/progress.h"

namespace app {
namespace {

using Kind = ScreenAction::Kind;

// The scene that check holds to time scale 1.
constexpr int kMenuScene = 0;
constexpr int kSceneCount = 3;
// Level completion keys run past the last level (the level after a completion is recorded).
constexpr int kLastCompletionKey = 13;
// Far past any wheel's lock, so the clamp is exercised too.
constexpr double kMaxSteer = 720;

// The one button that ends the game (the exit panel's Yes): a monkey that took it would stop playing.
bool ends_the_game(const engine::GameObject& o) {
    return o.name() == "YesBtn" && o.parent() && o.parent()->name() == "exitPanel";
}

// Objects with no canvas path are dropped along with hidden ones, since an action names its
// control by that path.
template <typename T>
std::vector<T*> shown(const engine::World& world) {
    std::vector<T*> out;
    for (T* c : world.find_objects_of_type<T>()) {
        if (c->game_object().active_in_hierarchy() && !canvas_path(world, c->game_object()).empty()) out.push_back(c);
    }
    return out;
}

// Every value as text with its type (as a recording keeps them), so two stores compare whole.
std::map<std::string, std::string> table(const engine::Store& store) {
    // Going through Recording keeps an int 1 and a string "1" apart: they become int "1" and
    // string "1".
    Recording values;
    values.keep_store(store);
    std::map<std::string, std::string> out;
    for (const Recording::StoreValue& v : values.store) out[v.key] = v.type + " \"" + v.value + "\"";
    return out;
}

// Returns an empty string when the tables match. The first pass finds missing and changed keys,
// the second those only the file has.
std::string first_difference(const std::map<std::string, std::string>& game, const std::map<std::string, std::string>& file) {
    for (const auto& [key, value] : game) {
        auto it = file.find(key);
        if (it == file.end()) return "\"" + key + "\" (" + value + ") is missing from the file";
        if (it->second != value) return "\"" + key + "\" is " + value + " in the game but " + it->second + " in the file";
    }
    for (const auto& [key, value] : file) {
        if (!game.contains(key)) return "the file has \"" + key + "\" (" + value + ") that the game does not";
    }
    return "";
}

}  // namespace

Monkey::Monkey(engine::World& world, std::uint64_t seed, std::ostream& out) : m_world(world), m_random(seed), m_out(out) {}

// Returns at the first breach, so later visits are not played and the breached visit gets no
// summary line.
engine::Status Monkey::play(int visits, double frame_seconds) {
    for (int visit = 1; visit <= visits; ++visit) {
        const Holdings before = holdings();
        // The address tells whether the world has moved to another scene object, which ends the
        // visit.
        const engine::Scene* scene = &m_world.scene();
        m_purchased = false;
        int actions = 0;
        for (; actions < kActionsPerVisit; ++actions) {
            act(pick());
            // The upper end is exclusive, hence the + 1.
            const int frames = m_random.range(1, kMaxFramesBetween + 1);
            for (int f = 0; f < frames && m_world.failure().empty() && !m_world.quit_requested(); ++f) {
                m_world.frame(frame_seconds);
            }
            if (!m_world.failure().empty() || m_world.quit_requested() || &m_world.scene() != scene) break;
        }
        // A failed or quit game leaves the loops above without a return, and this call turns it
        // into the error.
        engine::Status s = check(visit, before);
        if (!s) return s;
        m_out << "monkey: visit " << visit << " scene " << m_world.scene().build_index() << " actions "
              << actions << " frame " << m_world.frame_count() << " cash " << Progress(m_world.store()).cash() << '\n';
    }
    return engine::Status::ok();
}

ScreenAction Monkey::pick() {
    // One roll picks the kind of action by bands: 55% taps, 12% pedals, 10% wheels, 10% sliders,
    // 4% focus loss, 3% scene changes and 6% nothing. A roll of 0.70 passes 0.67 but not 0.77, so
    // it steers. When the chosen kind has no control on screen the action comes back without a
    // path, and act skips it.
    ScreenAction a;
    const double roll = m_random.value();
    if (roll < 0.55) {
        std::vector<engine::Button*> buttons;
        for (engine::Button* b : shown<engine::Button>(m_world)) {
            if (b->interactable && !ends_the_game(b->game_object())) buttons.push_back(b);
        }
        if (buttons.empty()) return a;
        a.path = canvas_path(m_world, buttons[m_random.range(0, static_cast<int>(buttons.size()))]->game_object());
        return a;
    }
    if (roll < 0.67) {
        const auto pedals = shown<engine::PedalInput>(m_world);
        if (pedals.empty()) return a;
        a.kind = Kind::Pedal;
        a.path = canvas_path(m_world, pedals[m_random.range(0, static_cast<int>(pedals.size()))]->game_object());
        // Six in ten press the pedal fully, the rest set it to 0.
        a.value = m_random.value() < 0.6 ? 1 : 0;
        return a;
    }
    if (roll < 0.77) {
        const auto wheels = shown<engine::SteeringWheel>(m_world);
        if (wheels.empty()) return a;
        a.kind = Kind::Steer;
        a.path = canvas_path(m_world, wheels[m_random.range(0, static_cast<int>(wheels.size()))]->game_object());
        // About three in ten carry NaN in place of an angle.
        a.value = m_random.value() < 0.3 ? std::nan("") : m_random.range(-kMaxSteer, kMaxSteer);
        return a;
    }
    if (roll < 0.87) {
        const auto sliders = shown<engine::Slider>(m_world);
        if (sliders.empty()) return a;
        engine::Slider* slider = sliders[m_random.range(0, static_cast<int>(sliders.size()))];
        a.kind = Kind::Slide;
        a.path = canvas_path(m_world, slider->game_object());
        a.value = m_random.range(slider->min_value(), slider->max_value());
        return a;
    }
    if (roll < 0.91) {
        a.kind = Kind::FocusLost;
        return a;
    }
    if (roll < 0.94) {
        a.kind = Kind::Scene;
        // Gives 0, 1 or 2, and may name the scene already running.
        a.value = m_random.range(0, kSceneCount);
        return a;
    }
    return a;  // no path: nothing this time, the frames play on
}

void Monkey::act(const ScreenAction& action) {
    // Focus loss and scene changes need no control. Other actions without a path stop here, so the
    // listener does not hear of them.
    if (action.kind != Kind::FocusLost && action.kind != Kind::Scene && action.path.empty()) return;
    app::act(m_world, action, m_listener);
}

// Not const, because it also learns truck keys: they are read from the menu when it exists and
// kept for visits that end in a level, where there is no menu to ask. Until a menu has been seen
// no truck is tracked.
Monkey::Holdings Monkey::holdings() {
    if (auto* menu = m_world.find_object_of_type<MainMenuScript>()) {
        for (const auto& car : menu->cars) {
            if (car) m_truck_keys.insert(Progress::truck_ownership_key(car->name()));
        }
    }
    const Progress progress(m_world.store());
    Holdings h;
    h.cash = progress.cash();
    // The last key is included, so keys 0 to 13 are asked for.
    for (int k = 0; k <= kLastCompletionKey; ++k) {
        if (progress.is_level_completed(k)) h.completed.insert(Progress::level_completion_key(k));
    }
    for (const std::string& key : m_truck_keys) {
        if (progress.owns_truck(key)) h.owned.insert(key);
    }
    return h;
}

// Failure and quitting are tested first, so they are reported as themselves and not as some later
// mismatch in holdings or the file.
engine::Status Monkey::check(int visit, const Holdings& before) {
    const std::string where = "monkey: visit " + std::to_string(visit) + " (scene " +
                              std::to_string(m_world.scene().build_index()) + ", frame " +
                              std::to_string(m_world.frame_count()) + "): ";
    const auto breach = [&](const std::string& what) { return engine::Status::error(where + what); };
    if (!m_world.failure().empty()) return breach("the game failed: " + m_world.failure());
    if (m_world.quit_requested()) return breach("the game quit");
    const Holdings now = holdings();
    if (now.cash < 0) return breach("cash is negative: " + std::to_string(now.cash));
    for (const std::string& key : before.completed) {
        if (!now.completed.contains(key)) return breach("completed level key \"" + key + "\" was removed");
    }
    for (const std::string& key : before.owned) {
        if (!now.owned.contains(key)) return breach("owned truck \"" + key + "\" is no longer owned");
    }
    // Lost trucks were ruled out above, so a larger set means a new one. Cash going from 500 to
    // 300 passes if owned trucks went from 1 to 2, and is a breach if they stayed at 1.
    const bool bought = now.owned.size() > before.owned.size();
    if (now.cash < before.cash && !bought) {
        return breach("cash fell from " + std::to_string(before.cash) + " to " + std::to_string(now.cash) +
                      " with no truck bought");
    }
    if (m_world.scene().build_index() == kMenuScene && m_world.time().time_scale() != 1) {
        return breach("the menu runs at time scale " + engine::format_number(m_world.time().time_scale()));
    }
    engine::Status s = check_store_file();
    // The file check knows nothing of visits, so its message gets the visit, scene and frame here.
    return s ? s : breach(s.message());
}

// The store is flushed and its file read by a second store (from a copy: the game holds the lock).
engine::Status Monkey::check_store_file() {
    engine::Store& store = m_world.store();
    // Without the flush the file could lag behind the values it is compared with.
    engine::Status s = store.flush();
    if (!s) return engine::Status::error("the store did not save: " + s.message());
    // A store without a file has nothing to read back.
    if (store.file().empty()) return engine::Status::ok();
    namespace fs = std::filesystem;
    std::error_code ec;
    // The copy keeps the store's file name in a subfolder beside it, and each check overwrites the
    // last one.
    const fs::path dir = store.file().parent_path() / "monkey-check";
    fs::create_directories(dir, ec);
    const fs::path copy = dir / store.file().filename();
    // This call sets ec anew, so a folder that could not be made shows up as a failed copy.
    fs::copy_file(store.file(), copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return engine::Status::error("cannot copy the store file " + store.file().string() + ": " + ec.message());
    const engine::Store read(copy);
    // A second store that has something to report about its file counts as a failed read, even if
    // the values would match.
    if (!read.notice().empty()) return engine::Status::error("the store file does not read back: " + read.notice());
    const std::string difference = first_difference(table(store), table(read));
    if (!difference.empty()) return engine::Status::error("the store file differs from the game: " + difference);
    return engine::Status::ok();
}

}  // namespace app
