/*
 * Reads controller JSON into the immutable AnimatorController that Animators share.
 * AnimatorController::load reads the file, parse turns the text into a document, and
 * ControllerParser walks it from parameters to layers, states and transitions, stopping at the
 * first error with a Status that says where it lies. Names are resolved to indices on the way, so
 * at run time transitions and conditions index straight into the vectors. That relies on order:
 * parameters are complete before any layer, and a layer's states before its default and
 * transitions. The output is set only when the whole document has passed.
 */
#include "engine/anim/animator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_place.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include "engine/core/field_type.h"

namespace engine {
namespace {

using json = nlohmann::json;

using Where = JsonPlace;

Status fail(const Where& where, const std::string& what) { return where.fail(what); }

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Words match exactly, case included. On false, out is untouched and the caller reports the word.
bool parse_type(const std::string& word, AnimParameterType& out) {
    static const std::pair<const char*, AnimParameterType> kTypes[] = {
        {"bool", AnimParameterType::Bool},
        {"trigger", AnimParameterType::Trigger},
        {"float", AnimParameterType::Float},
        {"int", AnimParameterType::Int},
    };
    for (const auto& [name, type] : kTypes) {
        if (word == name) {
            out = type;
            return true;
        }
    }
    return false;
}

// Exact words here as well: "ifnot" is unknown, "ifNot" is not.
bool parse_mode(const std::string& word, AnimConditionMode& out) {
    static const std::pair<const char*, AnimConditionMode> kModes[] = {
        {"if", AnimConditionMode::If},           {"ifNot", AnimConditionMode::IfNot},
        {"greater", AnimConditionMode::Greater}, {"less", AnimConditionMode::Less},
        {"equals", AnimConditionMode::Equals},   {"notEqual", AnimConditionMode::NotEqual},
    };
    for (const auto& [name, mode] : kModes) {
        if (word == name) {
            out = mode;
            return true;
        }
    }
    return false;
}

// Decides which tests make sense for a type: set or unset for bools and triggers, order for
// numbers. Equality is kept to ints, because a float that has been computed seldom lands exactly
// on a threshold.
bool mode_fits(AnimConditionMode mode, AnimParameterType type) {
    switch (mode) {
        case AnimConditionMode::If:
        case AnimConditionMode::IfNot:
            return type == AnimParameterType::Bool || type == AnimParameterType::Trigger;
        case AnimConditionMode::Greater:
        case AnimConditionMode::Less:
            return type == AnimParameterType::Float || type == AnimParameterType::Int;
        case AnimConditionMode::Equals:
        case AnimConditionMode::NotEqual:
            return type == AnimParameterType::Int;
    }
    return false;
}

bool is_comparison(AnimConditionMode mode) { return mode != AnimConditionMode::If && mode != AnimConditionMode::IfNot; }

// Only known keys are accepted, so a misspelt key is an error rather than a silent default.
Status check_keys(const json& j, const Where& where, std::initializer_list<const char*> known) {
    // The key names are only meaningful for an object, so callers check is_object first.
    for (const auto& item : j.items()) {
        // A named copy: clang 14 cannot capture a structured binding in a lambda.
        const std::string& key = item.key();
        const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
        if (!ok) return fail(where.at(key), "unknown key " + in_quotes(key));
    }
    return Status::ok();
}

// An empty string counts as an error just like a wrong type, so names that pass here are never
// empty. out is written only on success.
Status require_string(const json& obj, const char* key, const Where& where, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return fail(where, "missing " + in_quotes(key));
    if (!it->is_string() || it->get<std::string>().empty()) return fail(where.at(key), "expected a non-empty string");
    out = it->get<std::string>();
    return Status::ok();
}

Status optional_string(const json& obj, const char* key, const Where& where, std::string& out) {
    if (!obj.contains(key)) return Status::ok();
    // Leaving the key out is fine, but a key that is present must hold a real string: "clip": ""
    // is an error, not the same as no clip.
    return require_string(obj, key, where, out);
}

Status optional_number(const json& obj, const char* key, const Where& where, double& out) {
    auto it = obj.find(key);
    // An absent key leaves out as the caller had it, which is how the structs' own initial values
    // serve as defaults.
    if (it == obj.end()) return Status::ok();
    // Whole numbers pass too, so 1 and 1.0 are equally good here.
    if (!it->is_number()) return fail(where.at(key), "expected a number");
    out = it->get<double>();
    return Status::ok();
}

Status optional_bool(const json& obj, const char* key, const Where& where, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return Status::ok();
    // Strictly a JSON boolean; 0 and 1 are refused.
    if (!it->is_boolean()) return fail(where.at(key), "expected true or false");
    out = it->get<bool>();
    return Status::ok();
}

Status array_at(const json& obj, const char* key, const Where& where, bool required, const json*& out) {
    // Static, because out points at it after the return. Callers can then loop over a missing
    // optional array as an empty one, with no null check.
    static const json kEmpty = json::array();
    auto it = obj.find(key);
    out = &kEmpty;
    if (it == obj.end()) return required ? fail(where, "missing " + in_quotes(key)) : Status::ok();
    // A key that is present with null is an error, not an absent list.
    if (!it->is_array()) return fail(where.at(key), "expected an array");
    out = &*it;
    return Status::ok();
}

// Holds the growing result of one document. The vectors are only appended to, so an instance
// serves a single parse; when it fails, the half-filled vectors are dropped with the parser.
class ControllerParser {
public:
    explicit ControllerParser(std::string file) : m_file(std::move(file)) {}

    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;
    // Gathered from the states of all layers in order of first appearance.
    std::vector<AnimClipInfo> clips;

