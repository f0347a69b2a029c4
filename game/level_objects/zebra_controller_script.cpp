/*
 * Runs one animal as a small state machine. On arrival update picks a new target and counts it in
 * pos; on some counts it also sets istrue, which shuts update out, and starts a routine. NextPos
 * and Rearing restore the walking speed and clear istrue as they end, so walking resumes. A fatal
 * collision stops the level, starts the delayed failure and disables the component.
 */
#include "game/level_objects/zebra_controller_script.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/level_link/level_link.h"

void ZebraControllerScript::reflect(engine::TypeBuilder<ZebraControllerScript>& t) {
    t.field("path", &ZebraControllerScript::path);
    t.field("animator", &ZebraControllerScript::animator);
    t.field("agent", &ZebraControllerScript::agent);
    t.field("nextPosIndex", &ZebraControllerScript::nextPosIndex);
    t.field("pos", &ZebraControllerScript::pos);
    t.field("istrue", &ZebraControllerScript::istrue);
    t.field("audios", &ZebraControllerScript::audios);
    t.field("audioSource", &ZebraControllerScript::audioSource);
    t.field("deathSound", &ZebraControllerScript::deathSound);
    t.field("isdied", &ZebraControllerScript::isdied);
}

void ZebraControllerScript::start() {
    animator = game_object().get_component<engine::Animator>();
    agent = game_object().get_component<engine::NavMeshAgent>();
    audioSource = game_object().get_component<engine::AudioSource>();
    gm = LevelLink::find(world());
}

int ZebraControllerScript::draw_below_last(std::size_t count) const {
    return world().random().range(0, static_cast<int>(count) - 1);
}

// A missing animator or clip gives 0, so the routines add no clip time but still reach the lines
// that clear istrue.
double ZebraControllerScript::clip_length(std::size_t index) const {
    if (!animator) return 0;
    const auto clips = animator->clips();
    return index < clips.size() ? clips[index].length : 0;
}

// Uses agent unchecked: its caller, update, has already returned if there is none. The destination
// is set beforehand, so the animal heads for it once its speed is restored.
void ZebraControllerScript::hold_still() {
    istrue = true;
    agent->speed = 0;
}

// An animal with no route stands where it was placed.
void ZebraControllerScript::update() {
    // The istrue test keeps pos from advancing during a pause, which could otherwise start further
    // routines.
    if (isdied || !agent || !agent->is_active_and_enabled() || istrue) return;
    if (agent->remaining_distance() >= kArrived || path.empty()) return;
    nextPosIndex = draw_below_last(path.size());
    if (const auto& point = path[static_cast<std::size_t>(nextPosIndex)]) {
        agent->set_destination(point->transform().position());
    }
    ++pos;
    if (pos % 4 == 0) {
        hold_still();
        start_routine(Rearing());
    }
    if (pos % 2 == 0) {
        hold_still();
        if (animator) animator->set_bool(kEating, true);
        start_routine(NextPos());
    }
}

// Holds the animal for the grazing time, a frame and the end clip: with a 2 second end clip, a
// little over 5 seconds.
engine::Routine ZebraControllerScript::NextPos() {
    co_await engine::wait_seconds(kGrazeTime);
    if (animator) animator->set_bool(kEating, false);
    co_await engine::next_frame();
    if (animator) animator->set_bool(kEatingEnd, true);
    co_await engine::wait_seconds(clip_length(kGrazeEndClip));
    if (animator) {
        animator->set_bool(kEatingEnd, false);
        animator->set_bool(kWalk, true);
    }
    if (agent) agent->speed = kWalkSpeed;
    istrue = false;
    co_await engine::next_frame();
}

engine::Routine ZebraControllerScript::Rearing() {
    if (animator) {
        animator->set_bool(kRearing, true);
        animator->set_bool(kWalk, false);
    }
    // Drawn once and used for both halves of the rearing, so the same call sounds twice. With no
    // clips listed the animal rears silently.
    const engine::AudioClip* call = audios.empty() ? nullptr : audios[static_cast<std::size_t>(draw_below_last(audios.size()))].get();
    if (audioSource && call) {
        audioSource->set_clip(call);
        audioSource->play();
    }
    co_await engine::wait_seconds(clip_length(kRearClip));
    if (audioSource && call) audioSource->play();
    co_await engine::wait_seconds(clip_length(kRearClip));
    if (animator) {
        animator->set_bool(kWalk, true);
        animator->set_bool(kRearing, false);
    }
    istrue = false;
    if (agent) agent->speed = kWalkSpeed;
}

void ZebraControllerScript::on_collision_enter(const engine::Collision& collision) {
    // A hit while the level is not live changes nothing, so the animal cannot fail a level that
    // has already ended.
    if (!gm || !gm->level_live() || !collision.other) return;
    if (collision.other->compare_tag(kGroundTag) || collision.other->compare_tag(kAnimalTag)) return;
    if (animator) animator->set_bool(kDeath, true);
    if (agent) agent->speed = 0;
    istrue = true;
    if (audioSource) {
        audioSource->set_clip(deathSound.get());
        audioSource->play();
    }
    gm->stop_level();
    // This routine has to go on running after the component is disabled below, since it is what
    // reports the failure.
    start_routine(showlevelFailed());
    isdied = true;
    set_enabled(false);
}

engine::Routine ZebraControllerScript::showlevelFailed() {
    co_await engine::wait_seconds(kFailDelay);
    if (gm) gm->fail_level(FailureReason::AnimalKilled);
}
