/*
 * Shows and sells the next level of one upgrade, leaving the decision to the UpgradableBase it
 * looks up in the manager. InitBuyable must find that object before the row can show a price or
 * sell. After that, data runs one way: the level and price are refreshed first, and the
 * description is built from both. A price of 0 stands for the top level throughout.
 */
#include "game/economy/ItemUpgrade.h"

#include "engine/locale/Locale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyText.h"
#include "game/economy/ShovelUpgradable.h"
#include "game/economy/UpgradableBase.h"
#include "game/economy/UpgradableManager.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {
// The search goes on behind the inserted text, so a replacement that itself contains the
// placeholder cannot loop forever. `what` must not be empty.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}
} // namespace

void ItemUpgrade::Start() {
    if (UpgradableManager::Instance != nullptr) {
        m_level = UpgradableManager::Instance->GetUpgradeLevel(m_upgradeEnum);
    }
}

void ItemUpgrade::InitBuyable() {
    if (UpgradableManager* manager = UpgradableManager::Instance) {
        m_upgradableBase = manager->GetUpgradable(m_upgradeEnum);
        m_level = manager->GetUpgradeLevel(m_upgradeEnum);
    }
    CalculatePrice();
    // Must follow CalculatePrice, because DescriptionText reads m_currentPrice to choose "Max
    // level".
    OnChangeLanguage();
}

void ItemUpgrade::CalculatePrice() {
    if (m_upgradableBase == nullptr) {
        return;
    }
    if (m_upgradeFill != nullptr) {
        m_upgradeFill->fillAmount = m_upgradableBase->GetCurrentUpgradeRatio();
    }
    m_currentPrice = m_upgradableBase->GetCurrentUpgradePrice();
    if (m_priceTxt != nullptr) {
        m_priceTxt->text = m_currentPrice != 0 ? PriceText(m_currentPrice) : std::string(MAX_TEXT);
    }
}

std::string ItemUpgrade::DescriptionText() const {
    if (m_upgradableBase == nullptr) {
        return {};
    }
    if (m_currentPrice == 0) {
        return engine::Locale::Translate("Max level");
    }
    // Only the shovel radius row can announce the drill. If the cast fails or no swap is due, the
    // ordinary description below is used.
    if (m_upgradeEnum == UpgradeEnum::SHOVEL_RADIUS) {
        if (const auto* shovel = dynamic_cast<const ShovelUpgradable*>(m_upgradableBase);
            shovel != nullptr && shovel->CanSwapToDrill()) {
            return engine::Locale::Translate("des_drill_swap");
        }
    }
    std::string text = engine::Locale::Translate(UpgradeDescriptionTerm(m_upgradeEnum));
    // At m_level 2, {0} becomes the value of level 2 and {1} that of level 3.
    ReplaceAll(text, "{0}", m_upgradableBase->DescriptionValue(m_level));
    ReplaceAll(text, "{1}", m_upgradableBase->DescriptionValue(m_level + 1));
    return text;
}

void ItemUpgrade::OnChangeLanguage() {
    if (m_txtDes != nullptr) {
        m_txtDes->text = DescriptionText();
    }
}

void ItemUpgrade::BuyAction() {
    // The row spends no money itself; it only acts on AttemptUpgrade's answer, and a refusal
    // leaves it as it was.
    if (m_upgradableBase == nullptr || !m_upgradableBase->AttemptUpgrade()) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_upgrade);
    }
    CalculatePrice();
    // The cached level must be renewed before the text is rebuilt, or the description would still
    // compare the levels from before the purchase.
    if (UpgradableManager::Instance != nullptr) {
        m_level = UpgradableManager::Instance->GetUpgradeLevel(m_upgradeEnum);
    } else {
        m_level = m_upgradableBase->m_currentLevel;
    }
    OnChangeLanguage();
    TrackingEvent::LogFirebase(UpgradeEventName(m_upgradeEnum));
}

} // namespace game
