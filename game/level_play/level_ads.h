// LevelAds: the ad calls a level visit makes, each the same wherever it happens: an interstitial
// and no banner when a panel leaves the level, one outcome ad with a banner per visit, and the
// pause's interstitial and banner. Leans on the AdManager singleton, silent when there is none.
#pragma once

class LevelAds {
public:
    // A panel leaves the level (retry, menu, garage, restart, home).
    static void leaving();
    // The outcome panel comes up; only the first outcome of a visit shows an ad (due goes false).
    static void outcome(bool& due);
    static void paused();
    static void hide_banner();
};
