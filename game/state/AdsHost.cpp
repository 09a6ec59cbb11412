/*
 * Answers questions about advertising and consent by forwarding them to class-wide state kept
 * elsewhere, and passes on requests for the ad break and the privacy form. It stores no copies, so
 * a caller waiting for a flag can simply ask again.
 */
#include "game/state/AdsHost.h"

#include "game/model/PrefData.h"
#include "game/monetisation/AdmobManager.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/monetisation/CMPManager.h"
#include "game/monetisation/UMP.h"
#include "game/state/FireBaseRemote.h"
#include "game/state/InitGame.h"

namespace game {

bool AdsHost::ConsentInitialized() const {
    return CMPManager::Initialized;
}

bool AdsHost::InitAds() const {
    return InitGame::InitAds;
}

bool AdsHost::LoadComplete() const {
    return InitGame::LoadComplete;
}

bool AdsHost::TutorialDone() const {
    return PrefData::DoneTutorial();
}

bool AdsHost::AnalyticsReady() const {
    return FireBaseRemote::initialized;
}

// A snapshot by value: switches that change afterwards show up only in the next call.
AdsSwitches AdsHost::ReadSwitches() const {
    AdsSwitches s;
    s.aoa_on_off = PrefData::open_ad_on_off();
    s.aoa_capping_time = PrefData::open_ad_capping_time();
    s.banner_on_off = PrefData::banner_ad_on_off();
    s.mrec_banner_on_off = PrefData::mrec_ad_on_off();
    s.inter_on_off = PrefData::inter_ad_on_off();
    s.inter_capping_time = PrefData::inter_ad_capping_time();
    s.inter_break_time = PrefData::inter_break_time();
    s.open_ad_id = PrefData::open_ad_id();
    return s;
}

void AdsHost::ShowAdBreak(std::function<void()> action) {
    // Without a start-up object an empty action is skipped, since calling an empty std::function
    // throws.
    if (InitGame::Instance != nullptr) {
        InitGame::Instance->ShowAdBreak(std::move(action));
    } else if (action) {
        action(); // no start-up object to show the screen: serve the ad as it is
    }
}

bool AdsHost::RequireCmp() const {
    return CMPManager::RequireCmp;
}

void AdsHost::ShowPrivacyOptionsForm() {
    UMP::ShowPrivacyOptionsForm();
}

bool AdsHost::IsAdAvailable() const {
    // False also stands for a missing adapter or AdMob manager; the null tests come first because
    // the last call needs both.
    const AdsAdapter* ads = AdsAdapter::Instance;
    return ads != nullptr && ads->admob_manager != nullptr &&
           ads->admob_manager->IsAdsOpenAvailable();
}

} // namespace game
