// Progress: the saved-key bookkeeping, step by step in the order the game performs it.
#include "game/progress/progress.h"

#include <algorithm>
#include <limits>

std::string Progress::level_completion_key(int k) { return "level" + std::to_string(k); }

std::string Progress::truck_ownership_key(const std::string& truck_object_name) { return truck_object_name; }

int Progress::level() const { return m_store.get_int(kLevelKey); }
int Progress::selected_truck() const { return m_store.get_int(kSelectedTruckKey); }
int Progress::cash() const { return m_store.get_int(kCashKey); }
void Progress::set_level(int level) { m_store.set_int(kLevelKey, level); }
void Progress::set_selected_truck(int truck) { m_store.set_int(kSelectedTruckKey, truck); }
bool Progress::is_level_completed(int k) const { return m_store.get_int(level_completion_key(k)) == 1; }
bool Progress::owns_truck(const std::string& truck_key) const { return m_store.get_int(truck_key) == 1; }

void Progress::seed_first_run() {
    // The sound key stands for the whole group: if it is saved and the sensitivity is not, the
    // sensitivity stays missing and steering_gain falls back to 1.
    if (m_store.has_key(kSoundKey)) return;
    m_store.set_float(kSoundKey, 1.0f);
    m_store.set_float(kMusicKey, 1.0f);
    m_store.set_float(kSensitivityKey, 0.5f);
    m_store.set_int(kColorKey, 2);
}

double Progress::steering_gain() const {
    if (!m_store.has_key(kSensitivityKey)) return 1.0;
    // A stored value outside the slider's range is held to its ends: 3 still gives 1.5 and -2
    // gives 0.5.
    return 0.5 + std::clamp(static_cast<double>(m_store.get_float(kSensitivityKey)), 0.0, 1.0);
}

int Progress::control_method() const {
    const int method = m_store.get_int(kColorKey);
    return method >= 1 && method <= 3 ? method : 0;
}

bool Progress::count_completion_for_rate_panel() {
    // Before a rating, the first call raises the count to 1 and returns false, the second to 2 and
    // returns true. It stays true on later calls until rate_panel_shown resets the count.
    if (m_store.get_int(kRateDoneKey) == 0) add_to_int(kShowRatePanelKey, 1);
    return m_store.get_int(kShowRatePanelKey) >= 2;
}

void Progress::record_completion(int level, int total_score) {
    // Levels count from 1 and keys from 0, so finishing level 3 sets "level2". Setting the key
    // twice changes nothing, but the score is paid on each call.
    m_store.set_int(level_completion_key(level - 1), 1);
    add_to_int(kCashKey, total_score);
}

void Progress::rate_panel_shown() { m_store.set_int(kShowRatePanelKey, 0); }

void Progress::mark_rated() { m_store.set_int(kRateDoneKey, 1); }

int Progress::unlock_scan(std::vector<int>* unlocked) {
    if (unlocked) unlocked->clear();
    int furthest = 0;
    for (int k = 0; k <= kLastUnlockingCompletion; ++k) {
        // A gap does not end the scan: with keys 0, 1 and 4 set, the list is 0, 1, 4 and the
        // result 4. A result of 0 means either no level or just the first, which only the list
        // tells apart.
        if (!is_level_completed(k)) continue;
        if (unlocked) unlocked->push_back(k);
        furthest = k;
    }
    m_store.set_int(kUnlockedLevelsKey, furthest);
    return furthest;
}

bool Progress::purchase(const std::string& truck_key, int price) {
    if (cash() < price) return false;
    m_store.set_int(truck_key, 1);
    // Widened before the sign is changed, since the lowest int has no positive counterpart.
    add_to_int(kCashKey, -static_cast<long long>(price));
    return true;
}

void Progress::set_return_to_garage() { m_store.set_string(kPanelKey, std::string(kPanelTruckSelection)); }

bool Progress::take_return_to_garage() {
    // Any other value is left in place; only the request itself is cleared.
    if (m_store.get_string(kPanelKey) != kPanelTruckSelection) return false;
    m_store.set_string(kPanelKey, "");
    return true;
}

// Sums are held to the int range: a hand-edited file near the limit must not overflow.
void Progress::add_to_int(std::string_view key, long long amount) {
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    // The sum is made in long long and then narrowed: 2147483600 plus 100 is stored as 2147483647.
    m_store.set_int(key, static_cast<int>(std::clamp(m_store.get_int(key) + amount, kMin, kMax)));
}
