/*
 * Follows a dotted path such as "items.2.name" from a component to one value, which can then be
 * shown as text or set from text. resolve cuts the path into segments; the first names a field of
 * the component, and each later one goes through step, which picks a member, an array element or
 * the far side of a reference. The walk tracks the type and the value's address separately, so a
 * path through a null reference is still checked by type. The result holds pointers into live
 * objects, so it must be resolved again once they may have moved or gone.
 */
#include "app/field_path.h"

#include <memory>

#include "app/number_text.h"
#include "engine/core/field_types.h"
#include "engine/core/game_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace app {
namespace {

// With nothing before the segment the message starts from the type: Text has no field "foo".
// Further along it names the path walked so far: "a.b" is an int, which has no field "c".
engine::Status no_field(std::string_view before, std::string_view what, std::string_view segment) {
    const std::string tail = ", which has no field \"" + std::string(segment) + "\"";
    if (before.empty()) return engine::Status::error(std::string(what) + " has no field \"" + std::string(segment) + "\"");
    return engine::Status::error("\"" + std::string(before) + "\" is " + std::string(what) + tail);
}

// "a Text", "an int".
std::string a_type(std::string_view name) {
    const bool vowel = !name.empty() && std::string_view("aeiouAEIOU").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(name);
}

}  // namespace

// out is reset first, so a FieldPath can be reused. After an error it holds a half-walked path and
// must not be read or written through.
engine::Status FieldPath::resolve(engine::World& world, engine::Component& component, std::string_view path,
                                  FieldPath& out) {
    out = FieldPath{};
    const engine::TypeInfo& type = component.type_info();
    std::size_t start = 0;
    // The test is <= so that a trailing dot is caught: in "a." the second turn starts at 2, equal
    // to the size, and finds an empty segment. A plain "a" ends with start at 2, past its size of
    // 1. An empty path fails on the first turn.
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return engine::Status::error("bad field path \"" + std::string(path) + "\"");
        // The path so far is a view into the path, not a copy: a long path stays a linear walk.
        if (start == 0) {
            const engine::Field* field = type.field(segment);
            if (!field) return no_field("", type.name(), segment);
            out.enter_component(&component, type, *field);
        } else {
            // The text before this segment goes along without its dot, for messages: at "name" in
            // "items.2.name" start is 8, so it is "items.2".
            engine::Status s = out.step(world, segment, path.substr(0, start - 1));
            if (!s) return s;
        }
        start = end + 1;
    }
    return engine::Status::ok();
}

// Makes a field of component the new base for writing. Steps are counted from this field, so those
// of an earlier owner are dropped. A null component leaves the value null but keeps the type, so
// the remaining segments can still be checked.
void FieldPath::enter_component(engine::Component* component, const engine::TypeInfo& type,
                                const engine::Field& field) {
    m_owner = component;
    m_owner_type = &type;
    m_owner_field = &field;
    m_steps.clear();
    m_type = field.type;
    m_value = component ? field.access(component) : nullptr;
}

engine::Status FieldPath::step(engine::World& world, std::string_view segment, std::string_view before) {
    // This has to come first: an object property ends the path and leaves m_type null, which the
    // tests below would dereference.
    if (m_property != Property::None) return no_field(before, "an object property", segment);
    if (const std::vector<engine::Field>* members = m_type->members()) {
        for (const engine::Field& member : *members) {
            if (member.name != segment) continue;
            // The step is recorded as well as followed, because read_copy has to walk the same way
            // again inside a copy.
            m_steps.push_back({&member, 0});
            m_type = member.type;
            if (m_value) m_value = member.access(m_value);
            return engine::Status::ok();
        }
        return no_field(before, a_type(m_type->name()), segment);
    }
    if (m_type->element_type()) return step_into_array(segment, before);
    if (m_type->is_reference()) return step_into_reference(world, segment, before);
    return no_field(before, a_type(m_type->name()), segment);
}

engine::Status FieldPath::step_into_array(std::string_view segment, std::string_view before) {
    const std::optional<long long> index = parse_integer(segment);
    if (!index || *index < 0) {
        return engine::Status::error("\"" + std::string(before) + "\" is an array: expected an index, got \"" +
                                     std::string(segment) + "\"");
    }
    const auto i = static_cast<std::size_t>(*index);
    // Behind a null reference there is no array to measure, so any index of 0 or more passes and
    // only the element type is followed.
    if (m_value) {
        const std::size_t size = m_type->size(m_value);
        if (i >= size) {
            return engine::Status::error("\"" + std::string(before) + "\" has " + std::to_string(size) +
                                         " elements, no index " + std::string(segment));
        }
        m_value = m_type->element(m_value, i);
    }
    // A null member marks this step as an array index; read_copy tells the two kinds of step apart
    // by it.
    m_steps.push_back({nullptr, i});
    m_type = m_type->element_type();
    return engine::Status::ok();
}

