/*
 * Runs the choice after death. Show hides the free respawn button and OnShowed scales it in after
 * a delay, so the rewarded offer stands alone at first. Both choices end in Respawn; the free one
 * empties the ores before it, the rewarded one recharges the battery instead.
 */
#include "game/player/PopupDeath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/model/Belongings.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/model/RewardedVideo.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreType.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/player/IPlayerLife.h"
#include "game/ui/ButtonEffectLogic.h"

#include <fmt/format.h>

namespace game {

PopupDeath::PopupDeath(const PopupDeathParts& parts)
    : BasePopup(parts.popup), m_btnRespawn(parts.btnRespawn), m_btnRetrieve(parts.btnRetrieve),
      txInventory(parts.txInventory) {}

void PopupDeath::Awake() {
    BasePopup::Awake();
    const engine::Ref<PopupDeath> self(this);
    if (m_btnRespawn != nullptr) {
        m_btnRespawn->onClick.Subscribe([self] {
            if (self) {
                self->NormalRespawn();
            }
        });
    }
    if (m_btnRetrieve != nullptr) {
        m_btnRetrieve->onClick.Subscribe([self] {
            if (self) {
                self->AdsReward_Retry();
            }
        });
    }
}

// The reveal tween holds a raw pointer to the button's transform, so it is stopped before the
// popup is torn down.
void PopupDeath::OnDestroy() {
    _respawnReveal.Kill();
    BasePopup::OnDestroy();
}

void PopupDeath::Show() {
    // The free respawn waits until the rewarded offer has been seen (OnShowed brings it in).
    if (m_btnRespawn != nullptr) {
        // A reveal left from an earlier showing would go on scaling the button, so it ends before
        // the button is hidden.
        _respawnReveal.Kill();
        m_btnRespawn->gameObject().SetActive(false);
    }
    BasePopup::Show();
    if (txInventory != nullptr) {
        // Without an inventory the capacity reads 0, so 12 ores show as "12/0".
        const int capacity = Inventory::Instance != nullptr ? Inventory::Instance->m_maxAmount : 0;
        txInventory->text = fmt::format("{}/{}", PrefData::UserAmountOre(), capacity);
    }
}

void PopupDeath::OnShowed() {
    BasePopup::OnShowed();
    if (m_btnRespawn == nullptr) {
        return;
    }
    // The free choice comes a second after the rewarded one.
    engine::Transform* button = &m_btnRespawn->transform();
    m_btnRespawn->gameObject().SetActive(true);
    // The scale is 0 from the moment the button becomes active, so it stays unseen through the
    // tween's delay instead of flashing at full size.
    button->SetLocalScale(engine::Vec3(0.0f));
    _respawnReveal.Kill();
    _respawnReveal = engine::Tweens::Runner()
                         .To<engine::Vec3>([button] { return button->localScale(); },
                                           [button](engine::Vec3 s) { button->SetLocalScale(s); },
                                           engine::Vec3(1.0f), _timeScale)
                         .SetDelay(_timeScale + CLOSE_EXTRA_DELAY)
                         .SetTarget(button);
}

void PopupDeath::NormalRespawn() {
    DestroyOres();
    Respawn();
}

// The ores are recorded in three places: the bag total, the inventory's dictionary and one stored
// count per type. All must be emptied together, or they would disagree. The stored counts are
// cleared even when no inventory exists.
void PopupDeath::DestroyOres() {
    Belongings::ResetBag();
    if (Inventory::Instance != nullptr) {
        Inventory::Instance->m_inventoryDict.clear();
    }
    for (int type = 0; type < ORE_TYPE_COUNT; ++type) {
        engine::Prefs::SetInt(PrefKeys::OreKey(type), 0);
    }
}

void PopupDeath::AdsReward_Retry() {
    if (AdsAdapter::Instance == nullptr) {
        return;
    }
    // Only the callback calls Retrieve, so the popup stays open and the ores are untouched until
    // it runs.
    ShowRewardedVideo(AdsAdapter::where::rw_keep_ores, [self = engine::Ref<PopupDeath>(this)] {
        if (self) {
            self->Retrieve();
        }
    });
}

void PopupDeath::Retrieve() {
    if (m_energy != nullptr) {
        m_energy->Recharge();
    }
    Respawn();
}

// Shared end of both choices. Health is refilled before PlayerRespawn is called, so the player
// does not return with the empty value that opened the popup.
void PopupDeath::Respawn() {
    if (m_health != nullptr) {
        m_health->Recharge();
    }
    if (IPlayerLife::Instance != nullptr) {
        IPlayerLife::Instance->PlayerRespawn();
    }
    Hide();
}

} // namespace game
