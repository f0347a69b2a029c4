// levelslectionScript: the level selection's page strip. Each page has an animator whose states
// "1" to "4" say where it stands and whose triggers "click1" to "click6" slide it; the arrows fire
// the triggers that the pages' current states call for and lock both arrows for a second of game
// time. Every visit starts on page 0. Leans on engine/ui's Button and engine/anim's Animator.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class levelslectionScript : public engine::Component {
    CONVOY_COMPONENT(levelslectionScript)

public:
    std::vector<std::string> anims;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> previousBtn;
    std::vector<engine::Ref<engine::Animator>> levelBtns;
    int buttonCount = 0;

    // Set-up each time the panel is shown.
    void on_enable() override;

    void NextButton();
    void PreviousButtion();
    void NextBtnClick();
    void PreviousBtnClick();

    bool next_locked() const { return nextBtnClick; }
    bool previous_locked() const { return previousBtnClick; }

private:
    std::string stateinfo1;
    std::string click1;
    std::string click2;
    bool previousBtnClick = false;
    bool nextBtnClick = false;

    engine::Animator* page(int index) const;
    void fire(int index, const std::string& trigger);
    void reset(int index, const std::string& trigger);
    // The trigger a page's state calls for in this direction; the name unchanged for other states.
    void choose(int index, bool next, std::string& name);
};
