/*
 * Turns a tap on a dashboard button into a change on every vehicle with canControl on, then
 * redraws the button to match. OnClicked picks the action from buttonType, and the helpers collect
 * the vehicles and apply the action to each. refresh_look then asks function_on for the state,
 * which is read back from a vehicle rather than stored in the button. Only the gear button relies
 * on state of its own, gearDirection, which decides what its next press does.
 */
#include "engine/vehicle/dashboard_button.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"

namespace engine {
namespace {

// Pressing the side that is on turns it off, and pressing the other side switches straight over:
// Left pressed while Right is on gives Left, and pressed again gives Off.
VehicleIndicator toggled(VehicleIndicator current, VehicleIndicator side) {
    return current == side ? VehicleIndicator::Off : side;
}

}  // namespace

void DashboardButton::reflect(TypeBuilder<DashboardButton>& t) {
    t.field("buttonType", &DashboardButton::buttonType);
    t.field("gearDirection", &DashboardButton::gearDirection);
    t.op("OnClicked", &DashboardButton::OnClicked);
    t.op("ChangeGear", &DashboardButton::ChangeGear);
}

// Enabling replaces any value set through the reflected field, so the first gear press afterwards
// selects reverse.
void DashboardButton::on_enable() { gearDirection = 1; }

void DashboardButton::start() { refresh_look(); }

void DashboardButton::OnClicked() {
    switch (buttonType) {
        // Start and Gear return without a refresh here because their virtual handlers do it; an
        // override has to call refresh_look itself.
        case DashboardButtonType::Start:
            engine_start_pressed();
            return;
        case DashboardButtonType::Gear:
            ChangeGear();
            return;
        default:
            toggle_feature();
            refresh_look();
            return;
    }
}

void DashboardButton::ChangeGear() {
    if (gearDirection == 1) {
        shift_controlled_vehicles(-1);
        // Set before refresh_look runs, because the look falls back on gearDirection when no
        // vehicle is controlled.
        gearDirection = 0;
    } else {
        shift_controlled_vehicles(0);
        gearDirection = 1;
    }
    refresh_look();
}

void DashboardButton::engine_start_pressed() {
    toggle_engines();
    refresh_look();
}

// Gathered afresh on each call, so a change of canControl counts from the next press.
std::vector<VehicleController*> DashboardButton::controlled_vehicles() const {
    std::vector<VehicleController*> out;
    for (VehicleController* v : VehicleController::all(world())) {
        if (v->canControl) out.push_back(v);
    }
    return out;
}

void DashboardButton::toggle_engines() {
    for (VehicleController* v : controlled_vehicles()) v->KillOrStartEngine();
}

void DashboardButton::shift_controlled_vehicles(int gear) {
    for (VehicleController* v : controlled_vehicles()) {
        v->semiAutomaticGear = true;
        v->GearShiftTo(gear);
    }
}

void DashboardButton::toggle_feature() {
    for (VehicleController* v : controlled_vehicles()) {
        switch (buttonType) {
            case DashboardButtonType::ABS: v->absOn = !v->absOn; break;
            case DashboardButtonType::ESP: v->espOn = !v->espOn; break;
            case DashboardButtonType::TCS: v->tcsOn = !v->tcsOn; break;
            case DashboardButtonType::Headlights: v->headlightsOn = !v->headlightsOn; break;
            case DashboardButtonType::LeftIndicator: v->indicator = toggled(v->indicator, VehicleIndicator::Left); break;
            case DashboardButtonType::RightIndicator: v->indicator = toggled(v->indicator, VehicleIndicator::Right); break;
            default: break;
        }
    }
}

// Read from the first controlled vehicle: the buttons act on all of them alike.
bool DashboardButton::function_on() const {
    const std::vector<VehicleController*> vehicles = controlled_vehicles();
    // Also keeps front() below valid. With no vehicle, a gear button shows its own last choice: 0
    // means reverse was picked, so it reads R, while other buttons look off.
    if (vehicles.empty()) return buttonType == DashboardButtonType::Gear && gearDirection == 0;
    const VehicleController& v = *vehicles.front();
    switch (buttonType) {
        case DashboardButtonType::Start: return v.engine_running();
        case DashboardButtonType::ABS: return v.absOn;
        case DashboardButtonType::ESP: return v.espOn;
        case DashboardButtonType::TCS: return v.tcsOn;
        case DashboardButtonType::Headlights: return v.headlightsOn;
        case DashboardButtonType::LeftIndicator: return v.indicator == VehicleIndicator::Left;
        case DashboardButtonType::RightIndicator: return v.indicator == VehicleIndicator::Right;
        case DashboardButtonType::Gear: return v.gear() < 0;
    }
    return false;
}

void DashboardButton::refresh_look() {
    const bool on = function_on();
    if (buttonType == DashboardButtonType::Gear) {
        if (Text* label = game_object().get_component_in_children<Text>()) label->text = on ? "R" : "D";
        return;
    }
    if (Image* image = game_object().get_component<Image>()) image->color = on ? kOnColor : kOffColor;
}

}  // namespace engine
