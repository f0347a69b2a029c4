/*
 * Keeps timers in an unsorted vector and scans it for the earliest one due. run_due re-arms or
 * cancels that timer, then calls its operation, and repeats. Cancelling only marks an entry;
 * marked entries, and those whose component is gone, are erased after the last call.
 */
#include "engine/core/timer_queue.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace engine {
namespace {

constexpr double kTimeTolerance = 1e-9;
// A runaway repeating timer (a tiny rate) cannot hang a frame.
constexpr int kMaxCallsPerFrame = 100000;

}  // namespace

void TimerQueue::add(Component& target, const Operation& op, double now, double delay, double rate) {
    Timer t;
    t.target = &target;
    t.op = &op;
    t.due = now + std::max(delay, 0.0);
    t.rate = std::max(rate, 0.0);
    t.order = m_next_order++;
    m_timers.push_back(t);
}

void TimerQueue::cancel(const Component& target, std::string_view op) {
    for (Timer& t : m_timers) {
        if (t.target.get() == &target && t.op->name == op) t.cancelled = true;
    }
}

void TimerQueue::cancel_all(const Component& target) {
    for (Timer& t : m_timers) {
        if (t.target.get() == &target) t.cancelled = true;
    }
}

bool TimerQueue::pending(const Component& target, std::string_view op) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return !t.cancelled && t.target.get() == &target && t.op->name == op;
    });
}

std::size_t TimerQueue::count() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.cancelled && t.target; }));
}

TimerQueue::Timer* TimerQueue::next_due(double now) {
    Timer* best = nullptr;
    for (Timer& t : m_timers) {
        // The tolerance covers rounding: a due time of 0.1 + 0.2 comes out just above 0.3, yet
        // runs at now = 0.3.
        if (t.cancelled || !t.target || t.due > now + kTimeTolerance) continue;
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
    }
    return best;
}

void TimerQueue::run_due(double now) {
    // A timer added by a call runs in this same pass if already due; those left at the cap wait
    // for the next pass.
    for (int calls = 0; calls < kMaxCallsPerFrame; ++calls) {
        Timer* t = next_due(now);
        if (!t) break;
        Component* target = t->target.get();
        const Operation* op = t->op;
        if (t->rate > 0) {
            // Counted from the due time, not from now: rate 0.1, due 0.3 and now 0.55 give calls
            // for 0.3, 0.4 and 0.5.
            t->due += t->rate;
            t->order = m_next_order++;
        } else {
            // Marked before the call, so this entry no longer counts as pending while the
            // operation runs.
            t->cancelled = true;
        }
        // The call may add timers and so move the table: nothing of t is used after it.
        op->call(*target, OpArg{});
    }
    std::erase_if(m_timers, [](const Timer& t) { return t.cancelled || !t.target; });
}

}  // namespace engine
