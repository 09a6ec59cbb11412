/*
 * Keeps a small ring of coloured notices going, passes language changes on and watches the
 * network. Awake publishes the manager through Instance, Update polls for lost connection once
 * loading is done, and Notify takes the next slot and schedules its hide. Those hides are tagged
 * with this object so that OnDestroy can cancel them.
 */
#include "game/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/model/StartupFlags.h"
#include "game/ui/BasePanel.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ILocalizedWindow.h"
#include "game/ui/ISettingsInit.h"

#include <cstddef>
#include <string>

namespace game {

UIManager::UIManager() : loadComplete(&StartupFlags::loadComplete) {}

void UIManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(*Instance);
    }
    Instance = this;
}

void UIManager::OnDestroy() {
    // The runner may already be gone at shutdown, so it is checked for before use.
    if (engine::Tweens::IsInstalled()) {
        engine::Tweens::Runner().KillTarget(this); // pending notice hides
    }
    // A replaced manager leaves the newer one's Instance alone.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void UIManager::Start() {
    if (auto* settings = dynamic_cast<ISettingsInit*>(popupSetting)) {
        settings->Init();
    }
}

void UIManager::Update() {
    const bool loaded = loadComplete != nullptr && *loadComplete;
    if (loaded && popupNoInternet != nullptr && !popupNoInternet->isShow &&
        !engine::Services::Network().IsReachable()) {
        popupNoInternet->Show();
    }
}

void UIManager::Notify(std::string_view s, TypeNoti typeNoti, bool localize) {
    const std::size_t slots = std::min(notifies.size(), txtNotifies.size());
    if (slots == 0) {
        return;
    }
    // The modulus is repeated here in case the lists have shrunk since _index was stored.
    const auto slot = static_cast<std::size_t>(_index) % slots;
    engine::GameObject* notice = notifies[slot];
    if (notice == nullptr || notice->activeSelf()) {
        return; // the slot still shows its previous notice
    }
    if (engine::ui::Text* label = txtNotifies[slot]) {
        label->text = localize ? engine::Locale::Translate(s) : std::string(s);
        if (const auto color = TypeNotiColor(typeNoti)) {
            label->color = *color;
        }
    }
    notice->SetActive(true);
    // Only a shown notice moves the ring on: with 3 slots, slot 2 is followed by (2 + 1) % 3 = 0.
    _index = static_cast<int>((slot + 1) % slots);
    engine::Tweens::Runner()
        .DelayedCall(NOTICE_SECONDS, [notice] { notice->SetActive(false); })
        .SetRealTime()
        .SetTarget(this);
}

void UIManager::OnChangeLanguage() {
    if (auto* upgrade = dynamic_cast<ILocalizedWindow*>(popupUpgrade)) {
        upgrade->OnChangeLanguage();
    }
    if (auto* tutorial = dynamic_cast<ILocalizedWindow*>(panelTutor)) {
        tutorial->OnChangeLanguage();
    }
}

} // namespace game
