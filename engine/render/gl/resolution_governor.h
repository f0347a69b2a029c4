// ResolutionGovernor: the 3D view's internal resolution, as a share of the window's, chosen from
// the measured length of whole frames. Full resolution while frames keep to the 60 Hz budget;
// when most frames of a short spell miss it, it drops straight to the step its timings say fits
// (fragment work goes with the pixel count, so with the square of the share), never below the
// floor. It climbs back when the frames leave room for the next step, or, where they cannot tell
// (a synchronised swap holds every frame to the budget), tries the next step after a calm spell
// and waits twice as long after each try that fails. No clock of its own: the caller times frames.
#pragma once

#include <array>
#include <vector>

namespace engine {

class ResolutionGovernor {
public:
    static constexpr double kBudget = 1.0 / 60;
    // The shares it uses; the last is the floor.
    static constexpr std::array<double, 5> kSteps = {1.0, 0.85, 0.72, 0.6, 0.5};

    // A whole frame took seconds; the share for the frames to come.
    double frame(double seconds);
    double scale() const { return kSteps[m_step]; }

private:
    void decide();
    void step_to(int step);

    std::vector<double> m_spell;
    int m_step = 0;
    int m_calm_spells = 0;
    int m_patience = kFirstPatience;
    int m_spells_since_climb = -1;  // -1: not on trial after a climb
    static constexpr int kFirstPatience = 20;
};

}  // namespace engine