    Status parse(const json& doc) {
        const Where where{m_file, ""};
        if (!doc.is_object()) return fail(where, "expected an object with \"parameters\" and \"layers\"");
        if (Status s = check_keys(doc, where, {"parameters", "layers"}); !s) return s;
        // Points into doc or at the shared empty array, and is reused for both lists, so the
        // parameters are fully read before it moves on.
        const json* list = nullptr;
        if (Status s = array_at(doc, "parameters", where, false, list); !s) return s;
        // Before the layers, since conditions look their parameter up by name in the finished
        // vector.
        if (Status s = parse_parameters(*list, where.at("parameters")); !s) return s;
        if (Status s = array_at(doc, "layers", where, true, list); !s) return s;
        if (list->empty()) return fail(where.at("layers"), "a controller needs at least one layer");
        std::set<std::string> names;
        for (std::size_t i = 0; i < list->size(); ++i) {
            AnimLayer layer;
            if (Status s = parse_layer((*list)[i], where.at("layers").at(i), layer); !s) return s;
            // insert gives false in second when the name is already there.
            if (!names.insert(layer.name).second) {
                return fail(where.at("layers").at(i).at("name"), "duplicate layer " + in_quotes(layer.name));
            }
            layers.push_back(std::move(layer));
        }
        return Status::ok();
    }

private:
    Status parse_parameters(const json& list, const Where& where) {
        std::set<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            AnimParameter p;
            if (Status s = parse_parameter(list[i], where.at(i), p); !s) return s;
            if (!names.insert(p.name).second) return fail(where.at(i).at("name"), "duplicate parameter " + in_quotes(p.name));
            // The position in the file becomes the index that conditions and each Animator's
            // values use.
            parameters.push_back(std::move(p));
        }
        return Status::ok();
    }

    Status parse_parameter(const json& j, const Where& where, AnimParameter& out) {
        if (!j.is_object()) return fail(where, "expected a parameter object");
        if (Status s = check_keys(j, where, {"name", "type", "default"}); !s) return s;
        if (Status s = require_string(j, "name", where, out.name); !s) return s;
        std::string type;
        if (Status s = require_string(j, "type", where, type); !s) return s;
        if (!parse_type(type, out.type)) {
            return fail(where.at("type"), "unknown parameter type " + in_quotes(type) + " (bool, trigger, float or int)");
        }
        // Without a default the parameter keeps AnimParameter's initial value.
        auto it = j.find("default");
        if (it == j.end()) return Status::ok();
        return parse_default(*it, where.at("default"), out);
    }

