/*
 * Describes Probe to the type system, so scene files can set its fields by name and operations can
 * be called by name, and defines its timed sequence, which logs each stage to calls around its
 * waits.
 */
#include "probe.h"

namespace convoy_test {

void Probe::reflect(engine::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label);
    t.field("count", &Probe::count);
    t.field("speed", &Probe::speed);
    t.field("fill", &Probe::fill);
    t.field("codes", &Probe::codes);
    t.field("target", &Probe::target);
    t.field("partner", &Probe::partner);
    // Listed so that a scene file naming it gets a read-only error.
    t.read_only("secret", &Probe::m_secret);
    t.op("Tick", &Probe::Tick);
    t.op("Code", &Probe::Code);
    t.op("Say", &Probe::Say);
    t.op("Sequence", &Probe::Sequence);
}

engine::Routine Probe::Sequence() {
    calls.push_back("begin");
    co_await engine::wait_seconds(1.0);
    calls.push_back("after 1 s");
    co_await engine::next_frame();
    calls.push_back("next frame");
}

}  // namespace convoy_test
