// TruckParking: the four hook-up markers at the trailer ("Cube11", "Cube2", "Cube3", "Cube4").
// Each notes whether the truck's base is inside it on the "Cube11" instance; while the base stays
// in "Cube11", that instance tells the level whether all four hold it (carAttached).
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

class LevelLink;

class TruckParking : public engine::Component {
    CONVOY_COMPONENT(TruckParking)

public:
    bool col1 = false;
    bool col2 = false;
    bool col3 = false;
    bool col4 = false;
    engine::Ref<TruckParking> Cube1;

    void start() override;
    void on_trigger_enter(engine::Component& other) override;
    void on_trigger_stay(engine::Component& other) override;
    void on_trigger_exit(engine::Component& other) override;

private:
    engine::Ref<LevelLink> m_level;

    void mark(const engine::Component& other, bool inside);
};
