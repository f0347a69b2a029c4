// Input: named axes, buttons and keys as the front end, a script or a test sets them. A press made
// between frames reads as "down" during the next frame only; "held" lasts until the release.
// A listener hears each change as it is made (a recording of what the window's events set).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Input {
public:
    enum class Kind { Key, Button, Axis };
    // A key or button's value is 1 held, 0 released; an axis's its value. Only real changes are heard.
    using Listener = std::function<void(Kind kind, std::string_view name, double value)>;
    void set_listener(Listener listener) { m_listener = std::move(listener); }

    void set_axis(std::string_view name, double value);
    double axis(std::string_view name) const;

    void set_button(std::string_view name, bool held) { set(Kind::Button, name, held); }
    bool button(std::string_view name) const { return held(m_buttons, name); }
    bool button_down(std::string_view name) const { return pressed(m_buttons, name); }
    bool button_up(std::string_view name) const { return released(m_buttons, name); }

    void set_key(std::string_view name, bool held) { set(Kind::Key, name, held); }
    bool key(std::string_view name) const { return held(m_keys, name); }
    bool key_down(std::string_view name) const { return pressed(m_keys, name); }
    bool key_up(std::string_view name) const { return released(m_keys, name); }

    // Releases everything (focus lost, scene change in tests).
    void release_all();
    // Something outside the game holds the screen (a full-screen ad): everything is released, the
    // presses of this frame are dropped and the axes rest, so the game hears nothing at all.
    void swallow();
    void begin_frame(std::uint64_t frame) { m_frame = frame; }

private:
    struct State {
        bool held = false;
        std::uint64_t down_frame = 0;
        std::uint64_t up_frame = 0;
    };
    using Table = std::map<std::string, State, std::less<>>;

    void set(Kind kind, std::string_view name, bool held);
    bool held(const Table& table, std::string_view name) const;
    bool pressed(const Table& table, std::string_view name) const;
    bool released(const Table& table, std::string_view name) const;

    Table m_buttons;
    Table m_keys;
    std::map<std::string, double, std::less<>> m_axes;
    std::uint64_t m_frame = 0;
    Listener m_listener;
};

}  // namespace engine
