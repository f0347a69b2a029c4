// Game time, repeating timers and timed sequences under time scales and frame rates.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "probe.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::World;

// Frames of 1/fps unscaled seconds until `game_seconds` of game time have passed.
void run_game_time(World& w, double fps, double game_seconds) {
    // The scale is read once, so it must be set before the call and stay put during it, and it
    // must not be zero because it divides. One second at 144 fps and scale 0.5 takes 288 frames.
    const double scale = w.time().time_scale();
    // Rounds to whole frames, so the time played can differ from the time asked for by up to half
    // a frame: 0.99 s at 60 fps and scale 0.5 is 118.8, played as 119 frames.
    const long frames = std::lround(game_seconds * fps / scale);
    for (long i = 0; i < frames; ++i) w.frame(1.0 / fps);
}

struct RateCase {
    // Frames per unscaled second; the scale below turns each frame into scale / fps seconds of
    // game time.
    double fps;
    double scale;
};

class RepeatingTimer : public testing::TestWithParam<RateCase> {};

TEST_P(RepeatingTimer, FiresOncePerSecondOfGameTime) {
    World w;
    w.time().set_time_scale(GetParam().scale);
    auto* p = w.create_object("Clock").add_component<Probe>();
    ASSERT_TRUE(p->invoke_repeating("Tick", 1.0, 1.0));
    // The 240th tick falls due right at the end of the run, so rounding error summed over as many
    // as 69120 frames must not push it past the last one.
    run_game_time(w, GetParam().fps, 240);
    EXPECT_EQ(p->ticks, 240);
    EXPECT_NEAR(w.time().time(), 240, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(FrameRatesAndScales, RepeatingTimer,
                         testing::Values(RateCase{30, 1}, RateCase{60, 1}, RateCase{144, 1}, RateCase{30, 0.5},
                                         RateCase{60, 0.5}, RateCase{144, 0.5}));

TEST(Timers, AtTheSlowestPauseScaleNothingFiresInAHundredSeconds) {
    World w;
    w.time().set_time_scale(0.0001);
    auto* p = w.create_object("Clock").add_component<Probe>();
    p->invoke_repeating("Tick", 1.0, 1.0);
    // 6000 frames are 100 unscaled seconds, which at this scale make 0.01 s of game time, far
    // short of the first tick at 1 s.
    for (int i = 0; i < 6000; ++i) w.frame(1.0 / 60);
    EXPECT_EQ(p->ticks, 0);
    EXPECT_NEAR(w.time().time(), 0.01, 1e-9);
}

TEST(Timers, KeepTheirPromiseWhileDisabledOrHiddenAndEndWithTheObject) {
    World w;
    GameObject& o = w.create_object("Clock");
    auto* p = o.add_component<Probe>();
    p->invoke_repeating("Tick", 0.5, 0.5);
    p->set_enabled(false);
    run_game_time(w, 60, 1.0);
    o.set_active(false);
    run_game_time(w, 60, 1.0);
    // Ticks at 0.5 and 1.0 s come while only the component is disabled, those at 1.5 and 2.0 s
    // while the object is inactive too.
    EXPECT_EQ(p->ticks, 4);
    w.destroy(o);
    // The timer count is read only after a further frame has followed the destroy.
    w.frame(1.0 / 60);
    EXPECT_EQ(w.timers().count(), 0u);
}

TEST(Timers, OnceAfterADelayAndCancel) {
    World w;
    auto* p = w.create_object("Clock").add_component<Probe>();
    p->invoke("Tick", 0.5);
    // Shares its name with the single call above, so one cancel by name has to cover it. Left
    // running, it would tick at 2, 3 and 4 s, within the second run.
    p->invoke_repeating("Tick", 2.0, 1.0);
    EXPECT_TRUE(p->is_invoking("Tick"));
    run_game_time(w, 60, 1.0);
    EXPECT_EQ(p->ticks, 1);
    p->cancel_invoke("Tick");
    EXPECT_FALSE(p->is_invoking("Tick"));
    run_game_time(w, 60, 3.0);
    EXPECT_EQ(p->ticks, 1);
}

TEST(Timers, AnUnknownOrArgumentTakingOperationIsRefusedAndLogged) {
    World w;
    auto* p = w.create_object("Clock").add_component<Probe>();
    EXPECT_FALSE(p->invoke("Nope", 1));
    EXPECT_FALSE(p->invoke("Code", 1));  // needs an int
    EXPECT_TRUE(w.log().contains("has no operation \"Nope\""));
}

TEST(Time, FixedStepsFollowGameTimeAndAreCappedPerFrame) {
    World w;
    auto* p = w.create_object("Body").add_component<Probe>();
    run_game_time(w, 60, 1.0);
    // 50 steps in one second of game time means a fixed step of 0.02 s.
    EXPECT_EQ(p->steps, 50);
    w.time().set_time_scale(0.5);
    run_game_time(w, 144, 1.0);
    EXPECT_EQ(p->steps, 100);
    // A stall of 10 s plays as one capped frame, not as 500 steps.
    const int before = p->steps;
    // Back at full scale, so the 10 s frame would be 10 s of game time if it were not capped.
    w.time().set_time_scale(1);
    w.frame(10.0);
    EXPECT_LE(p->steps - before, engine::Time::kMaxStepsPerFrame);
    // A raised cap plays long frames whole, but no frame beyond a second: a cap of 1e9 s once
    // asked for more steps than an int holds.
    for (const double cap : {0.5, 1e9}) {
        SCOPED_TRACE(cap);
        w.time().set_max_frame(cap);
        const int at = p->steps;
        w.frame(cap);
        EXPECT_EQ(w.time().unscaled_delta_time(), std::min(cap, engine::Time::kLongestFrame));
        // Rounded because the quotient of two doubles may land just beside the whole number; the
        // 0.5 s frame gives 25 steps.
        EXPECT_EQ(p->steps - at, static_cast<int>(std::lround(w.time().unscaled_delta_time() / engine::Time::kFixedStep)));
    }
}

TEST(Routines, WaitOnGameTimeAndResumeInTheNextFrame) {
    World w;
    auto* p = w.create_object("Seq").add_component<Probe>();
    w.frame(1.0 / 60);
    w.time().set_time_scale(0.5);
    p->start_routine(p->Sequence());
    // The routine runs up to its first wait inside start_routine, before any further frame.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"begin"}));
    run_game_time(w, 60, 0.99);
    EXPECT_EQ(p->calls.size(), 1u);
    // 1.2 frames round to one, which completes 120 frames of 1/120 s game time: exactly the
    // awaited second.
    run_game_time(w, 60, 0.01);
    EXPECT_EQ(p->calls.back(), "after 1 s");
    w.frame(1.0 / 60);
    EXPECT_EQ(p->calls.back(), "next frame");
    EXPECT_EQ(w.routines().count(), 0u);
}

// A sequence that waits a frame and counts, forever.
class Counter : public engine::Component {
    CONVOY_COMPONENT(Counter)

public:
    int frames = 0;
    // Frame numbers in order of arrival; inner and outer add 1000, 2000 or 3000 to mark which
    // point was reached.
    std::vector<std::uint64_t> seen;
    engine::Routine count_frames() {
        // Never finishes by itself, so only the end of its object can remove it from the world's
        // routines.
        for (;;) {
            seen.push_back(world().frame_count());
            ++frames;
            co_await engine::next_frame();
        }
    }
    engine::Routine inner() {
        seen.push_back(1000 + world().frame_count());
        co_await engine::wait_seconds(0.1);
        seen.push_back(2000 + world().frame_count());
    }
    engine::Routine outer() {
        co_await inner();
        seen.push_back(3000 + world().frame_count());
    }
};

// Registers no operations, so the tests pass this component's routines to start_routine directly
// instead of calling them by name.
void Counter::reflect(engine::TypeBuilder<Counter>&) {}

TEST(Routines, NextFrameNeverResumesInTheSameFrame) {
    World w;
    auto* c = w.create_object("C").add_component<Counter>();
    w.frame(1.0 / 60);
    c->start_routine(c->count_frames());  // between frames 1 and 2
    w.frame(1.0 / 60);
    w.frame(1.0 / 60);
    // The 1 is recorded by start_routine itself, while the count still stands at frame 1; each
    // later frame resumes the loop once.
    EXPECT_EQ(c->seen, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(Routines, SurviveADisabledComponentAndAHiddenObjectButEndWithTheObject) {
    World w;
    GameObject& o = w.create_object("C");
    auto* c = o.add_component<Counter>();
    c->start_routine(c->count_frames());
    c->set_enabled(false);
    o.set_active(false);
    for (int i = 0; i < 5; ++i) w.frame(1.0 / 60);
    // One count at the start and one for each of the five frames.
    EXPECT_EQ(c->frames, 6);
    w.destroy(o);
    w.frame(1.0 / 60);
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST(Routines, AwaitingAnotherRoutineRunsItInsideTheSequence) {
    World w;
    auto* c = w.create_object("C").add_component<Counter>();
    w.frame(1.0 / 60);  // frame 1
    c->start_routine(c->outer());
    for (int i = 0; i < 7; ++i) w.frame(1.0 / 60);  // frames 2..8: 0.1 s passes during frame 7
    // The wait of 0.1 s is six frames, 2 to 7. Outer goes on in the same frame in which inner
    // ends, hence 2007 and 3007, and frame 8 adds nothing.
    EXPECT_EQ(c->seen, (std::vector<std::uint64_t>{1001, 2007, 3007}));
}

TEST(Routines, AnOperationReturningASequenceStartsIt) {
    World w;
    auto* p = w.create_object("Seq").add_component<Probe>();
    const engine::Operation* op = p->type_info().operation("Sequence");
    ASSERT_NE(op, nullptr);
    // The returned routine is not handed to start_routine here; the call alone must start it, and
    // it stays counted while it waits.
    op->call(*p, {});
    EXPECT_EQ(p->calls, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(w.routines().count(), 1u);
}

}  // namespace
}  // namespace convoy_test
