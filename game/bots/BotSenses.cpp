#include "game/bots/BotSenses.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bots/BotHands.h"
#include "game/ores/Inventory.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/state/PrefData.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace game::bots {

bool BotSenses::InGame() {
    return InitGame::LoadComplete && CharacterMovement::m_instance != nullptr && UIManager::Instance != nullptr &&
           UIManager::Instance->panelGameplay != nullptr;
}

engine::Vec3 BotSenses::PlayerPosition() {
    const CharacterMovement* m = CharacterMovement::m_instance;
    return m != nullptr ? m->transform().position() : engine::Vec3{0.0f};
}

engine::Vec3 BotSenses::DigStart() {
    const GameManager* gm = GameManager::Instance;
    if (gm != nullptr && gm->m_x != nullptr) {
        return gm->m_x->transform().position();
    }
    if (gm != nullptr && gm->m_initDigPos != nullptr) {
        return gm->m_initDigPos->position();
    }
    return {17.5f, 0.0f, 17.5f};
}

int BotSenses::BagLoad() { return PrefData::UserAmountOre(); }

int BotSenses::BagCapacity() {
    return Inventory::Instance != nullptr ? Inventory::Instance->m_maxAmount : 0;
}

int BotSenses::Money() { return PrefData::UserMoney(); }

float BotSenses::Battery() {
    const EnergyScript* e = EnergyScript::Instance;
    return e != nullptr && e->m_maxValue > 0.0f ? e->m_currentValue / e->m_maxValue : 0.0f;
}

bool BotSenses::ClearPopups(BotHands& hands, const void* keep) {
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr) {
        return false;
    }
    if (auto* language = dynamic_cast<PopupLanguage*>(ui->popupLanguage);
        language != nullptr && language->isShow) {
        hands.Tap(language->buttonOk);
        return true;
    }
    bool inTheWay = false;
    for (BasePopup* popup : {ui->popupNoInternet, ui->popupSetting, ui->popupUpgrade,
                             ui->popupSell, ui->popupReward, ui->popupPowerup, ui->popupDeath,
                             ui->popupBuyShovel, ui->popupCheat}) {
        if (popup == nullptr || !popup->isShow || popup == keep) {
            continue;
        }
        inTheWay = true;
        if (hands.Tap(popup->btnClose)) {
            return true; // one tap a frame
        }
    }
    return inTheWay;
}

float YawTowards(const engine::Vec3& from, const engine::Vec3& to) {
    // Forward is +z; a positive yaw turns towards +x.
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

} // namespace game::bots