    // Needs out.type to be set already, as the type decides which JSON value is accepted. Every
    // kind ends up as a double: true becomes 1, false 0.
    static Status parse_default(const json& v, const Where& where, AnimParameter& out) {
        switch (out.type) {
            case AnimParameterType::Bool:
            case AnimParameterType::Trigger:
                if (!v.is_boolean()) return fail(where, "expected true or false");
                // A trigger may default to true; it is then set from the start, until a transition
                // uses it or it is reset.
                out.default_value = v.get<bool>() ? 1 : 0;
                return Status::ok();
            case AnimParameterType::Float:
                if (!v.is_number()) return fail(where, "expected a number");
                out.default_value = v.get<double>();
                return Status::ok();
            case AnimParameterType::Int:
                // Tests how the number is written, so 3 passes and 3.0 is refused.
                if (!v.is_number_integer()) return fail(where, "expected an integer");
                out.default_value = static_cast<double>(v.get<int>());
                return Status::ok();
        }
        return Status::ok();
    }

    Status parse_layer(const json& j, const Where& where, AnimLayer& out) {
        if (!j.is_object()) return fail(where, "expected a layer object");
        if (Status s = check_keys(j, where, {"name", "default", "states", "transitions"}); !s) return s;
        if (Status s = require_string(j, "name", where, out.name); !s) return s;
        const json* list = nullptr;
        if (Status s = array_at(j, "states", where, true, list); !s) return s;
        if (list->empty()) return fail(where.at("states"), "a layer needs at least one state");
        for (std::size_t i = 0; i < list->size(); ++i) {
            AnimState state;
            if (Status s = parse_state((*list)[i], where.at("states").at(i), state); !s) return s;
            // Searches the states read so far, so the later of two equal names is the one
            // reported. Names need to be unique within their layer only, because transitions never
            // cross layers.
            if (find_state(out, state.name) != AnimatorController::kNotFound) {
                return fail(where.at("states").at(i).at("name"), "duplicate state " + in_quotes(state.name));
            }
            out.states.push_back(std::move(state));
        }
        // Tested apart from require_string, to give a message that says what is missing.
        if (!j.contains("default")) return fail(where, "missing default state (\"default\")");
        std::string default_name;
        if (Status s = require_string(j, "default", where, default_name); !s) return s;
        // Possible only now that the states are all in; the default may name any of them, not just
        // the first.
        const int default_state = find_state(out, default_name);
        if (default_state == AnimatorController::kNotFound) {
            return fail(where.at("default"), "no state " + in_quotes(default_name) + " in layer " + in_quotes(out.name));
        }
        out.default_state = static_cast<std::size_t>(default_state);
        if (Status s = array_at(j, "transitions", where, false, list); !s) return s;
        for (std::size_t i = 0; i < list->size(); ++i) {
            AnimTransition t;
            // Gets the layer with its states complete, so a transition may name states in any
            // order. File order is kept, because Animator takes the first that fits.
            if (Status s = parse_transition((*list)[i], where.at("transitions").at(i), out, t); !s) return s;
            out.transitions.push_back(std::move(t));
        }
        return Status::ok();
    }

