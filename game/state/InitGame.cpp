/*
 * Runs three routines side by side: one brings in the remote configuration, one loads the game
 * scene, and one times the loading screen. They meet in static flags: applying the configuration
 * sets config_loaded, which the timing loop polls once a tick to release advertising. The loop is
 * bounded, so a configuration that never arrives delays the start but cannot block it. Ad-break
 * and notice timers, like the bar's tweens, carry this object as their target, so destroying it
 * cancels them together.
 */
#include "game/state/InitGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/locale/Locale.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/state/FireBaseRemote.h"
#include "game/state/IAppOpenSource.h"
#include "game/state/IConsentStatus.h"
#include "game/util/SaturatingMath.h"
#include "game/util/Yielder.h"

#include <cstdio>

namespace game {

namespace {

constexpr float ACTIVATION_PROGRESS = 0.9f;

// Climbs to the topmost parent, so that the whole hierarchy holding this object is kept across
// scene loads, not just a child of it.
engine::GameObject& RootOf(engine::GameObject& go) {
    engine::Transform* t = &go.transform();
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return t->gameObject();
}

// Clamping keeps the sign and the rough size, where a plain cast would wrap: 3000000000 becomes
// 2147483647 instead of a negative number.
int ToInt32(std::int64_t v) {
    // The store keeps 32-bit integers; a remote number beyond that range is clamped.
    if (v > INT32_MAX) {
        return INT32_MAX;
    }
    if (v < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int>(v);
}

} // namespace

// The flags are static and outlive the object, so a second run in the same process would otherwise
// begin with LoadComplete already true.
void InitGame::ResetRunFlags() {
    LoadComplete = false;
    InitAds = false;
    config_loaded = false;
}

void InitGame::Awake() {
    if (Instance != nullptr && Instance != this) {
        // Start may still be called on the surplus object, so the mark keeps it from launching a
        // second scene load and loading screen.
        _inert = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    IStartupNotice::Instance = this;
    engine::DontDestroyOnLoad(RootOf(gameObject()));
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    StartRoutine(RemoteConfigRoutine());
}

// A surplus object passes through here too; the comparisons keep it from clearing the pointers of
// the one that stays.
void InitGame::OnDestroy() {
    _barTween.Kill();
    // The runner is asked for only while installed, since at shutdown it may be gone before this
    // object.
    if (engine::Tweens::IsInstalled()) {
        engine::Tweens::Runner().KillTarget(this); // pending notice and ad-break calls
    }
    if (Instance == this) {
        Instance = nullptr;
    }
    if (IStartupNotice::Instance == this) {
        IStartupNotice::Instance = nullptr;
    }
}

void InitGame::Start() {
    if (_inert) {
        return;
    }
    StartRoutine(StartupRoutine());
}

engine::Routine InitGame::RemoteConfigRoutine() {
    co_await engine::Wait::Until([] { return FireBaseRemote::initialized; });
    co_await engine::Wait::NextFrame();
    engine::IRemoteConfig* remote = engine::Services::RemoteConfig();
    if (remote == nullptr) {
        co_return;
    }
    // The answer can arrive after this object is destroyed; the Ref then reads empty and the
    // callback does nothing, where a captured this would dangle.
    const engine::Ref<InitGame> self(this);
    remote->Fetch(0.0, [self](const engine::FetchResult& result) {
        if (InitGame* game = self.Get()) {
            game->OnFetched(result.succeeded());
        }
    });
}

void InitGame::OnFetched(bool succeeded) {
    engine::IRemoteConfig* remote = engine::Services::RemoteConfig();
    // A failed fetch leaves the stored switches of the last good run; no retry in this run.
    if (!succeeded || remote == nullptr) {
        return;
    }
    const engine::Ref<InitGame> self(this);
    // The flag handed to the callback is ignored: the active values are stored whatever it says.
    remote->Activate([self](bool) {
        if (InitGame* game = self.Get()) {
            game->CheckConfig();
            config_loaded = true;
        }
    });
}

void InitGame::CheckConfig() {
    engine::IRemoteConfig* remote = engine::Services::RemoteConfig();
    if (remote == nullptr) {
        return;
    }
    PrefData::set_open_ad_on_off(remote->GetBoolean(PrefKeys::OPEN_AD_ON_OFF));
    PrefData::set_open_ad_id(remote->GetString(PrefKeys::OPEN_AD_ID));
    PrefData::set_open_ad_capping_time(ToInt32(remote->GetInt64(PrefKeys::OPEN_AD_CAPPING_TIME)));
    PrefData::set_banner_ad_on_off(remote->GetBoolean(PrefKeys::BANNER_AD_ON_OFF));
    PrefData::set_inter_ad_on_off(remote->GetBoolean(PrefKeys::INTER_AD_ON_OFF));
    PrefData::set_inter_ad_capping_time(ToInt32(remote->GetInt64(PrefKeys::INTER_AD_CAPPING_TIME)));
    PrefData::set_show_rate_off_country(remote->GetBoolean(PrefKeys::SHOW_RATE_OFF_COUNTRY));
    // The last two came with a later server version: only a configuration that has the
    // medium-rectangle switch is trusted with the break time too.
    const auto keys = remote->ActiveKeys();
    if (keys.contains(PrefKeys::MREC_AD_ON_OFF)) {
        PrefData::set_mrec_ad_on_off(remote->GetBoolean(PrefKeys::MREC_AD_ON_OFF));
        PrefData::set_inter_break_time(ToInt32(remote->GetInt64(PrefKeys::INTER_BREAK_TIME)));
    }
    config_loaded = true;
}

engine::Routine InitGame::StartupRoutine() {
    // Started first so that loading overlaps the wait below instead of adding to it.
    StartRoutine(LoadGameSceneRoutine());
    if (loadingCanvas != nullptr) {
        loadingCanvas->SetActive(true);
    }
    _counter = 0;
    if (process != nullptr && engine::Tweens::IsInstalled()) {
        process->fillAmount = 0.0f;
        _barTween = engine::Tweens::Runner()
                        .To(&process->fillAmount, BAR_RUN_TARGET,
                            static_cast<float>(WAIT_TICKS) * TICK_SECONDS)
                        .SetEase(engine::Ease::LINEAR)
                        .SetTarget(this);
    }
    bool configSeen = false;
    // Read once, before this start is counted: the first three starts see 0, 1 and 2, so the third
    // is the first to reach APP_OPEN_FROM_START.
    const int openCount = PrefData::CountOpenApp();

    while (_counter < WAIT_TICKS) {
        co_await Yielder::Get(TICK_SECONDS);
        ++_counter;
        // The tick that first sees the configuration only releases advertising; the advertisement
        // is considered from the next tick on. A configuration applied 2.5 seconds in is seen at
        // tick 3, so the earliest showing is tick 4.
        if (config_loaded && !configSeen) {
            configSeen = true;
            InitAds = true;
        } else if (config_loaded && openCount >= APP_OPEN_FROM_START && appOpen != nullptr &&
                   appOpen->IsAdAvailable() && consent != nullptr && consent->IsInitialized()) {
            if (AdsAdapter::Instance != nullptr) {
                AdsAdapter::Instance->ShowAoa();
            }
            // One frame passes after the request, then the remaining ticks are skipped.
            co_await engine::Wait::NextFrame();
            break;
        }
    }

    // Counted only after the wait, so a start abandoned during it does not bring the first
    // advertisement nearer. The addition saturates, so the count cannot wrap to a negative number.
    PrefData::SetCountOpenApp(SaturatingAdd(PrefData::CountOpenApp(), 1));
    // Covers the start in which no configuration came: advertising is released anyway, with the
    // stored switches.
    InitAds = true;

    // The first tween must end before the second begins, or both would write the same fill. If the
    // wait broke off at tick 4 the bar stands near 0.39 (0.97 * 4 / 10) and covers the rest in 3
    // seconds.
    _barTween.Kill();
    if (process != nullptr && engine::Tweens::IsInstalled()) {
        _barTween = engine::Tweens::Runner()
                        .To(&process->fillAmount, 1.0f, BAR_FINISH_SECONDS)
                        .SetEase(engine::Ease::LINEAR)
                        .SetTarget(this);
    }
    co_await engine::Wait::Seconds(BAR_FINISH_SECONDS);

    // This also releases the game scene's language list, which waits for the flag.
    LoadComplete = true;
    if (loadingCanvas != nullptr) {
        loadingCanvas->SetActive(false);
    }
    co_await engine::Wait::Seconds(BANNER_DELAY_SECONDS);

    if (AdsAdapter::Instance != nullptr) {
        if (PrefData::banner_ad_on_off()) {
            AdsAdapter::Instance->ShowBanner();
        } else {
            AdsAdapter::Instance->HideBanner();
        }
    }
}

engine::Routine InitGame::LoadGameSceneRoutine() {
    _load = engine::Runtime::Current().scenes().LoadSceneAsync(gameScene);
    // Held back for at least the first tick; after that the progress is checked every frame until
    // the operation reports done.
    _load->allowSceneActivation = false;
    co_await Yielder::Get(TICK_SECONDS);
    while (true) {
        if (_load->progress() >= ACTIVATION_PROGRESS) {
            _load->allowSceneActivation = true;
        }
        if (_load->isDone()) {
            _load->allowSceneActivation = true;
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

void InitGame::ShowAdBreak(std::function<void()> action) {
    if (adBreak != nullptr) {
        adBreak->SetActive(true);
    }
    if (!engine::Tweens::IsInstalled()) {
        return;
    }
    auto& tweens = engine::Tweens::Runner();
    // An empty action is skipped, but the screen is still shown and hidden. Both calls use real
    // time, so a paused or slowed game does not stretch the break.
    if (action) {
        tweens.DelayedCall(AD_BREAK_ACTION_SECONDS, std::move(action))
            .SetRealTime()
            .SetTarget(this);
    }
    engine::GameObject* screen = adBreak;
    tweens
        .DelayedCall(AD_BREAK_HIDE_SECONDS,
                     [screen] {
                         if (screen != nullptr) {
                             screen->SetActive(false);
                         }
                     })
        .SetRealTime()
        .SetTarget(this);
}

void InitGame::Notify(std::string_view s) {
    // Only indices valid in both lists are used: four notices with three labels give three slots.
    const std::size_t slots = std::min(notifies.size(), txtNotifies.size());
    if (slots == 0) {
        return;
    }
    // _index moves on only after a notice has been shown, so a dropped one leaves the same slot
    // next in line. With three slots it runs 0, 1, 2 and back to 0.
    const auto slot = static_cast<std::size_t>(_index) % slots;
    engine::GameObject* notice = notifies[slot];
    if (notice == nullptr || notice->activeSelf()) {
        return; // the slot still shows its previous notice: this one is lost
    }
    if (engine::ui::Text* label = txtNotifies[slot]) {
        label->text = engine::Locale::Translate(s);
    }
    notice->SetActive(true);
    _index = static_cast<int>((slot + 1) % slots);
    if (engine::Tweens::IsInstalled()) {
        engine::Tweens::Runner()
            .DelayedCall(NOTICE_SECONDS, [notice] { notice->SetActive(false); })
            .SetRealTime()
            .SetTarget(this);
    }
}

} // namespace game
