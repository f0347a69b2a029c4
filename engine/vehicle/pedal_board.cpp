#include "engine/vehicle/pedal_board.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

PedalBoard* PedalBoard::of(const World& world) { return world.system<PedalBoard>(); }

void PedalBoard::join(PedalInput& pedal) {
    if (std::find(m_live.begin(), m_live.end(), &pedal) == m_live.end()) m_live.push_back(&pedal);
}

void PedalBoard::leave(PedalInput& pedal) { std::erase(m_live, &pedal); }

PedalBoard::Totals PedalBoard::totals() const {
    Totals totals{};
    for (const PedalInput* p : m_live) {
        const int k = static_cast<int>(p->pedal);
        if (k < 0 || k >= kPedalKinds) continue;
        totals[static_cast<std::size_t>(k)] = std::max(totals[static_cast<std::size_t>(k)], p->input());
    }
    return totals;
}

// A pedal always leaves on its way out; this keeps the board sound should a destroy skip that.
void PedalBoard::component_destroyed(World& /*world*/, Component& component) {
    if (auto* pedal = dynamic_cast<PedalInput*>(&component)) leave(*pedal);
}

}  // namespace engine
