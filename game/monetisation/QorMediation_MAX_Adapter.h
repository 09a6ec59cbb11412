#pragma once
// The adapter over a mediation network (engine::adnet::IMediationNetwork): the consent
// flags, initialisation, then interstitials and rewarded videos loaded and retried after
// 2^min(6, n) game seconds on the n-th failure in a row, the banner created once at the
// bottom and the MRec on request; every network event is handed to EventAds, and each paid
// impression is reported to the analytics and attribution services.
//
// The facade creates it on its "adapter" child; the network must outlive it.
#include "engine/core/Routine.h"
#include "game/monetisation/QorMediation_Adapter.h"

#include <memory>
#include <string>

namespace engine::adnet {
class IMediationNetwork;
struct MediationAdInfo;
} // namespace engine::adnet

namespace game {

class QorMediation_MAX_Adapter : public QorMediation_Adapter {
public:
    // Ad unit ids of the mediation account: build settings (OREVEIN_MAX_*_UNIT).
    static const std::string BannerAdUnitId;
    static const std::string InterstitialAdUnitId;
    static const std::string RewardedAdUnitId;
    std::string MrecAdUnitId;

    static constexpr int MAX_RETRY_EXPONENT = 6; // the delay stops growing at 64 s

    engine::adnet::IMediationNetwork* m_network = nullptr; // not owned
    bool m_bannerOnOff = true; // the persisted banner switch, read by the banner set-up

    // Seconds before the load after the n-th consecutive failure (n from 1).
    [[nodiscard]] static float RetryDelaySeconds(int failures);

    void Setup(bool interBackupForReward) override;
    void ShowInterstitial(where placement, std::string_view level, Callback onShow,
                          Callback onComplete, Callback onFail) override;
    void ShowRewardedAd(where placement, std::string_view level, Callback onComplete,
                        Callback onFail) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMRect() override;
    void HideMRect() override;
    // Not run by Setup: no MRec is created until something asks for one.
    void SetupMRec();

    [[nodiscard]] int interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    [[nodiscard]] int rewardedRetryAttempt() const { return _rewardedRetryAttempt; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeInterstitial();
    void InitializeRewarded();
    void InitializeBanner();
    void LoadInterstitial();
    void LoadRewarded();
    void LoadMRec();
    engine::Routine RetryAfter(float seconds, void (QorMediation_MAX_Adapter::*load)());
    void RevenuePaid(const engine::adnet::MediationAdInfo& ad);
    void EndFullScreen();

    int _interstitialRetryAttempt = 0;
    int _mrecRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    where _where = where::inter_rate;
    bool _fullScreenHeld = false; // the game is paused for our full-screen ad
    // Lets the network's late events find out that the adapter has gone.
    std::shared_ptr<QorMediation_MAX_Adapter*> _self =
        std::make_shared<QorMediation_MAX_Adapter*>(this);
};

} // namespace game
