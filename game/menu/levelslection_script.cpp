/*
 * Pages through the level buttons by firing animator triggers on two neighbours, the page coming
 * in and the page going out. buttonCount is the page in front and moves before the triggers are
 * chosen, so going forward the outgoing page is buttonCount - 1, and going back it is buttonCount
 * + 1. click1 holds the incoming page's trigger and click2 the outgoing one's, picked from each
 * animator's current state. Each press also sets a lock, which the method invoked a second later
 * releases.
 */
#include "game/menu/levelslection_script.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/button.h"

namespace {

// The last index of a list of ten pages. NextButton sets the count to it on reaching the end, so
// levelBtns is taken to hold ten.
constexpr int kLastPage = 9;

}  // namespace

void levelslectionScript::reflect(engine::TypeBuilder<levelslectionScript>& t) {
    t.field("anims", &levelslectionScript::anims);
    t.field("nextBtn", &levelslectionScript::nextBtn);
    t.field("previousBtn", &levelslectionScript::previousBtn);
    t.field("levelBtns", &levelslectionScript::levelBtns);
    t.field("buttonCount", &levelslectionScript::buttonCount);
    t.read_only("stateinfo1", &levelslectionScript::stateinfo1);
    t.read_only("click1", &levelslectionScript::click1);
    t.read_only("click2", &levelslectionScript::click2);
    t.read_only("previousBtnClick", &levelslectionScript::previousBtnClick);
    t.read_only("nextBtnClick", &levelslectionScript::nextBtnClick);
    t.op("NextButton", &levelslectionScript::NextButton);
    t.op("PreviousButtion", &levelslectionScript::PreviousButtion);
    t.op("NextBtnClick", &levelslectionScript::NextBtnClick);
    t.op("PreviousBtnClick", &levelslectionScript::PreviousBtnClick);
}

engine::Animator* levelslectionScript::page(int index) const {
    // An index out of range gives null, which lets callers ask for the neighbour of an end page
    // without a test of their own.
    if (index < 0 || index >= static_cast<int>(levelBtns.size())) return nullptr;
    return levelBtns[static_cast<std::size_t>(index)].get();
}

void levelslectionScript::fire(int index, const std::string& trigger) {
    if (engine::Animator* a = page(index); a && !trigger.empty()) a->set_trigger(trigger);
}

void levelslectionScript::reset(int index, const std::string& trigger) {
    if (engine::Animator* a = page(index); a && !trigger.empty()) a->reset_trigger(trigger);
}

void levelslectionScript::choose(int index, bool next, std::string& name) {
    engine::Animator* a = page(index);
    if (!a) return;
    stateinfo1 = a->current_state_name();
    // A state with no match leaves name as it was. Going back from page 3 to page 2, for instance,
    // an outgoing page in state "4" gets "click4", while state "3" has no entry for that
    // direction.
    if (stateinfo1 == "1") name = next ? "click1" : "click6";
    else if (stateinfo1 == "2" && !next) name = "click2";
    else if (stateinfo1 == "3" && next) name = "click5";
    else if (stateinfo1 == "4") name = next ? "click3" : "click4";
}

void levelslectionScript::on_enable() {
    buttonCount = 0;
    if (engine::Animator* first = page(0)) first->game_object().set_active(true);
    if (previousBtn) previousBtn->interactable = false;
}

void levelslectionScript::NextButton() {
    // Either lock blocks both buttons, because a second press would move buttonCount before the
    // delayed reset has used it.
    if (nextBtnClick || previousBtnClick) return;
    nextBtnClick = true;
    if (previousBtn) previousBtn->interactable = true;
    ++buttonCount;
    engine::Animator* incoming = page(buttonCount);
    // Nothing in this class switches a page off again, so a page found active has a running
    // animator whose state can decide the trigger.
    if (incoming && incoming->game_object().active_self()) {
        choose(buttonCount, true, click1);
        choose(buttonCount - 1, true, click2);
    } else if (incoming) {
        // First visit: the page comes up and the one in front slides away.
        incoming->game_object().set_active(true);
        fire(buttonCount - 1, "click1");
    }
    fire(buttonCount, click1);
    fire(buttonCount - 1, click2);
    invoke("NextBtnClick", 1);
    if (buttonCount >= static_cast<int>(levelBtns.size()) - 1) {
        if (nextBtn) nextBtn->interactable = false;
        buttonCount = kLastPage;
    }
}

void levelslectionScript::NextBtnClick() {
    reset(buttonCount, click1);
    reset(buttonCount - 1, click2);
    nextBtnClick = false;
}

void levelslectionScript::PreviousButtion() {
    if (previousBtnClick || nextBtnClick) return;
    previousBtnClick = true;
    --buttonCount;
    if (nextBtn) nextBtn->interactable = true;
    choose(buttonCount, false, click1);
    choose(buttonCount + 1, false, click2);
    fire(buttonCount, click1);
    fire(buttonCount + 1, click2);
    invoke("PreviousBtnClick", 1);
    // NextButton chooses no names on a first visit but still fires both, so names left over from
    // going back must not reach it.
    click1.clear();
    click2.clear();
    if (buttonCount <= 0) {
        if (previousBtn) previousBtn->interactable = false;
        buttonCount = 0;
    }
}

void levelslectionScript::PreviousBtnClick() {
    reset(buttonCount, click1);
    reset(buttonCount + 1, click2);
    previousBtnClick = false;
}
