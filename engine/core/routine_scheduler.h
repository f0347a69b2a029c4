// RoutineScheduler: owns the started timed sequences and resumes each when its wait is over.
// A sequence belongs to an object (and the component that started it) and ends with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // The clock the waits read; the World sets it at the start of each frame.
    void set_clock(std::uint64_t frame, double game_time) {
        m_frame = frame;
        m_time = game_time;
    }
    std::uint64_t frame() const { return m_frame; }
    double time() const { return m_time; }

    // Runs the routine to its first wait; keeps it if it has not finished.
    void start(Component& owner, Routine routine);
    // Resumes every routine whose wait is over, in the order they were started.
    void run_due();
    void stop_owned_by(const Component& owner);
    void stop_owned_by(const GameObject& object);
    void clear();
    std::size_t count() const;

private:
    struct Entry {
        Routine::Handle root;
        std::unique_ptr<RoutineState> state;
        Ref<Component> component;
        const GameObject* object = nullptr;
        std::weak_ptr<const void> object_alive;
        bool finished = false;
        bool stop_requested = false;
    };

    bool due(const RoutineState& s) const;
    void finish(Entry& e);
    void resume(std::size_t index);
    void compact();

    std::vector<Entry> m_entries;
    std::uint64_t m_frame = 0;
    double m_time = 0;
    int m_running = 0;
    std::vector<const RoutineState*> m_resuming;  // routines on the call stack now
};

}  // namespace engine
