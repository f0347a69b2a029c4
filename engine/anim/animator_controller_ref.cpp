/*
 * Turns the controller name written in a scene into a shared controller, and back into text. The
 * field type handles null itself and hands a string to the load function, which asks the world's
 * AnimationSystem for the controller and passes its error back unchanged. Each failing path
 * returns before the target is written, so a field keeps its earlier value when loading fails.
 */
#include "engine/anim/animator_controller_ref.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animation_system.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Scenes write the controller's name, or null for none.
class ControllerRefType final : public FieldType {
public:
    std::string_view name() const override { return "AnimatorController"; }

    Status from_json(const json& j, void* value, RefResolver& resolver) const override {
        if (j.is_null()) {
            at(value).reset();
            return Status::ok();
        }
        if (!j.is_string()) return Status::error("expected an animator controller name or null, got " + j.dump());
        return AnimatorControllerRef::load(resolver.world(), j.get<std::string>(), at(value));
    }

    std::string to_text(const void* value) const override {
        const auto& ref = at(value);
        return ref ? quote_string(ref.name()) : "null";
    }

    // Copies share one controller, since only the shared pointer is assigned.
    void copy(const void* from, void* to) const override { at(to) = at(from); }

private:
    // The cast is unchecked: value must point at an AnimatorControllerRef.
    static AnimatorControllerRef& at(void* v) { return *static_cast<AnimatorControllerRef*>(v); }
    static const AnimatorControllerRef& at(const void* v) { return *static_cast<const AnimatorControllerRef*>(v); }
};

}  // namespace

Status AnimatorControllerRef::load(World& world, std::string_view name, AnimatorControllerRef& out) {
    AnimationSystem* system = world.system<AnimationSystem>();
    if (!system) {
        return Status::error("cannot load animator controller \"" + std::string(name) +
                             "\": no AnimationSystem installed (engine::install_anim)");
    }
    std::shared_ptr<const AnimatorController> controller;
    if (Status s = system->controller(name, controller); !s) return s;
    out = AnimatorControllerRef(std::move(controller));
    return Status::ok();
}

const std::string& AnimatorControllerRef::name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return m_controller ? m_controller->name() : kNone;
}

const FieldType* animator_controller_ref_field_type() {
    // Built on first use and kept until exit, so callers may hold the pointer but must not delete
    // it.
    static const ControllerRefType type;
    return &type;
}

}  // namespace engine
