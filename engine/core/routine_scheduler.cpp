#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Game time is summed in doubles; a due time within this tolerance counts as reached.
constexpr double kTimeTolerance = 1e-9;

RoutineState& state_of(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }

}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineState& s = state_of(h);
    s.wait = RoutineState::Wait::Seconds;
    s.wait_frame = s.scheduler->frame();
    s.resume_time = s.scheduler->time() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineState& s = state_of(h);
    s.wait = RoutineState::Wait::Frame;
    s.wait_frame = s.scheduler->frame();
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return;
    Entry e;
    e.root = routine.release();
    e.state = std::make_unique<RoutineState>();
    e.state->scheduler = this;
    e.state->current = e.root;
    e.root.promise().state = e.state.get();
    e.component = &owner;
    e.object = &owner.game_object();
    e.object_alive = owner.game_object().anchor();
    m_entries.push_back(std::move(e));
    // Resume through the index: the first step may start further routines and grow the list.
    ++m_running;
    resume(m_entries.size() - 1);
    --m_running;
    if (m_running == 0) compact();
}

bool RoutineScheduler::due(const RoutineState& s) const {
    if (s.wait_frame >= m_frame) return false;  // never resume in the frame the wait began
    if (s.wait == RoutineState::Wait::Seconds) return m_time + kTimeTolerance >= s.resume_time;
    return true;
}

void RoutineScheduler::run_due() {
    ++m_running;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].finished) continue;
        if (m_entries[i].object_alive.expired() || !m_entries[i].component) {
            finish(m_entries[i]);
            continue;
        }
        if (due(*m_entries[i].state)) resume(i);
    }
    --m_running;
    if (m_running == 0) compact();
}

void RoutineScheduler::stop_owned_by(const Component& owner) {
    for (Entry& e : m_entries) {
        if (!e.finished && e.component.get() == &owner) finish(e);
    }
    if (m_running == 0) compact();
}

void RoutineScheduler::stop_owned_by(const GameObject& object) {
    for (Entry& e : m_entries) {
        if (!e.finished && e.object == &object) finish(e);
    }
    if (m_running == 0) compact();
}

void RoutineScheduler::clear() {
    for (Entry& e : m_entries) finish(e);
    m_entries.clear();
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.finished; }));
}

void RoutineScheduler::resume(std::size_t index) {
    m_resuming.push_back(m_entries[index].state.get());
    m_entries[index].state->current.resume();
    m_resuming.pop_back();
    // The entry may have moved while it ran (it started others), so look it up again.
    Entry& e = m_entries[index];
    if (e.stop_requested || e.root.done()) {
        e.stop_requested = false;
        finish(e);
    }
}

void RoutineScheduler::finish(Entry& e) {
    if (e.finished) return;
    if (std::find(m_resuming.begin(), m_resuming.end(), e.state.get()) != m_resuming.end()) {
        // A routine stopping itself: its frame is still running, so end it once it suspends.
        e.stop_requested = true;
        return;
    }
    e.finished = true;
    // Destroying the root frame destroys any awaited child routine it holds.
    if (e.root) e.root.destroy();
    e.root = {};
}

void RoutineScheduler::compact() {
    std::erase_if(m_entries, [](const Entry& e) { return e.finished; });
}

}  // namespace engine
