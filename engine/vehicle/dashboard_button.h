// DashboardButton: the behaviour of one on-screen dashboard button (engine start, driver aids,
// lights, gear), placed beside the object's Button whose onClick calls OnClicked or ChangeGear.
// It acts on every vehicle whose canControl is on. The game extends it: a subclass registers
// with t.base<engine::DashboardButton>() to keep these fields and operations, overrides
// engine_start_pressed() or ChangeGear(), and calls the protected helpers for the default parts
// (a subclass that overrides on_enable calls DashboardButton::on_enable to keep gearDirection).
// Leans on engine/core reflection, engine/ui (Image, Text) and VehicleController.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"

namespace engine {

class VehicleController;

enum class DashboardButtonType { Start, ABS, ESP, TCS, Headlights, LeftIndicator, RightIndicator, Gear };

class DashboardButton : public Component {
    CONVOY_COMPONENT(DashboardButton)

public:
    // Tints of the button's Image for a function that is on or off.
    static constexpr Color kOnColor{0.55, 1, 0.55, 1};
    static constexpr Color kOffColor = Color::white();

    DashboardButtonType buttonType = DashboardButtonType::Start;
    // Gear button: 1, the next press selects reverse; 0, the next press selects first gear.
    int gearDirection = 1;

    // What a tap does, by buttonType.
    void OnClicked();
    // Default: reverse when gearDirection is 1 (then 0), else first gear (then 1).
    virtual void ChangeGear();
    // Default: toggle_engines() then refresh_look().
    virtual void engine_start_pressed();

    void on_enable() override;
    void start() override;

protected:
    // KillOrStartEngine on every vehicle whose canControl is on.
    void toggle_engines();
    // Semi-automatic gear on and GearShiftTo(gear) on every vehicle whose canControl is on.
    void shift_controlled_vehicles(int gear);
    // The Image tint shows whether this button's function is on; a gear button's Text (on it or
    // below it) shows D or R.
    void refresh_look();
    std::vector<VehicleController*> controlled_vehicles() const;

private:
    void toggle_feature();
    bool function_on() const;
};

}  // namespace engine

CONVOY_ENUM(engine::DashboardButtonType, "Start", "ABS", "ESP", "TCS", "Headlights", "LeftIndicator",
            "RightIndicator", "Gear");
