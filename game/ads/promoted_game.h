// PromotedGame: one game the promotion buttons advertise: the operation that opens it and its
// store link, a setting of the game.
#pragma once

#include <string>

#include "engine/core/field_types.h"

struct PromotedGame {
    static constexpr const char* type_name = "PromotedGame";
    std::string operation;
    std::string link;

    static void reflect(engine::StructBuilder<PromotedGame>& b) {
        b.field("operation", &PromotedGame::operation);
        b.field("link", &PromotedGame::link);
    }
};
