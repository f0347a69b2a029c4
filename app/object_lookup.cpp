/*
 * Turns the words of a script into live objects and components, or into a message saying why not.
 * object wraps resolve_object in a Status, and component then searches the object it is given. The
 * pointers handed out are borrowed from the world.
 */
#include "app/object_lookup.h"

#include "app/number_text.h"
#include "engine/core/game_object.h"
#include "engine/core/object_path.h"
#include "engine/core/world.h"

namespace app {

// Returns null with error filled in on failure; on success error is left as it was.
engine::GameObject* ObjectLookup::resolve_object(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "an object name is empty";
        return nullptr;
    }
    if (path.find('/') == std::string_view::npos) {
        engine::GameObject* found = m_world.find(path);
        if (!found) error = "no active object \"" + std::string(path) + "\" (a path from its root finds inactive ones)";
        return found;
    }
    std::string_view rooted = path;
    // "/Panel" becomes "Panel": the slash only marks the word as a path.
    if (rooted.front() == '/') rooted.remove_prefix(1);
    // The current scene comes first, so it wins when both hold the same path.
    for (engine::Scene* scene : {&m_world.scene(), &m_world.persistent()}) {
        if (engine::GameObject* found = engine::ObjectPath::in(*scene, rooted)) return found;
    }
    error = "no object at \"" + std::string(path) + "\"";
    return nullptr;
}

engine::Status ObjectLookup::object(std::string_view name, engine::GameObject*& out) {
    std::string error;
    out = resolve_object(name, error);
    return out ? engine::Status::ok() : engine::Status::error(error);
}

// On failure out and canonical are untouched. "Type#1" is accepted and comes back as "Type".
engine::Status ObjectLookup::component(engine::GameObject& object, std::string_view wanted, engine::Component*& out,
                                       std::string& canonical) {
    std::string_view type_name = wanted;
    int nth = 1;
    if (const auto hash = wanted.rfind('#'); hash != std::string_view::npos) {
        const std::optional<int> n = parse_int(wanted.substr(hash + 1));
        if (!n || *n < 1) return engine::Status::error("bad component \"" + std::string(wanted) + "\" (Type or Type#N, N from 1)");
        nth = *n;
        type_name = wanted.substr(0, hash);
    }
    // Checked before the search, so a misspelt type is told apart from one the object lacks.
    if (!m_world.types().find(type_name)) {
        return engine::Status::error("unknown component type \"" + std::string(type_name) + "\"");
    }
    int seen = 0;
    for (const auto& c : object.components()) {
        // seen grows only when the name matches. For "A#2" on components A, B, A it goes to 1,
        // skips B, then reaches 2 and stops.
        if (c->class_name() != type_name || ++seen != nth) continue;
        out = c.get();
        canonical = nth == 1 ? std::string(type_name) : std::string(type_name) + "#" + std::to_string(nth);
        return engine::Status::ok();
    }
    std::string what = "\"" + object.path() + "\" has no " + std::string(type_name);
    if (nth > 1) what += " #" + std::to_string(nth) + " (it has " + std::to_string(seen) + ")";
    return engine::Status::error(what);
}

}  // namespace app
