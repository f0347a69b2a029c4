/*
 * Turns a JSON settings text into lists of named buttons and axes, then works those names out from
 * the raw device state. load hands the file's text to parse, which fills a fresh map and gives it
 * out after the last entry is accepted. From then on frame_end calls apply, which reads the
 * sources from an Input and writes the results back into that same Input, comparing each with what
 * it gave at the previous call.
 */
#include "engine/core/input_map.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/input.h"
#include "engine/core/json_place.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using nlohmann::json;

// Names are appended as they are read, so a fault part way leaves the earlier ones in out; parse
// then drops the whole map. An empty list is accepted.
Status read_names(const json& j, const JsonPlace& at, std::vector<std::string>& out) {
    if (!j.is_array()) return at.fail("expected a list of names");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string() || j[i].get<std::string>().empty()) return at.at(i).fail("expected a name");
        out.push_back(j[i].get<std::string>());
    }
    return Status::ok();
}

Status read_button(const std::string& name, const json& j, const JsonPlace& at, InputMap::Button& out) {
    if (!j.is_object()) return at.fail("expected an object with \"pad\" and \"keys\"");
    out.name = name;
    // Both entries are optional: a button given as {} has no sources and works out as not held.
    for (const auto& [key, v] : j.items()) {
        Status s = Status::ok();
        if (key == "pad") {
            s = read_names(v, at.at(key), out.pad);
        } else if (key == "keys") {
            s = read_names(v, at.at(key), out.keys);
        } else {
            s = at.at(key).fail("unknown entry (a button has \"pad\" and \"keys\")");
        }
        if (!s) return s;
    }
    return Status::ok();
}

Status read_axis(const std::string& name, const json& j, const JsonPlace& at, InputMap::Axis& out) {
    if (!j.is_object()) return at.fail("expected an object");
    out.name = name;
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = at.at(key);
        Status s = Status::ok();
        if (key == "pad") {
            if (!v.is_string()) return here.fail("expected a pad axis name");
            out.pad = v.get<std::string>();
        } else if (key == "invert") {
            if (!v.is_boolean()) return here.fail("expected true or false");
            out.invert = v.get<bool>();
        } else if (key == "deadZone") {
            // 1 itself is refused because value divides by 1 - deadZone.
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() >= 1) return here.fail("expected a number from 0 up to 1");
            out.deadZone = v.get<double>();
        } else if (key == "padNegative") {
            s = read_names(v, here, out.padNegative);
        } else if (key == "padPositive") {
            s = read_names(v, here, out.padPositive);
        } else if (key == "negative") {
            s = read_names(v, here, out.negative);
        } else if (key == "positive") {
            s = read_names(v, here, out.positive);
        } else {
            s = here.fail("unknown entry (an axis has \"pad\", \"invert\", \"deadZone\", \"padNegative\", "
                          "\"padPositive\", \"negative\" and \"positive\")");
        }
        if (!s) return s;
    }
    return Status::ok();
}

bool any_button(const std::vector<std::string>& names, const Input& input) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return input.button(n); });
}

bool any_key(const std::vector<std::string>& names, const Input& input) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return input.key(n); });
}

}  // namespace

Status InputMap::parse(const std::string& text, const std::string& source, std::unique_ptr<InputMap>& out) {
    json j;
    Status s = JsonPlace::parse(text, source, j);
    if (!s) return s;
    const JsonPlace root{source, ""};
    if (!j.is_object()) return root.fail("expected an object with \"buttons\" and \"axes\"");
    auto map = std::make_unique<InputMap>();
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = root.at(key);
        if (key != "buttons" && key != "axes") return here.fail("unknown entry (expected \"buttons\" and \"axes\")");
        if (!v.is_object()) return here.fail("expected an object of names");
        for (const auto& [name, entry] : v.items()) {
            if (name.empty()) return here.fail("a name may not be empty");
            if (key == "buttons") {
                // The entry is added first and filled in place. The reference is used only during
                // this call, so the vector may move its entries when the next one is added.
                s = read_button(name, entry, here.at(name), map->m_buttons.emplace_back());
            } else {
                s = read_axis(name, entry, here.at(name), map->m_axes.emplace_back());
            }
            if (!s) return s;
        }
    }
    // out is touched only here, so a failed parse leaves the caller's previous map in place.
    out = std::move(map);
    return Status::ok();
}

Status InputMap::load(const std::filesystem::path& file, std::unique_ptr<InputMap>& out) {
    // Binary mode keeps the bytes as they are in the file, so the line and column in a fault
    // message match it.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::error(file.string() + ": cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    return parse(buf.str(), file.string(), out);
}

// Keys and pad buttons win over the stick. Opposite directions held together cancel to 0, and the
// stick then decides, just as when nothing is held.
double InputMap::value(const Axis& axis, const Input& input) {
    double digital = 0;
    if (any_button(axis.padNegative, input) || any_key(axis.negative, input)) digital -= 1;
    if (any_button(axis.padPositive, input) || any_key(axis.positive, input)) digital += 1;
    if (digital != 0) return digital;
    if (axis.pad.empty()) return 0;
    const double raw = std::clamp(input.axis(axis.pad) * (axis.invert ? -1 : 1), -1.0, 1.0);
    // Sticks rest a little off centre; past the dead zone the axis rises from 0 again.
    if (std::abs(raw) <= axis.deadZone) return 0;
    // Rescales what lies past the dead zone to the full range and puts the sign back. With a dead
    // zone of 0.15, raw -0.575 gives (0.575 - 0.15) / 0.85 = 0.5, so -0.5, and raw 1 still gives
    // 1.
    return std::copysign((std::abs(raw) - axis.deadZone) / (1 - axis.deadZone), raw);
}

void InputMap::apply(Input& input) {
    // Stores the new value as well as comparing it, so it must run once per name in each call.
    const auto changed = [](double& last, double now) {
        const bool differs = now != last;
        last = now;
        return differs;
    };
    // The first call fills these with 0, the value Input gives for an unset name, so a name whose
    // sources are at rest is not written. Later calls find the sizes already right and keep the
    // remembered values.
    m_last_buttons.resize(m_buttons.size(), 0);
    m_last_axes.resize(m_axes.size(), 0);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& b = m_buttons[i];
        const bool held = any_button(b.pad, input) || any_key(b.keys, input);
        // The write is visible at once: a later entry whose pad list names this button sees its
        // new state in the same pass.
        if (changed(m_last_buttons[i], held ? 1 : 0)) input.set_button(b.name, held);
    }
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        const Axis& a = m_axes[i];
        const double v = value(a, input);
        if (changed(m_last_axes[i], v)) input.set_axis(a.name, v);
    }
}

// Input stamps a press for the frame after the current one, so a button written at the end of
// frame 7 reads as down in frame 8.
void InputMap::frame_end(World& world, double) { apply(world.input()); }

}  // namespace engine
