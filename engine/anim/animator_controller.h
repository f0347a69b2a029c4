// AnimatorController: the shared asset behind every Animator: typed parameters, layers of states
// with their clips, and the transitions between states, read from assets/anim/NAME.json. Only the
// first layer drives an Animator's state; later layers are checked and their clips listed, but they
// are not played. A controller is immutable once parsed, so Animators share one copy.
// Leans on engine::Status for load errors (file, JSON path, what is wrong) and nlohmann/json (in the .cpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace engine {

enum class AnimParameterType { Bool, Trigger, Float, Int };
enum class AnimConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

std::string_view anim_parameter_type_name(AnimParameterType type);

struct AnimParameter {
    std::string name;
    AnimParameterType type = AnimParameterType::Bool;
    // Bools and triggers hold 0 or 1; ints are exact in a double.
    double default_value = 0;
};

struct AnimCondition {
    std::size_t parameter = 0;  // index into the controller's parameters
    AnimConditionMode mode = AnimConditionMode::If;
    double threshold = 0;
};

struct AnimTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // a state index of the layer, or kAnyState
    std::size_t to = 0;
    std::vector<AnimCondition> conditions;
    bool has_exit_time = false;
    double exit_time = 1;
    // Any-state transitions skip the state already playing unless this is set, so a held bool
    // does not restart its state every frame.
    bool can_transition_to_self = false;
};

// A call made by name when a state's normalized time first reaches time after the state is entered.
struct AnimEvent {
    double time = 0;
    std::string call;
};

struct AnimState {
    std::string name;
    std::string clip;  // empty: a state without a clip
    double length = 1;  // seconds of one play of the clip at speed 1
    bool loop = false;
    double speed = 1;
    // Where an interface element's rectangle glides to over one play (its anchoredPosition), from
    // where it stood when the state was entered or, when has_move_from is set, from move_from.
    bool has_move = false;
    double move_x = 0, move_y = 0;
    bool has_move_from = false;
    double move_from_x = 0, move_from_y = 0;
    std::vector<AnimEvent> events;
};

struct AnimLayer {
    std::string name;
    std::size_t default_state = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
};

struct AnimClipInfo {
    std::string name;
    double length = 0;
};

class AnimatorController {
public:
    static constexpr int kNotFound = -1;

    // Parses controller JSON; source stands for the file in messages and its stem names the controller.
    static Status parse(const std::string& text, const std::string& source,
                        std::shared_ptr<const AnimatorController>& out);
    static Status load(const std::filesystem::path& file, std::shared_ptr<const AnimatorController>& out);

    const std::string& name() const { return m_name; }
    const std::vector<AnimParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimLayer>& layers() const { return m_layers; }
    // The layer that drives the state; a parsed controller always has one.
    const AnimLayer& base_layer() const { return m_layers.front(); }
    // Every state's clip, layer by layer in the order listed, each clip once.
    const std::vector<AnimClipInfo>& clips() const { return m_clips; }

    int find_parameter(std::string_view name) const;
    // A state of the base layer.
    int find_state(std::string_view name) const;

private:
    AnimatorController(std::string name, std::vector<AnimParameter> parameters, std::vector<AnimLayer> layers,
                       std::vector<AnimClipInfo> clips);

    std::string m_name;
    std::vector<AnimParameter> m_parameters;
    std::vector<AnimLayer> m_layers;
    std::vector<AnimClipInfo> m_clips;
};

}  // namespace engine
