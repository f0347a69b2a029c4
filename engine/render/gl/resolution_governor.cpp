#include "engine/render/gl/resolution_governor.h"

#include <algorithm>

namespace engine {
namespace {

// Frames in a spell: short, so a slow start at full resolution costs a handful of frames.
constexpr std::size_t kSpellFrames = 6;
// A frame this much over the budget missed it (a capped or synchronised frame lands a little over).
constexpr double kMiss = 1.1 * ResolutionGovernor::kBudget;
// Longer frames are a scene switch or a stall, not the renderer's pace: not counted.
constexpr double kStall = 0.25;
// A climb on the frames' own word needs this much room under the budget.
constexpr double kRoom = 0.8 * ResolutionGovernor::kBudget;
constexpr int kLongestPatience = 320;
// Spells after a climb during which a drop counts as the try failing.
constexpr int kTrialSpells = 4;

double squared(double x) { return x * x; }

}  // namespace

double ResolutionGovernor::frame(double seconds) {
    if (seconds <= 0 || seconds > kStall) return scale();
    m_spell.push_back(seconds);
    if (m_spell.size() >= kSpellFrames) {
        decide();
        m_spell.clear();
    }
    return scale();
}

void ResolutionGovernor::decide() {
    std::sort(m_spell.begin(), m_spell.end());
    const double median = m_spell[m_spell.size() / 2];
    const double slowest = m_spell.back();
    const int last = static_cast<int>(kSteps.size()) - 1;
    if (m_spells_since_climb >= 0 && ++m_spells_since_climb > kTrialSpells) m_spells_since_climb = -1;
    if (median > kMiss) {
        m_calm_spells = 0;
        if (m_spells_since_climb >= 0) m_patience = std::min(2 * m_patience, kLongestPatience);
        m_spells_since_climb = -1;
        // The largest share whose predicted frame fits, at least one step down.
        int step = std::min(m_step + 1, last);
        while (step < last && median * squared(kSteps[step] / scale()) > kBudget) ++step;
        step_to(step);
        return;
    }
    if (m_step == 0 || slowest > kMiss) {
        m_calm_spells = 0;
        return;
    }
    ++m_calm_spells;
    const bool room = slowest * squared(kSteps[m_step - 1] / scale()) < kRoom;
    if (!room && m_calm_spells < m_patience) return;
    step_to(m_step - 1);
    m_spells_since_climb = 0;
}

void ResolutionGovernor::step_to(int step) {
    m_step = step;
    m_calm_spells = 0;
}

}  // namespace engine
