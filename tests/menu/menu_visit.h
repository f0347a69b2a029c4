// MenuVisit: the menu scene loaded as the game starts it (build index 0), on a store the test
// fills first, with helpers to press its buttons as a player does and to read its panels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/store.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menu/main_menu_script.h"

namespace convoy_test {

class MenuVisit {
public:
    static constexpr double kFrame = 1.0 / 60;

    // fill writes the keys a player's earlier runs left before the scene starts; file, when given,
    // backs the store (a restart is a second visit on the same file).
    template <class Fill>
    explicit MenuVisit(Fill fill, const std::filesystem::path& file = {}) {
        m_status = app::install_engine(world);
        if (!file.empty()) world.set_store(std::make_unique<engine::Store>(file));
        fill(world.store());
        if (m_status) m_status = world.load_scene(0);
        if (m_status) frames(1);
    }
    MenuVisit() : MenuVisit([](engine::Store&) {}) {}
    MenuVisit(const MenuVisit&) = delete;
    MenuVisit& operator=(const MenuVisit&) = delete;

    const engine::Status& status() const { return m_status; }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    MainMenuScript& menu() { return *world.find_object_of_type<MainMenuScript>(); }
    // Hidden objects too, from the root named first.
    engine::GameObject* object(const std::string& path) { return find_hidden(path); }
    bool shown(const std::string& path) {
        engine::GameObject* o = object(path);
        return o && o->active_in_hierarchy();
    }
    // Taps Canvas/<path> as a finger would: false when it is hidden or locked.
    bool tap(const std::string& path) {
        engine::GameObject* o = object("Canvas/" + path);
        auto* b = o ? o->get_component<engine::Button>() : nullptr;
        return b && b->click();
    }
    bool clickable(const std::string& path) {
        engine::GameObject* o = object("Canvas/" + path);
        auto* b = o ? o->get_component<engine::Button>() : nullptr;
        return b && b->interactable && o->active_in_hierarchy();
    }
    std::string text(const std::string& path) {
        engine::GameObject* o = object("Canvas/" + path);
        auto* t = o ? o->get_component<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    engine::Image* image(const std::string& path) {
        engine::GameObject* o = object("Canvas/" + path);
        return o ? o->get_component<engine::Image>() : nullptr;
    }
    engine::Slider* slider(const std::string& path) {
        engine::GameObject* o = object("Canvas/" + path);
        return o ? o->get_component<engine::Slider>() : nullptr;
    }

    // The panel of the five that is on screen, by its path under the canvas; "" when none or several.
    std::string panel_on_screen() {
        std::string found;
        for (const char* p : {"mainMenuPanel", "CarSelectionPanel", "LevelSelectionPanel", "settingPanel", "exitPanel"}) {
            if (!shown(std::string("Canvas/") + p)) continue;
            if (!found.empty()) return "";
            found = p;
        }
        return found;
    }

    // The display truck on show in the showroom, by name; "" when none or several.
    std::string truck_on_show() {
        std::string found;
        for (const auto& car : menu().cars) {
            if (!car->active_in_hierarchy()) continue;
            if (!found.empty()) return "";
            found = car->name();
        }
        return found;
    }

    engine::World world;

private:
    engine::GameObject* find_hidden(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* root = nullptr;
        world.for_each_object([&](engine::GameObject& o) {
            if (!root && !o.parent() && o.name() == path.substr(0, slash)) root = &o;
        });
        if (!root || slash == std::string::npos) return root;
        return root->find_child(path.substr(slash + 1));
    }

    engine::Status m_status = engine::Status::ok();
};

#define MENU_VISIT(name, ...)                                \
    MenuVisit name{__VA_ARGS__};                             \
    ASSERT_TRUE(name.status()) << name.status().message()

}  // namespace convoy_test