engine::Status FieldPath::step_into_reference(engine::World& world, std::string_view segment, std::string_view before) {
    const engine::PathTarget target = m_value ? m_type->target(m_value) : engine::PathTarget{};
    if (!m_value || (!target.object && !target.component)) {
        // Only the first null is kept, since that is the one to name: if a is null in "a.b.c",
        // write reports "a" even when b is a reference too.
        if (m_null_at.empty()) m_null_at = std::string(before);
    }
    if (const auto* ref = dynamic_cast<const engine::ComponentRefTypeBase*>(m_type)) {
        // A null reference is checked against the type it is declared to hold.
        const engine::TypeInfo* type = target.component ? &target.component->type_info() : world.types().find(ref->name());
        // A live component is asked for its own type, so fields beyond those of the declared type
        // can be reached through it.
        if (!type) {
            return engine::Status::error("\"" + std::string(before) + "\" refers to an unknown type " +
                                         std::string(ref->name()));
        }
        const engine::Field* field = type->field(segment);
        if (!field) return no_field(before, a_type(type->name()), segment);
        // The owner changes here. After "target.size.x", with target a component reference, the
        // owner is the component it points to, the field is size and the only step is x, so
        // write's read-only check and change call go to that component.
        enter_component(target.component, *type, *field);
        return engine::Status::ok();
    }
    if (segment == "name") {
        m_property = Property::Name;
    } else if (segment == "active") {
        m_property = Property::Active;
    } else if (segment == "position") {
        m_property = Property::Position;
    } else {
        return engine::Status::error("\"" + std::string(before) +
                                     "\" is an object, which offers name, active and position, not \"" +
                                     std::string(segment) + "\"");
    }
    // A property has no field type or address; to_text reads it from the object each time, and
    // write refuses it.
    m_object = target.object;
    m_type = nullptr;
    m_value = nullptr;
    return engine::Status::ok();
}

std::string FieldPath::to_text() const {
    if (m_property != Property::None) {
        if (!m_object) return "null";
        if (m_property == Property::Name) return engine::quote_string(m_object->name());
        if (m_property == Property::Active) return m_object->active_in_hierarchy() ? "true" : "false";
        const engine::Vec3 position = m_object->transform().position();
        return engine::vec3_field_type()->to_text(&position);
    }
    if (!m_value) return "null";
    return m_type->to_text(m_value);
}

// The null test comes before read_copy, which dereferences the owner. Read-only is judged by the
// owner's whole field, so a member or element inside a read-only field is refused as well.
engine::Status FieldPath::write(std::string_view text, engine::RefResolver& resolver) const {
    if (m_property != Property::None) return engine::Status::error("an object property is not a field");
    if (!m_value) return engine::Status::error("cannot set it: \"" + m_null_at + "\" is null");
    if (m_owner_field->read_only) {
        return engine::Status::error(m_owner_type->name() + "." + m_owner_field->name + " is read-only");
    }
    engine::Status s = read_copy(text, resolver);
    if (!s) return s;
    // The component is told only after the new value is in place, and not at all when the text
    // could not be read.
    if (m_owner_field->changed) m_owner_field->changed(static_cast<engine::Component*>(m_owner));
    return engine::Status::ok();
}

engine::Status FieldPath::read_copy(std::string_view text, engine::RefResolver& resolver) const {
    const std::string what = m_owner_type->name() + "." + m_owner_field->name;
    // A spare component of the same class holds the copy; arrays and records read from text may
    // fail half way, and that half must never reach the real one.
    std::unique_ptr<engine::Component> spare = m_owner->type_info().create();
    if (!spare) return engine::Status::error(what + " cannot be set: its class cannot be copied");
    void* copy = m_owner_field->access(spare.get());
    const engine::FieldType* type = m_owner_field->type;
    // The whole field is copied, not just the part being set, so arrays in the spare have the same
    // elements and the recorded indexes are valid there.
    type->copy(m_owner_field->access(m_owner), copy);
    for (const Step& step : m_steps) {
        if (step.member) {
            copy = step.member->access(copy);
            type = step.member->type;
        } else {
            copy = type->element(copy, step.index);
            type = type->element_type();
        }
    }
    engine::Status s = m_type->from_text(text, copy, resolver);
    if (!s) return engine::Status::error("cannot set " + what + ": " + s.message());
    // Only the part the path names goes back: setting "size.x" leaves the other members of size
    // untouched.
    m_type->copy(copy, m_value);
    return engine::Status::ok();
}

}  // namespace app
