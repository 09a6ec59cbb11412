#pragma once
// What the advertising did in this run, for the headless report: impressions by format,
// show requests that ended in failure, rewards granted and the revenue reported.
namespace game {

struct AdStats {
    int interstitial = 0; // full-screen impressions
    int rewarded = 0;
    int appOpen = 0;
    int banner = 0; // slot impressions (each refresh pays)
    int mrec = 0;
    int failed = 0;         // interstitial and rewarded showings that ran their failure
    int rewardsGranted = 0; // rewarded grants run (a backup interstitial's included)
    double revenue = 0.0;   // US dollars of every paid impression reported

    static AdStats& Current() {
        static AdStats stats;
        return stats;
    }
    static void Reset() { Current() = AdStats{}; }
};

} // namespace game
