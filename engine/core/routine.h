// Routine: a timed sequence written as a C++20 coroutine. It waits on game time (wait_seconds) or
// one frame (next_frame), can await another Routine, and is resumed only by the RoutineScheduler.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

// What the innermost running routine of one started sequence is waiting for.
struct RoutineState {
    enum class Wait { None, Frame, Seconds };
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> current;
    Wait wait = Wait::None;
    std::uint64_t wait_frame = 0;  // the frame in which the wait began
    double resume_time = 0;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    promise_type& p = h.promise();
                    if (!p.parent) return std::noop_coroutine();
                    p.state->current = p.parent;
                    return p.parent;
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inside the caller's sequence until it finishes.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        promise_type& child = m_handle.promise();
        child.state = parent.promise().state;
        child.parent = parent;
        child.state->current = m_handle;
        child.state->wait = RoutineState::Wait::None;
        return m_handle;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// co_await wait_seconds(s): resumes once s seconds of game time have passed, never in the same frame.
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await next_frame(): resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) { return WaitSeconds{seconds}; }
inline NextFrame next_frame() { return NextFrame{}; }

}  // namespace engine