    Status parse_state(const json& j, const Where& where, AnimState& out) {
        if (!j.is_object()) return fail(where, "expected a state object");
        if (Status s = check_keys(j, where, {"name", "clip", "length", "loop", "speed", "move", "moveFrom", "events"}); !s) return s;
        if (Status s = require_string(j, "name", where, out.name); !s) return s;
        // A state of that name could never be the source of a transition, since parse_ends reads
        // the word as any state.
        if (out.name == "Any") return fail(where.at("name"), "\"Any\" is kept for any-state transitions");
        if (Status s = optional_string(j, "clip", where, out.clip); !s) return s;
        if (Status s = optional_number(j, "length", where, out.length); !s) return s;
        // The Animator divides by the length, so zero cannot be let in. Written as a negated test,
        // it would refuse a NaN as well.
        if (!(out.length > 0)) return fail(where.at("length"), "a clip length must be above 0");
        if (Status s = optional_bool(j, "loop", where, out.loop); !s) return s;
        if (Status s = optional_number(j, "speed", where, out.speed); !s) return s;
        // Zero is allowed and holds the state at its starting time.
        if (out.speed < 0) return fail(where.at("speed"), "a state speed must be 0 or more");
        if (Status s = parse_move(j, where, out); !s) return s;
        if (Status s = parse_events(j, where, out); !s) return s;
        // Last, when both clip name and length are known.
        return add_clip(out, where);
    }

    static bool is_point(const json& j) {
        return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
    }

    Status parse_move(const json& j, const Where& where, AnimState& out) {
        auto it = j.find("move");
        auto from = j.find("moveFrom");
        if (it == j.end()) {
            // A start without an end gives no glide to run, so it is refused rather than ignored.
            return from == j.end() ? Status::ok() : fail(where.at("moveFrom"), "a start of a move needs \"move\"");
        }
        if (!is_point(*it)) return fail(where.at("move"), "expected [x, y], the element's position at the end of the state");
        // Kept as a flag because [0, 0] is a valid target and could not stand for "no move".
        out.has_move = true;
        out.move_x = (*it)[0].get<double>();
        out.move_y = (*it)[1].get<double>();
        // Without moveFrom, has_move_from is left alone and the Animator starts from the element's
        // current position.
        if (from == j.end()) return Status::ok();
        if (!is_point(*from)) return fail(where.at("moveFrom"), "expected [x, y], the element's position as the state begins");
        out.has_move_from = true;
        out.move_from_x = (*from)[0].get<double>();
        out.move_from_y = (*from)[1].get<double>();
        return Status::ok();
    }

    Status parse_events(const json& j, const Where& where, AnimState& out) {
        const json* list = nullptr;
        if (Status s = array_at(j, "events", where, false, list); !s) return s;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            const Where at = where.at("events").at(i);
            if (!e.is_object()) return fail(at, "expected an event object with \"time\" and \"call\"");
            if (Status s = check_keys(e, at, {"time", "call"}); !s) return s;
            AnimEvent event;
            if (Status s = require_string(e, "call", at, event.call); !s) return s;
            if (Status s = optional_number(e, "time", at, event.time); !s) return s;
            // Both ends count: 0 is the moment of entry and 1 the end of the length. For a length
            // of 2 s, 0.25 means half a second in at speed 1.
            if (event.time < 0 || event.time > 1) return fail(at.at("time"), "an event's time is a fraction of the state, 0 to 1");
            out.events.push_back(std::move(event));
        }
        return Status::ok();
    }

