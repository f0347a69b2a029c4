// Ref<T>: a reference to an object or component that reads as empty once its target is destroyed.
// Targets derive from Lifetime, whose anchor dies with them.
#pragma once

#include <memory>

namespace engine {

class Lifetime {
public:
    Lifetime() : m_anchor(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    std::weak_ptr<const void> anchor() const { return m_anchor; }

protected:
    // Called when the target is finally destroyed, so every Ref to it reads empty at once.
    void end_lifetime() { m_anchor.reset(); }

private:
    std::shared_ptr<const void> m_anchor;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        m_ptr = target;
        m_alive = target ? target->anchor() : std::weak_ptr<const void>{};
    }

    T* get() const { return m_alive.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const void> m_alive;
};

}  // namespace engine
