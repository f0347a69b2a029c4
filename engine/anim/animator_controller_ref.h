// AnimatorControllerRef: the value of an Animator's "controller" field: a shared, immutable
// controller, written in scenes by its name and loaded through the world's AnimationSystem.
// Leans on engine/core's FieldType machinery; the JSON side lives in the .cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/core/field_types.h"
#include "engine/core/status.h"

namespace engine {

class World;

class AnimatorControllerRef {
public:
    AnimatorControllerRef() = default;
    explicit AnimatorControllerRef(std::shared_ptr<const AnimatorController> controller)
        : m_controller(std::move(controller)) {}

    // The controller assets/anim/NAME.json of world, through its AnimationSystem.
    static Status load(World& world, std::string_view name, AnimatorControllerRef& out);

    const AnimatorController* get() const { return m_controller.get(); }
    const AnimatorController* operator->() const { return m_controller.get(); }
    explicit operator bool() const { return m_controller != nullptr; }
    // Empty for no controller.
    const std::string& name() const;
    void reset() { m_controller.reset(); }

private:
    std::shared_ptr<const AnimatorController> m_controller;
};

const FieldType* animator_controller_ref_field_type();

template <>
struct FieldTypeFor<AnimatorControllerRef> {
    static const FieldType* get() { return animator_controller_ref_field_type(); }
};

}  // namespace engine