    // Two states may share a clip, but one clip has one length.
    Status add_clip(const AnimState& state, const Where& where) {
        // A state without a clip name still has its length, but adds nothing to the list.
        if (state.clip.empty()) return Status::ok();
        auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimClipInfo& c) { return c.name == state.clip; });
        if (it == clips.end()) {
            clips.push_back({state.clip, state.length});
            return Status::ok();
        }
        // Exact comparison is enough, since equal numbers in the text parse to equal doubles. A
        // clip given as 0.5 in one state and 0.6 in a later one fails, in whichever layers they
        // are.
        if (it->length == state.length) return Status::ok();
        return fail(where.at("length"), "clip " + in_quotes(state.clip) + " is " + format_number(it->length) +
                                            " s long in an earlier state, " + format_number(state.length) + " s here");
    }

    Status parse_transition(const json& j, const Where& where, const AnimLayer& layer, AnimTransition& out) {
        if (!j.is_object()) return fail(where, "expected a transition object");
        if (Status s = check_keys(j, where, {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
            !s) {
            return s;
        }
        // The ends come first, because check_reachable below needs the source state.
        if (Status s = parse_ends(j, where, layer, out); !s) return s;
        if (Status s = optional_bool(j, "hasExitTime", where, out.has_exit_time); !s) return s;
        if (Status s = optional_number(j, "exitTime", where, out.exit_time); !s) return s;
        // Checked even without hasExitTime, although the Animator then ignores the value.
        if (out.exit_time < 0) return fail(where.at("exitTime"), "an exit time must be 0 or more");
        // Matters for any-state transitions alone; one written from a state to itself is taken
        // regardless.
        if (Status s = optional_bool(j, "canTransitionToSelf", where, out.can_transition_to_self); !s) return s;
        const json* list = nullptr;
        if (Status s = array_at(j, "conditions", where, false, list); !s) return s;
        for (std::size_t i = 0; i < list->size(); ++i) {
            AnimCondition c;
            if (Status s = parse_condition((*list)[i], where.at("conditions").at(i), c); !s) return s;
            out.conditions.push_back(c);
        }
        // Needs the conditions and the exit time, so it runs when the rest has been read.
        return check_reachable(where, layer, out);
    }

    static Status parse_ends(const json& j, const Where& where, const AnimLayer& layer, AnimTransition& out) {
        std::string from, to;
        if (Status s = require_string(j, "from", where, from); !s) return s;
        if (Status s = require_string(j, "to", where, to); !s) return s;
        // For "Any", from is not written: the transition has to start out as kAnyState, the value
        // that Animator and check_reachable test for.
        if (from != "Any") {
            out.from = find_state(layer, from);
            if (out.from == AnimatorController::kNotFound) {
                return fail(where.at("from"), "no state " + in_quotes(from) + " in layer " + in_quotes(layer.name));
            }
        }
        if (to == "Any") return fail(where.at("to"), "a transition cannot lead to \"Any\"");
        const int target = find_state(layer, to);
        if (target == AnimatorController::kNotFound) {
            return fail(where.at("to"), "no state " + in_quotes(to) + " in layer " + in_quotes(layer.name));
        }
        out.to = static_cast<std::size_t>(target);
        return Status::ok();
    }

    // Transitions that could never fire, or would fire every frame, are authoring mistakes.
    static Status check_reachable(const Where& where, const AnimLayer& layer, const AnimTransition& t) {
        // An empty condition list counts as holding, so without an exit time to wait for the
        // transition would be taken on the first frame.
        if (t.conditions.empty() && !t.has_exit_time) {
            return fail(where, "a transition needs a condition or an exit time");
        }
        // An any-state transition has no single source whose looping could be checked.
        if (!t.has_exit_time || t.from == AnimTransition::kAnyState) return Status::ok();
        const AnimState& from = layer.states[static_cast<std::size_t>(t.from)];
        // A looping state counts on past 1, so an exit time of 2.5 means two and a half rounds.
        // For a state that stops at 1, an exit time of 1 is reached and 1.2 never is.
        if (from.loop || t.exit_time <= 1) return Status::ok();
        return fail(where.at("exitTime"), "state " + in_quotes(from.name) +
                                              " does not loop, so its time stops at 1 and never reaches this exit time");
    }

    Status parse_condition(const json& j, const Where& where, AnimCondition& out) {
        if (!j.is_object()) return fail(where, "expected a condition object");
        if (Status s = check_keys(j, where, {"parameter", "mode", "threshold"}); !s) return s;
        std::string name, mode;
        if (Status s = require_string(j, "parameter", where, name); !s) return s;
        auto p = std::find_if(parameters.begin(), parameters.end(), [&](const AnimParameter& x) { return x.name == name; });
        if (p == parameters.end()) return fail(where.at("parameter"), "unknown parameter " + in_quotes(name));
        // An index stays right when the vector is later moved into the controller, and no
        // parameter is added after this.
        out.parameter = static_cast<std::size_t>(p - parameters.begin());
        if (Status s = require_string(j, "mode", where, mode); !s) return s;
        if (!parse_mode(mode, out.mode)) {
            return fail(where.at("mode"), "unknown mode " + in_quotes(mode) + " (if, ifNot, greater, less, equals, notEqual)");
        }
        // Checked after both words are known, so the message can name the mode and the parameter's
        // type together.
        if (!mode_fits(out.mode, p->type)) {
            return fail(where.at("mode"), "mode " + in_quotes(mode) + " does not fit " +
                                              std::string(anim_parameter_type_name(p->type)) + " parameter " + in_quotes(name));
        }
        return parse_threshold(j, where, out);
    }

    static Status parse_threshold(const json& j, const Where& where, AnimCondition& out) {
        // A threshold on if/ifNot means nothing and is ignored (exported data carries a 0 there).
        if (!is_comparison(out.mode)) return Status::ok();
        // optional_number accepts a missing key, which would compare with a default nobody wrote.
        if (!j.contains("threshold")) return fail(where, "missing \"threshold\"");
        if (Status s = optional_number(j, "threshold", where, out.threshold); !s) return s;
        const bool exact = out.mode == AnimConditionMode::Equals || out.mode == AnimConditionMode::NotEqual;
        // 2 and 2.0 pass, 2.5 does not: an int is never equal to it, so "equals" could not hold
        // and "notEqual" would hold at all times.
        if (exact && std::floor(out.threshold) != out.threshold) {
            return fail(where.at("threshold"), "an int parameter equals whole numbers only");
        }
        return Status::ok();
    }

    // Works on a layer still being filled and sees only the states added so far.
    // AnimatorController::find_state does the same for the finished base layer.
    static int find_state(const AnimLayer& layer, std::string_view name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int>(i);
        }
        return AnimatorController::kNotFound;
    }

    std::string m_file;
};

}  // namespace

