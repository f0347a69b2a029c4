// PhysicsStepIO: what crosses into the backend right before a step and back out right after it.
// Before: scripts' moves and teleports, velocities, sleep requests, forces and torques, and the
// wheels' motor, brake and steer. After: dynamic bodies' poses and velocities written back to
// their objects (keeping the pose before, for drawing between steps) and the wheels' contact.
// Bodies go in scene order, so the same inputs give the same run. Leans on PhysicsRecords.
#pragma once

namespace engine {

class PhysicsBackend;
struct BodyRecord;
struct PhysicsRecords;

class PhysicsStepIO {
public:
    PhysicsStepIO(PhysicsBackend& backend, PhysicsRecords& records) : m_backend(backend), m_records(records) {}

    void apply_inputs();
    void read_results();

private:
    void apply_moves(BodyRecord& record);
    void apply_pushes(BodyRecord& record);
    void apply_wheel_inputs(const BodyRecord& record);
    void write_back();
    void read_wheels();

    PhysicsBackend& m_backend;
    PhysicsRecords& m_records;
};

}  // namespace engine
