/*
 * Each name keeps the frame numbers of its press and release rather than flags that someone must
 * clear. A change is stamped m_frame + 1 and the queries compare the stamp with m_frame, so a
 * press made during frame 7 reads as down in frame 8 and lapses by itself when begin_frame moves
 * on.
 */
#include "engine/core/input.h"

namespace engine {

void Input::set_axis(std::string_view name, double value) {
    auto it = m_axes.find(name);
    // An axis not yet in the map counts as 0, so first setting it to 0 stores it without telling
    // the listener.
    if (m_listener && (it == m_axes.end() ? value != 0 : it->second != value)) m_listener(Kind::Axis, name, value);
    if (it == m_axes.end()) {
        m_axes.emplace(std::string(name), value);
        return;
    }
    it->second = value;
}

double Input::axis(std::string_view name) const {
    auto it = m_axes.find(name);
    return it == m_axes.end() ? 0.0 : it->second;
}

void Input::set(Kind kind, std::string_view name, bool held) {
    Table& table = kind == Kind::Key ? m_keys : m_buttons;
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(std::string(name), State{}).first;
    State& s = it->second;
    if (s.held == held) return;
    if (m_listener) m_listener(kind, name, held ? 1 : 0);
    s.held = held;
    (held ? s.down_frame : s.up_frame) = m_frame + 1;
}

bool Input::held(const Table& table, std::string_view name) const {
    auto it = table.find(name);
    return it != table.end() && it->second.held;
}

bool Input::pressed(const Table& table, std::string_view name) const {
    auto it = table.find(name);
    // Stamps start at 0, so without the m_frame test an untouched name would read as pressed
    // before the first frame.
    return it != table.end() && it->second.down_frame == m_frame && m_frame != 0;
}

bool Input::released(const Table& table, std::string_view name) const {
    auto it = table.find(name);
    return it != table.end() && it->second.up_frame == m_frame && m_frame != 0;
}

void Input::swallow() {
    release_all();
    for (auto* table : {&m_buttons, &m_keys}) {
        for (auto& [name, s] : *table) {
            // Cancels a press showing now (m_frame) or due next frame (m_frame + 1), which
            // release_all leaves alone.
            if (s.down_frame >= m_frame) s.down_frame = 0;
        }
    }
    for (auto& [name, value] : m_axes) value = 0;
}

void Input::release_all() {
    for (auto* table : {&m_buttons, &m_keys}) {
        for (auto& [name, s] : *table) {
            if (s.held) {
                s.held = false;
                s.up_frame = m_frame + 1;
            }
        }
    }
    for (auto& [name, v] : m_axes) v = 0;
}

}  // namespace engine
