// FieldTypeFor<M>: the FieldType of each member type a component may register: numbers, bool,
// strings, vectors, rotations, colours, enums, records, arrays and references to objects and
// components. Modules add their own (audio clips) by specialising FieldTypeFor.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/field_type.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"

namespace engine {

class GameObject;
class Component;

// The primary template is declared but never defined, so registering a member of an unsupported
// type fails to compile instead of failing at run time. Enable is there for the partial
// specialisations below: each puts an enable_if_t in it and drops out when its condition is false.
template <class M, class Enable = void>
struct FieldTypeFor;

const FieldType* int_field_type();
const FieldType* float_field_type();
const FieldType* double_field_type();
const FieldType* bool_field_type();
const FieldType* string_field_type();
const FieldType* vec2_field_type();
const FieldType* vec3_field_type();
const FieldType* quat_field_type();
const FieldType* color_field_type();
const FieldType* object_ref_field_type();

template <> struct FieldTypeFor<int> { static const FieldType* get() { return int_field_type(); } };
template <> struct FieldTypeFor<float> { static const FieldType* get() { return float_field_type(); } };
template <> struct FieldTypeFor<double> { static const FieldType* get() { return double_field_type(); } };
template <> struct FieldTypeFor<bool> { static const FieldType* get() { return bool_field_type(); } };
template <> struct FieldTypeFor<std::string> { static const FieldType* get() { return string_field_type(); } };
template <> struct FieldTypeFor<Vec2> { static const FieldType* get() { return vec2_field_type(); } };
template <> struct FieldTypeFor<Vec3> { static const FieldType* get() { return vec3_field_type(); } };
template <> struct FieldTypeFor<Quat> { static const FieldType* get() { return quat_field_type(); } };
template <> struct FieldTypeFor<Color> { static const FieldType* get() { return color_field_type(); } };
// GameObject does not derive from Component, so the Ref<C> specialisation further down cannot
// serve it and it needs this one.
template <> struct FieldTypeFor<Ref<GameObject>> { static const FieldType* get() { return object_ref_field_type(); } };

// ---- references to components ----

class ComponentRefTypeBase : public FieldType {
public:
    explicit ComponentRefTypeBase(std::string target_type) : m_name(std::move(target_type)) {}
    std::string_view name() const override { return m_name; }
    Status from_json(const nlohmann::json& j, void* value, RefResolver& resolver) const override;
    std::string to_text(const void* value) const override;
    // Works for each Ref<C> because it goes through the virtual get and assign, which know the
    // real type behind the void pointer.
    void copy(const void* from, void* to) const override { assign(to, get(from)); }
    void remap(void* value, const RefRemap& remap) const override;
    PathTarget target(const void* value) const override { return {nullptr, get(value)}; }
    bool is_reference() const override { return true; }

    // These three hooks are the only part that depends on C. assign quietly turns a component of
    // the wrong class into null, so accepts exists to tell such a mismatch apart from a reference
    // that is meant to be null.
    virtual Component* get(const void* value) const = 0;
    virtual void assign(void* value, Component* c) const = 0;
    virtual bool accepts(const Component& c) const = 0;

private:
    std::string m_name;
};

// Tests at compile time whether C has a type_name and falls back to "Component" when it has none.
// A class that inherits type_name without declaring its own reports the name of its base.
template <class C>
constexpr const char* component_type_name() {
    if constexpr (requires { C::type_name; }) {
        return C::type_name;
    } else {
        return "Component";
    }
}

template <class C>
class ComponentRefType final : public ComponentRefTypeBase {
public:
    ComponentRefType() : ComponentRefTypeBase(component_type_name<C>()) {}
    Component* get(const void* value) const override { return static_cast<const Ref<C>*>(value)->get(); }
    void assign(void* value, Component* c) const override {
        // A component that is not a C ends up as a null reference, never as a badly typed pointer.
        static_cast<Ref<C>*>(value)->reset(c ? dynamic_cast<C*>(c) : nullptr);
    }
    bool accepts(const Component& c) const override { return dynamic_cast<const C*>(&c) != nullptr; }
};

// is_base_of needs the full definition of C, so a forward declaration is not enough where a Ref<C>
// member is registered. Ref<Component> itself also matches, since a class counts as its own base
// here.
template <class C>
struct FieldTypeFor<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const FieldType* get() {
        // Built on the first call and shared by all later ones, so there is one descriptor per C
        // and its address stays valid for callers that keep the pointer.
        static const ComponentRefType<C> type;
        return &type;
    }
};

// ---- arrays ----

class ArrayTypeBase : public FieldType {
public:
    // element must not be null, as its name is read here. The pointer is kept without ownership.
    // Names nest: an element type called "X" gives "X[]", and an array of those gives "X[][]".
    explicit ArrayTypeBase(const FieldType* element) : m_element(element), m_name(std::string(element->name()) + "[]") {}
    std::string_view name() const override { return m_name; }
    Status from_json(const nlohmann::json& j, void* value, RefResolver& resolver) const override;
    std::string to_text(const void* value) const override;
    void copy(const void* from, void* to) const override;
    void remap(void* value, const RefRemap& remap) const override;
    const FieldType* element_type() const override { return m_element; }

    // resize may move the storage, so addresses obtained from element or element_const before it
    // must be fetched again.
    virtual void resize(void* value, std::size_t n) const = 0;
    virtual const void* element_const(const void* value, std::size_t i) const = 0;

private:
    const FieldType* m_element;
    std::string m_name;
};

