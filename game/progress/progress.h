// Progress: the saved keys every game component shares (names, types, zero defaults) and the
// bookkeeping the game does on them: first-run settings, level completion, unlocking, purchases
// and the return to the garage. A thin layer over engine::Store; every read is the plain read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/store.h"

class Progress {
public:
    static constexpr std::string_view kLevelKey = "Level";
    static constexpr std::string_view kSelectedTruckKey = "currentSelectedCar";
    static constexpr std::string_view kUnlockedLevelsKey = "noOfunlocklevels";
    static constexpr std::string_view kCashKey = "Cash";
    static constexpr std::string_view kPanelKey = "Panel";
    static constexpr std::string_view kRateDoneKey = "RateDone";
    static constexpr std::string_view kShowRatePanelKey = "ShowRatePanel";
    static constexpr std::string_view kSoundKey = "Sound";
    static constexpr std::string_view kMusicKey = "Music";
    static constexpr std::string_view kSensitivityKey = "Sensitivity";
    static constexpr std::string_view kColorKey = "Color";
    // The "Panel" value that opens the next menu start on truck selection.
    static constexpr std::string_view kPanelTruckSelection = "carSelection";
    // Completion keys of levels 1 to 11 unlock the buttons of levels 2 to 12; level 12's is unread.
    static constexpr int kLastUnlockingCompletion = 10;

    explicit Progress(engine::Store& store) : m_store(store) {}

    // "level" + k, k = level number - 1: level0 is the first level's completion key.
    static std::string level_completion_key(int k);
    // A truck's ownership key is the name of its object in the garage list.
    static std::string truck_ownership_key(const std::string& truck_object_name);

    int level() const;
    int selected_truck() const;
    int cash() const;
    void set_level(int level);
    void set_selected_truck(int truck);
    bool is_level_completed(int k) const;
    bool owns_truck(const std::string& truck_key) const;

    // Menu start: the settings' first values, written only while "Sound" has never been saved.
    void seed_first_run();

    // The settings' sensitivity slider as a gain on wheel and tilt steering: 0.5 at the slider's
    // left end, 1 at its first-run middle, 1.5 at its right end; 1 when it was never set.
    double steering_gain() const;
    // The control method chosen in the settings: 1 tilt, 2 steering wheel, 3 buttons, 0 none.
    int control_method() const;

    // Level completion, split so the caller can show the chosen panel between the steps:
    // count the completion and say whether the rate-us panel replaces the level-complete panel,
    bool count_completion_for_rate_panel();
    // mark the level completed and pay its total score,
    void record_completion(int level, int total_score);
    // and, only if the rate-us panel came up, restart its count once it has been shown.
    void rate_panel_shown();
    // The rate-us panel's rate button: the panel never comes up again.
    void mark_rated();

    // Menu start: the completed levels among k = 0..10, ascending, into *unlocked (if given);
    // writes and returns "noOfunlocklevels", the last of them or 0.
    int unlock_scan(std::vector<int>* unlocked);

    // Buys the truck if the cash covers the price; false (and nothing written) otherwise.
    bool purchase(const std::string& truck_key, int price);

    // The level-complete panel asks the next menu start to open the garage; that start takes the
    // request (true once) and clears it.
    void set_return_to_garage();
    bool take_return_to_garage();

private:
    void add_to_int(std::string_view key, long long amount);

    engine::Store& m_store;
};
