// TypeBuilder<T>: the one table per component class that registers its fields and operations,
// written next to the class in its reflect() function.
#pragma once

#include <cassert>
#include <concepts>
#include <string_view>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"
#include "engine/core/type_registry.h"

namespace engine {

class Component;
class GameObject;
class TypeRegistry;

// TypeRegistry::add<T>() passes one builder to T::reflect(), and each call writes straight into
// the TypeInfo held by reference. Member pointers are captured in lambdas, so the stored Field and
// Operation entries work on type-erased owners without naming T.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : m_info(info), m_registry(registry) {}

    // The class extends another registered component class: its fields and operations come along.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() names a base class");
        // add<T>() has already set m_base to the plain Component table, and this replaces it.
        // Because B is registered here when it is not yet known, a subclass may be registered
        // before its base.
        m_info.m_base = &m_registry.template add<B>();
        return *this;
    }

    // Options on the field just registered.
    class FieldOptions {
    public:
        FieldOptions(TypeInfo& info, std::size_t index) : m_info(info), m_index(index) {}
        // Calls fn on the component after every write of this field from outside the code.
        template <class C>
        FieldOptions& on_change(void (C::*fn)()) {
            // owner is a Component* passed as void*, so it is cast back to exactly that type
            // before going down to T. A direct cast to T* would skip any address adjustment
            // between the two.
            m_info.m_fields[m_index].changed = [fn](void* owner) {
                (static_cast<T*>(static_cast<Component*>(owner))->*fn)();
            };
            return *this;
        }

    private:
        TypeInfo& m_info;
        // An index rather than a pointer, because a later push_back may reallocate m_fields.
        std::size_t m_index;
    };

    template <class M, class C>
    FieldOptions field(const char* name, M C::*member) {
        return add_field(name, member, false);
    }
    // Private state shown to the runner but never set by a scene or a script.
    template <class M, class C>
    FieldOptions read_only(const char* name, M C::*member) {
        return add_field(name, member, true);
    }

    template <class C, class R, class... A>
    TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "an operation of the class or one of its bases");
        return add_op<R, A...>(name, [fn](T& self, auto&&... args) { return (self.*fn)(args...); });
    }
    // Const member functions have a different pointer type, so they need an overload of their own
    // to be deduced.
    template <class C, class R, class... A>
    TypeBuilder& op(const char* name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>, "an operation of the class or one of its bases");
        return add_op<R, A...>(name, [fn](T& self, auto&&... args) { return (self.*fn)(args...); });
    }

private:
    template <class R, class... A, class Invoke>
    TypeBuilder& add_op(const char* name, Invoke invoke) {
        static_assert(sizeof...(A) <= 1, "operations called by name take no argument or one");
        Operation o;
        o.name = name;
        // Without a parameter o.arg stays None, the only kind World::invoke accepts for timers.
        // Const and references are stripped first, so const std::string& counts as String.
        if constexpr (sizeof...(A) == 1) o.arg = arg_kind<std::remove_cvref_t<A>...>();
        // c must really be a T, since the downcast is unchecked. With an empty A the conversion
        // expands to nothing and a is ignored.
        o.call = [invoke](Component& c, const OpArg& a) {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>) {
                // An operation that returns a timed sequence starts it.
                c.start_routine(invoke(self, convert<std::remove_cvref_t<A>>(a)...));
            } else if constexpr (std::is_void_v<R>) {
                invoke(self, convert<std::remove_cvref_t<A>>(a)...);
            } else {
                (void)invoke(self, convert<std::remove_cvref_t<A>>(a)...);
            }
        };
        m_info.m_operations.push_back(std::move(o));
        return *this;
    }

    template <class M, class C>
    FieldOptions add_field(const char* name, M C::*member, bool read_only) {
        static_assert(std::is_base_of_v<C, T>, "a field of the class or one of its bases");
        // A scene names a component's class under "type", so no field may take that name.
        assert(std::string_view(name) != "type" && "a field may not be called \"type\"");
        Field f;
        f.name = name;
        f.type = FieldTypeFor<M>::get();
        f.read_only = read_only;
        // Gives the member's address inside the component, to be read or written through f.type.
        // read_only does not block this access, so callers such as World::instantiate test the
        // flag themselves.
        f.access = [member](void* owner) -> void* {
            return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
        };
        m_info.m_fields.push_back(std::move(f));
        return FieldOptions(m_info, m_info.m_fields.size() - 1);
    }

    template <class Arg>
    static constexpr ArgKind arg_kind() {
        // bool, integers and enums share Int because OpArg has a single integer member.
        if constexpr (std::is_same_v<Arg, bool> || std::is_integral_v<Arg> || std::is_enum_v<Arg>) {
            return ArgKind::Int;
        } else if constexpr (std::is_floating_point_v<Arg>) {
            return ArgKind::Float;
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            return ArgKind::String;
        } else {
            static_assert(std::is_same_v<Arg, GameObject*>, "operation arguments: int, float, string or GameObject*");
            return ArgKind::Object;
        }
    }

    // Picks the OpArg member by Arg alone and does not look at a.kind: an argument with i = 3 and
    // f = 0 reaches a float parameter as 0. The caller must fill the member that matches
    // Operation::arg.
    template <class Arg>
    static Arg convert(const OpArg& a) {
        if constexpr (std::is_same_v<Arg, bool>) {
            return a.i != 0;
        } else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) {
            // Narrowing is not checked: 300 passed to an 8-bit unsigned parameter arrives as 44.
            return static_cast<Arg>(a.i);
        } else if constexpr (std::is_floating_point_v<Arg>) {
            return static_cast<Arg>(a.f);
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            return a.s;
        } else {
            return a.object;
        }
    }

    TypeInfo& m_info;
    TypeRegistry& m_registry;
};

}  // namespace engine

