// Ad_Manager: the promotion buttons, one operation per promoted game (21 of the maker's other
// games and this game's own page). Each opens that game's store link through the link policy;
// the links are settings of the game (assets/prefabs/promotions.json). Nothing is logged or kept.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ads/promoted_game.h"

class Ad_Manager : public engine::Component {
    CONVOY_COMPONENT(Ad_Manager)

public:
    std::vector<PromotedGame> games;

    // The operations' names, in the order of the buttons.
    static const std::vector<std::string>& operations();
    // Opens the link set for that operation; false when none is set or the link is refused.
    bool promote(const std::string& operation);

private:
    template <std::size_t N>
    void open_game() {
        promote(operations()[N]);
    }
    template <std::size_t... N>
    static void reflect_operations(engine::TypeBuilder<Ad_Manager>& t, std::index_sequence<N...>);
};
