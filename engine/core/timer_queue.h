// TimerQueue: delayed and repeating calls of a component's registered operation, on game time.
// A repeating timer carries its leftover time (next due = last due + rate), so it keeps its rate
// at any frame rate. A timer holds until cancelled or until its component is destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
struct Operation;

class TimerQueue {
public:
    void add(Component& target, const Operation& op, double now, double delay, double rate);
    void cancel(const Component& target, std::string_view op);
    void cancel_all(const Component& target);
    bool pending(const Component& target, std::string_view op) const;
    // Calls every timer due by now, earliest first (ties in the order they were made).
    void run_due(double now);
    void clear() { m_timers.clear(); }
    std::size_t count() const;

private:
    struct Timer {
        Ref<Component> target;
        const Operation* op = nullptr;
        double due = 0;
        double rate = 0;  // 0: once
        std::uint64_t order = 0;
        bool cancelled = false;
    };

    Timer* next_due(double now);

    std::vector<Timer> m_timers;
    std::uint64_t m_next_order = 0;
};

}  // namespace engine
