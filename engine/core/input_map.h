// InputMap: the game's named buttons and axes ("xbox y button", "Horizontal") as an input settings
// file defines them over the raw devices: pad buttons and axes as the window platform names them
// ("Pad Y", "Pad LeftX") and keyboard keys by name ("W", "Left"). At the end of every frame it works
// out each name from its sources and writes the ones whose value changed, so the next frame reads
// them; a name set some other way (a scenario script) keeps its value until its own sources move.
// Leans on engine::Input and JsonPlace for the file's faults.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/core/world_system.h"

namespace engine {

class Input;

class InputMap final : public WorldSystem {
public:
    struct Button {
        std::string name;
        std::vector<std::string> pad;   // pad buttons
        std::vector<std::string> keys;
    };
    struct Axis {
        std::string name;
        std::string pad;                // a pad axis, -1..1 (empty: none)
        bool invert = false;            // the pad axis read the other way round
        double deadZone = 0.15;         // of the pad axis: inside it the axis reads 0
        std::vector<std::string> padNegative, padPositive;  // pad buttons that read -1 / +1
        std::vector<std::string> negative, positive;        // keys that read -1 / +1
    };

    // source stands for the file in messages.
    static Status parse(const std::string& text, const std::string& source, std::unique_ptr<InputMap>& out);
    static Status load(const std::filesystem::path& file, std::unique_ptr<InputMap>& out);

    const std::vector<Button>& buttons() const { return m_buttons; }
    const std::vector<Axis>& axes() const { return m_axes; }

    // Writes every name whose sources changed since the last call.
    void apply(Input& input);
    void frame_end(World& world, double unscaled_dt) override;

private:
    static double value(const Axis& axis, const Input& input);

    std::vector<Button> m_buttons;
    std::vector<Axis> m_axes;
    // What each button and axis gave at the last call, in the order of m_buttons and m_axes.
    std::vector<double> m_last_buttons;
    std::vector<double> m_last_axes;
};

}  // namespace engine