// Gives the same words that parse_type reads, so messages use the spelling of the file. The "?"
// covers a value outside the enum.
std::string_view anim_parameter_type_name(AnimParameterType type) {
    switch (type) {
        case AnimParameterType::Bool: return "bool";
        case AnimParameterType::Trigger: return "trigger";
        case AnimParameterType::Float: return "float";
        case AnimParameterType::Int: return "int";
    }
    return "?";
}

AnimatorController::AnimatorController(std::string name, std::vector<AnimParameter> parameters,
                                       std::vector<AnimLayer> layers, std::vector<AnimClipInfo> clips)
    : m_name(std::move(name)), m_parameters(std::move(parameters)), m_layers(std::move(layers)), m_clips(std::move(clips)) {}

Status AnimatorController::parse(const std::string& text, const std::string& source,
                                 std::shared_ptr<const AnimatorController>& out) {
    json doc;
    if (Status s = JsonPlace::parse(text, source, doc); !s) return s;
    ControllerParser parser(source);
    // The parser's vectors are moved out only after it has succeeded.
    if (Status s = parser.parse(doc); !s) return s;
    out = std::shared_ptr<const AnimatorController>(
        new AnimatorController(std::filesystem::path(source).stem().string(), std::move(parser.parameters),
                               std::move(parser.layers), std::move(parser.clips)));
    return Status::ok();
}

Status AnimatorController::load(const std::filesystem::path& file, std::shared_ptr<const AnimatorController>& out) {
    // Binary mode hands the bytes to the parser unchanged on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::error(file.string() + ": cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    // The path serves twice, as the place named in error messages and as the source of the
    // controller's name.
    return parse(buf.str(), file.string(), out);
}

// The index also fits an Animator's m_values, which sync fills in this order. Names are unique, so
// the first match is the only one.
int AnimatorController::find_parameter(std::string_view name) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name == name) return static_cast<int>(i);
    }
    return kNotFound;
}

int AnimatorController::find_state(std::string_view name) const {
    // Other layers are not searched, so a state that exists only there is not found.
    const auto& states = base_layer().states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return kNotFound;
}

}  // namespace engine
