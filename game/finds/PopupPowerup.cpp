/*
 * Shows a shovel power-up offer and starts the power-up once its rewarded video pays out. The look
 * and the stat rows are filled in by separate calls, and neither opens the popup. Accepting leads
 * from the button through the video's callback to the tool manager, and then the popup hides.
 */
#include "game/finds/PopupPowerup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/ShovelIncreaseStatSO.h"
#include "game/economy/EconomyText.h"
#include "game/finds/ItemPowerup.h"
#include "game/model/RewardedVideo.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ui/ButtonEffectLogic.h"

#include <cmath>

namespace game {

namespace {

// A stat missing from the dictionary counts as 0, so a power-up needs to list only the stats it
// changes.
float ValueOf(const StatDict& dict, std::size_t stat) {
    const auto it = dict.find(static_cast<StatEnum>(stat));
    return it != dict.end() ? it->second : 0.0f;
}

} // namespace

PopupPowerup::PopupPowerup(const PopupParts& parts) : BasePopup(parts) {}

void PopupPowerup::Awake() {
    BasePopup::Awake();
    if (m_acceptBtn != nullptr) {
        // The handler holds a Ref and tests it, so a click does nothing once the popup is gone.
        m_acceptBtn->onClick.Subscribe([self = engine::Ref<PopupPowerup>(this)] {
            if (self) {
                self->AdsReward_PowerUp();
            }
        });
    }
}

void PopupPowerup::Show() {
    BasePopup::Show();
}

void PopupPowerup::SetAppearance(const ShovelIncreaseStatSO& stat, bool ads) {
    if (m_displayImage != nullptr) {
        // With no sprite the image keeps its current texture and only the tint changes.
        if (stat.DisplaySprite()) {
            m_displayImage->texture = stat.DisplaySprite();
        }
        m_displayImage->color = stat.DisplayColor();
    }
    if (m_shovelNameTxt != nullptr) {
        m_shovelNameTxt->text = engine::Locale::Translate(stat.DisplayName());
    }
    if (m_takeAds != nullptr) {
        m_takeAds->gameObject().SetActive(ads);
    }
    if (m_adsSprite != nullptr) {
        m_adsSprite->SetActive(ads);
    }
}

void PopupPowerup::SetInfo(const StatDict& original, const StatDict& increase) {
    // A row's index is its StatEnum value, so the rows must stand in enum order; a null row still
    // takes up its number.
    for (std::size_t i = 0; i < m_itemPowerups.size(); ++i) {
        ItemPowerup* row = m_itemPowerups[i];
        if (row == nullptr) {
            continue;
        }
        const float base = ValueOf(original, i);
        const float bonus = ValueOf(increase, i);
        // The absolute value keeps rows for reductions visible too; only changes near zero are
        // hidden.
        row->gameObject().SetActive(std::abs(bonus) >= MIN_SHOWN_CHANGE);
        if (row->m_beforeText != nullptr) {
            row->m_beforeText->text = FormatDecimal(base);
        }
        if (row->m_afterText != nullptr) {
            // The increase is added to the base, not a replacement: base 2 and bonus 0.5 give 2.5
            // here.
            row->m_afterText->text = FormatDecimal(base + bonus);
        }
    }
}

void PopupPowerup::AdsReward_PowerUp() {
    ShowRewardedVideo(AdsAdapter::where::rw_power_up, [self = engine::Ref<PopupPowerup>(this)] {
        if (self) {
            self->PowerUp();
        }
    });
}

void PopupPowerup::PowerUp() {
    if (DigToolManager::Instance != nullptr) {
        DigToolManager::Instance->StartShovelPowerup();
    }
    // Hides even when there is no tool manager, so the popup cannot stay stuck open.
    Hide();
}

} // namespace game
