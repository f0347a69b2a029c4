/*
 * Plays the game from the menu through its levels using the on-screen controls, making one
 * decision before each frame. The scene's build index chooses between the menu steps, which pick a
 * truck and a level, and a level, which an Autopilot drives until it has an outcome. A retry or a
 * return to the garage then leads to a new scene, where the per-visit state is reset. The
 * completed levels, attempts, truck and total carry over, so the menu knows which level comes
 * next.
 */
#include "app/campaign.h"

#include <cstdio>
#include <ostream>

#include "app/autopilot.h"
#include "app/number_text.h"
#include "app/screen_buttons.h"
#include "engine/core/field_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menu/main_menu_script.h"
#include "game/progress/progress.h"

namespace app {
namespace {

using engine::GameObject;

constexpr int kMenuScene = 0;

// Searches depth first and returns the first match, or null. Hidden objects are included, which
// the level search needs for buttons on pages not on show.
GameObject* descendant(GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (GameObject* found = descendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Campaign::Campaign(engine::World& world, std::ostream& timeline) : m_world(world), m_out(timeline) {}

Campaign::~Campaign() = default;

// True only when every level is done; quitting, a world failure, a timeout or giving up all return
// false. visit_seconds limits the game time of one scene visit, not of the whole run.
bool Campaign::play(double frame_seconds, double visit_seconds) {
    const engine::Scene* scene = nullptr;
    double visit_from = m_world.time().time();
    for (;;) {
        if (m_world.quit_requested() || !m_world.failure().empty()) break;
        if (&m_world.scene() != scene) {
            // A new scene is a new visit: the menu, or a level (again after a retry).
            scene = &m_world.scene();
            visit_from = m_world.time().time();
            // A finished pilot keeps its outcome, so keeping it would make the next level look
            // over at once; in_level makes a fresh one.
            m_pilot.reset();
            m_reported = false;
            m_looked_at_next = false;
        }
        if (m_world.time().time() - visit_from > visit_seconds) {
            say("stopped: no way on after " + engine::format_number(visit_seconds) + " s on scene " +
                std::to_string(m_world.scene().build_index()));
            break;
        }
        const Step s = step();
        if (s == Step::GaveUp) break;
        if (s == Step::Done) {
            // m_truck is a slot counted from 0, so slot 2 is reported as 3 trucks.
            say("completed " + std::to_string(m_completed) + " levels total=" + std::to_string(m_total) +
                " cash=" + std::to_string(Progress(m_world.store()).cash()) + " trucks=" + std::to_string(m_truck + 1));
            return true;
        }
        m_world.frame(frame_seconds);
    }
    say("gave up after " + std::to_string(m_completed) + " levels total=" + std::to_string(m_total));
    return false;
}

Campaign::Step Campaign::step() {
    return m_world.scene().build_index() == kMenuScene ? in_menu() : in_level();
}

// ---- the menu ----

Campaign::Step Campaign::in_menu() {
    // With none of these panels on show, as between two of them, nothing is tapped and the next
    // frame looks again.
    if (shown("mainMenuPanel")) {
        tap("mainMenuPanel/GarageBtn");
    } else if (shown("CarSelectionPanel")) {
        if (!in_garage()) return Step::GaveUp;
    } else if (shown("LevelSelectionPanel")) {
        if (!in_level_selection()) return Step::GaveUp;
    }
    return Step::Going;
}

// The next truck when the cash covers it, then the truck to drive, then Play.
bool Campaign::in_garage() {
    const int slot = slot_on_show();
    if (slot < 0) return true;
    const int next = m_truck + 1;
    if (!m_looked_at_next && next < kTrucks) {
        // One tap per frame, with the slot read afresh each time, until the wanted truck stands in
        // the showroom.
        if (slot != next) return tap("CarSelectionPanel/NextBtn");
        m_looked_at_next = true;  // looked at once this visit
        if (shown("CarSelectionPanel/PlayBtn")) {
            m_truck = next;  // owned already (an earlier run on this store)
        } else if (shown("CarSelectionPanel/BuyBtn")) {
            const std::string price_text = text("CarSelectionPanel/PriceText");
            // Only the part before the '$' is parsed: "1500$" gives 1500. A price that cannot be
            // read means no purchase.
            const std::optional<int> price = parse_int(price_text.substr(0, price_text.find('$')));
            // The Play button showing after the tap is the proof of purchase; m_truck moves on
            // only then.
            if (price && cash_on_screen() >= *price && tap("CarSelectionPanel/BuyBtn") &&
                shown("CarSelectionPanel/PlayBtn")) {
                m_truck = next;
                say("bought truck " + std::to_string(m_truck) + " cash=" + std::to_string(cash_on_screen()));
            }
        }
        return true;
    }
    // After a look at slot 1 without buying, truck 0 is reached by Next again, which counts on the
    // showroom wrapping round.
    if (slot != m_truck) return tap("CarSelectionPanel/NextBtn");
    if (!shown("CarSelectionPanel/PlayBtn")) {
        say("truck " + std::to_string(m_truck) + " is not owned; nothing to drive");
        return false;
    }
    return tap("CarSelectionPanel/PlayBtn");
}

// Page on until the next level's button shows, then tap it.
bool Campaign::in_level_selection() {
    GameObject* pages = ui("LevelSelectionPanel/Pages");
    // Buttons are numbered from 1: with 3 levels completed the name is "Level4Btn".
    const std::string name = "Level" + std::to_string(m_completed + 1) + "Btn";
    GameObject* button = pages ? descendant(*pages, name) : nullptr;
    if (!button) {
        say("no button " + name + " on the mission pages");
        return false;
    }
    if (!button->active_in_hierarchy()) {
        tap("LevelSelectionPanel/NextBtn");  // ignored while the pages slide
        return true;
    }
    auto* b = button->get_component<engine::Button>();
    // A locked button ends the run, since waiting in the menu would not unlock it.
    if (b && !b->interactable) {
        say("level " + std::to_string(m_completed + 1) + " is still locked");
        return false;
    }
    return b && tap(canvas_path(m_world, *button));
}

// ---- a level ----

Campaign::Step Campaign::in_level() {
    if (!m_pilot) {
        m_pilot = std::make_unique<Autopilot>(m_world, m_out);
        m_pilot->set_listener(m_listener);
    }
    switch (m_pilot->outcome()) {
        case Autopilot::Outcome::Running:
            // Only step is called, because play runs the frames; the pilot's own play would run
            // them in a loop of its own.
            m_pilot->step();
            return Step::Going;
        case Autopilot::Outcome::Failed:
            // The outcome stays Failed on every frame until the scene changes; without this flag
            // each of those frames would count as another attempt.
            if (m_reported) return Step::Going;  // the retry is loading
            m_reported = true;
            // Counts failures in a row on one level, as completing a level sets it back to 0.
            if (++m_attempts >= kAttempts) {
                say("level " + std::to_string(m_completed + 1) + " failed " + std::to_string(m_attempts) + " times");
                return Step::GaveUp;
            }
            tap("levelFailedPanel/RetryBtn");
            return Step::Going;
        case Autopilot::Outcome::Completed: break;
    }
    // Runs once per visit for the same reason, or one win would count as many levels. An
    // unreadable total adds 0.
    if (!m_reported) {
        m_reported = true;
        m_attempts = 0;
        ++m_completed;
        const std::optional<int> total = parse_int(text("levelCompletePanel/TotalScore"));
        m_total += total.value_or(0);
        say("level " + std::to_string(m_completed) + " truck " + std::to_string(m_truck) + " completed total=" +
            std::to_string(total.value_or(0)) + " cash=" + std::to_string(Progress(m_world.store()).cash()));
    }
    // The rating panel is dismissed first; the end of the run and the way out are considered only
    // once it has gone.
    if (shown("rateUsPanel")) {
        tap("rateUsPanel/LaterBtn");
        return Step::Going;
    }
    if (m_completed >= kLevels) return Step::Done;
    leave_level();
    return Step::Going;
}

// Called on each frame until the scene changes, and taps nothing while the panel is not up.
void Campaign::leave_level() {
    if (shown("levelCompletePanel")) tap("levelCompletePanel/GarageBtn");
}

// ---- what is on screen ----

GameObject* Campaign::ui(const std::string& path) const { return screen_object(m_world, path); }

bool Campaign::shown(const std::string& path) const {
    GameObject* o = ui(path);
    return o && o->active_in_hierarchy();
}

bool Campaign::tap(const std::string& path) { return act(m_world, {ScreenAction::Kind::Tap, path, 0}, m_listener); }

std::string Campaign::text(const std::string& path) const {
    GameObject* o = ui(path);
    auto* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text : "";
}

// Unreadable cash counts as 0, so no truck with a price above that is bought.
int Campaign::cash_on_screen() const { return parse_int(text("CashBar/CashText")).value_or(0); }

// The display truck standing in the showroom, by its garage slot; -1 when none is.
int Campaign::slot_on_show() const {
    auto* menu = m_world.find_object_of_type<MainMenuScript>();
    if (!menu) return -1;
    // The index in the menu's car list is the slot; empty entries are skipped but still take up a
    // number.
    for (std::size_t i = 0; i < menu->cars.size(); ++i) {
        if (menu->cars[i] && menu->cars[i]->active_in_hierarchy()) return static_cast<int>(i);
    }
    return -1;
}

void Campaign::say(const std::string& what) { m_out << "campaign: " << what << '\n'; }

}  // namespace app
