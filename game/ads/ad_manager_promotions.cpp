/*
 * Gives each promoted game an operation of its own without arguments and, when one runs, opens the
 * link stored for it in games. Which name an operation stands for is fixed at compile time by its
 * index in operations(), while the link is searched for by name on each call, so the order of
 * games is free.
 */
#include "game/ads/ad_manager_promotions.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {
// Must equal the number of names in operations(): a smaller value leaves the last names
// unregistered, a larger one indexes past the end of the list.
constexpr std::size_t kGames = 22;
}

const std::vector<std::string>& Ad_Manager::operations() {
    static const std::vector<std::string> names = {
        "ConvoyTrucks",      "OffroadConvoy",  "Airlift",        "ArmyCargoTrain", "TankTransporter", "DesertSupply",
        "MountainHaul",      "HelicopterRescue", "NavyShipTransport", "MissileLauncherTruck", "ArmyBusDriver",
        "PoliceConvoy",      "FireTruckRescue", "OilTankerTruck", "SnowPlowDriver", "AmbulanceRescue",
        "BorderPatrol",      "JeepDriving",    "CargoPlanePilot", "ParkingSchool", "TowTruckDriver", "ExcavatorSimulator"};
    return names;
}

// The fold registers one instantiation per index: N = 0 ties "ConvoyTrucks" to open_game<0>, which
// later looks up the same entry. Inserting a name therefore moves both sides together.
template <std::size_t... N>
void Ad_Manager::reflect_operations(engine::TypeBuilder<Ad_Manager>& t, std::index_sequence<N...>) {
    (t.op(operations()[N].c_str(), &Ad_Manager::open_game<N>), ...);
}

void Ad_Manager::reflect(engine::TypeBuilder<Ad_Manager>& t) {
    t.field("games", &Ad_Manager::games);
    reflect_operations(t, std::make_index_sequence<kGames>{});
}

// The first entry with a matching name decides: a duplicate further on is never tried, even if the
// link is refused.
bool Ad_Manager::promote(const std::string& operation) {
    for (const PromotedGame& g : games) {
        if (g.operation == operation) return world().open_link(g.link);
    }
    world().log().write("no promotion link set for " + operation);
    return false;
}