template <class E>
class VectorType final : public ArrayTypeBase {
    static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for flags: std::vector<bool> has no element addresses");

public:
    // Asking for the element's descriptor here builds it first, so nested vectors resolve from the
    // inside out, and an element type without a FieldTypeFor stops compilation.
    VectorType() : ArrayTypeBase(FieldTypeFor<E>::get()) {}
    std::size_t size(const void* value) const override { return vec(value).size(); }
    // There is no bounds check: i must be below size(value).
    void* element(void* value, std::size_t i) const override { return &(*static_cast<std::vector<E>*>(value))[i]; }
    const void* element_const(const void* value, std::size_t i) const override { return &vec(value)[i]; }
    // Growing adds value-initialised elements, so new numbers start at zero; shrinking destroys
    // the tail.
    void resize(void* value, std::size_t n) const override { static_cast<std::vector<E>*>(value)->resize(n); }

private:
    static const std::vector<E>& vec(const void* v) { return *static_cast<const std::vector<E>*>(v); }
};

template <class E>
struct FieldTypeFor<std::vector<E>> {
    static const FieldType* get() {
        static const VectorType<E> type;
        return &type;
    }
};

// ---- enums: named by a CONVOY_ENUM table, values 0..n-1 ----

template <class E>
struct EnumNames;

// "engine::TextAlignment" reads as "TextAlignment" in messages.
constexpr const char* unqualified(const char* name) {
    const char* last = name;
    for (const char* p = name; *p; ++p) {
        // Each "::" moves last past it, so the final one wins: "a::b::C" sets last to index 3,
        // then 6, leaving "C". A name without "::" comes back whole. Reading p[1] stays in bounds
        // because p[0] is not the terminator.
        if (p[0] == ':' && p[1] == ':') last = p + 2;
    }
    return last;
}

class EnumTypeBase : public FieldType {
public:
    EnumTypeBase(std::string name, std::vector<std::string> names) : m_name(std::move(name)), m_names(std::move(names)) {}
    std::string_view name() const override { return m_name; }
    Status from_json(const nlohmann::json& j, void* value, RefResolver& resolver) const override;
    std::string to_text(const void* value) const override;
    const std::vector<std::string>& names() const { return m_names; }

    // Values travel as long long so that the base class can handle them without knowing E or its
    // underlying type.
    virtual long long get(const void* value) const = 0;
    virtual void set(void* value, long long v) const = 0;

private:
    std::string m_name;
    std::vector<std::string> m_names;
};

template <class E>
class EnumType final : public EnumTypeBase {
public:
    // EnumNames has no general definition, so an enum without a CONVOY_ENUM table fails to compile
    // here.
    EnumType() : EnumTypeBase(EnumNames<E>::type_name, EnumNames<E>::names()) {}
    long long get(const void* value) const override { return static_cast<long long>(*static_cast<const E*>(value)); }
    // The cast does no range check, so v has to be a valid value of E before it gets here.
    void set(void* value, long long v) const override { *static_cast<E*>(value) = static_cast<E>(v); }
    void copy(const void* from, void* to) const override { *static_cast<E*>(to) = *static_cast<const E*>(from); }
};

template <class E>
struct FieldTypeFor<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldType* get() {
        static const EnumType<E> type;
        return &type;
    }
};

// ---- records: plain structs with their own field table ----

template <class S>
class StructBuilder;

class StructTypeBase : public FieldType {
public:
    explicit StructTypeBase(std::string name) : m_name(std::move(name)) {}
    std::string_view name() const override { return m_name; }
    Status from_json(const nlohmann::json& j, void* value, RefResolver& resolver) const override;
    std::string to_text(const void* value) const override;
    void copy(const void* from, void* to) const override;
    void remap(void* value, const RefRemap& remap) const override;
    const std::vector<Field>* members() const override { return &m_members; }

protected:
    std::string m_name;
    // In the order of the field() calls in S::reflect. Protected so that StructType can hand it to
    // the builder.
    std::vector<Field> m_members;
};

template <class S>
class StructType final : public StructTypeBase {
public:
    // The base is constructed first, so m_members already exists when the builder takes a
    // reference to it. The builder is needed only while reflect runs.
    StructType() : StructTypeBase(S::type_name) {
        StructBuilder<S> builder(m_members);
        S::reflect(builder);
    }
};

// Checks only that S::reflect can be called with a StructBuilder<S>. Types with a full
// specialisation above, such as Vec3, use that one whether or not they meet this concept.
template <class S>
concept ReflectedRecord = std::is_class_v<S> && requires(StructBuilder<S>& b) { S::reflect(b); };

template <class S>
struct FieldTypeFor<S, std::enable_if_t<ReflectedRecord<S>>> {
    static const FieldType* get() {
        // S::reflect runs inside this initialiser and asks for the descriptor of each member. A
        // record therefore must not list itself, even through a vector of itself, because that
        // would re-enter get() before type is built.
        static const StructType<S> type;
        return &type;
    }
};

// Builds the field table of a record.
template <class S>
class StructBuilder {
public:
    explicit StructBuilder(std::vector<Field>& members) : m_members(members) {}
    // M is deduced from the member pointer, which picks the descriptor without the caller naming a
    // type. Returning the builder lets calls be chained.
    template <class M>
    StructBuilder& field(const char* name, M S::*member) {
        Field f;
        f.name = name;
        f.type = FieldTypeFor<M>::get();
        // Captures the member pointer by value, so the accessor outlives the builder. owner must
        // really point to an S, since the cast cannot check it.
        f.access = [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); };
        m_members.push_back(std::move(f));
        return *this;
    }

private:
    std::vector<Field>& m_members;
};

}  // namespace engine

// Declares the names of an enum's values 0..n-1, for scenes and the runner. Use it at global scope.
#define CONVOY_ENUM(E, ...)                                                  \
    template <>                                                              \
    struct engine::EnumNames<E> {                                            \
        static constexpr const char* type_name = engine::unqualified(#E);    \
        static std::vector<std::string> names() { return {__VA_ARGS__}; }    \
    }
