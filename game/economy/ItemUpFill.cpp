/*
 * Sells refills of a PlayerValue by two routes that share m_currentPrice and Bought. The row
 * quotes in CalculatePrice, and BuyAction charges that stored quote. The popup quotes in GetPrice,
 * and AttemptBuyAction works the price out again just before charging. Every row quote also starts
 * or stops the icon's blink from the value's low state.
 */
#include "game/economy/ItemUpFill.h"

#include "engine/locale/Locale.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyText.h"
#include "game/economy/Money.h"
#include "game/economy/RefillPricing.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/player/PlayerValue.h"
#include "game/ui/SoundManager.h"

#include <string>

namespace game {

namespace {
std::string FillText(int price) {
    return PriceText(price) + " " + engine::Locale::Translate("Fill");
}
} // namespace

void ItemUpFill::OnEnable() {
    CalculatePrice();
}

void ItemUpFill::OnDisable() {
    SetBlinking(false);
}

// The blink loops without end and writes to the icon's alpha through a pointer, so it must not
// outlive this row.
void ItemUpFill::OnDestroy() {
    _blink.Kill();
}

void ItemUpFill::SetBlinking(bool on) {
    if (on) {
        // CalculatePrice asks for the blink on each quote while the value is low. The IsActive
        // check lets a running blink go on instead of starting it over.
        if (!_blink.IsActive() && m_iconImage != nullptr && engine::Tweens::IsInstalled()) {
            m_iconImage->color.a = 1.0f;
            _blink = engine::Tweens::Runner()
                         .To(&m_iconImage->color.a, BLINK_ALPHA, BLINK_SECONDS)
                         .SetLoops(-1, engine::LoopType::YOYO)
                         .SetRealTime();
        }
        return;
    }
    _blink.Kill();
    if (m_iconImage != nullptr) {
        // The tween can be stopped anywhere between full and BLINK_ALPHA opacity, so the icon is
        // set back to opaque white.
        m_iconImage->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}

void ItemUpFill::CalculatePrice() {
    if (m_chargeScript == nullptr) {
        return;
    }
    // The last argument turns on the row's minimum price. With a scale of 0.5 and 1% missing, 0.5
    // rounds down to 0: the row asks 1, while the popup, which passes false, reads "Full".
    const RefillQuote q = QuoteRefill(m_chargeScript->m_currentValue, m_chargeScript->m_maxValue,
                                      m_chargeScale, true);
    m_currentPrice = q.price;
    if (m_priceTxt != nullptr) {
        m_priceTxt->text = q.full ? engine::Locale::Translate("Full") : FillText(q.price);
    }
    if (m_chargePercentageTxt != nullptr) {
        m_chargePercentageTxt->text = std::to_string(q.percent) + "%";
    }
    SetBlinking(m_chargeScript->GetIsLow());
}

// Needs a non-null m_chargeScript and a price already paid; both callers see to that first.
void ItemUpFill::Bought() {
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_fill);
    }
    m_chargeScript->Recharge();
    TrackingEvent::LogFirebase(BuyItemEventName(buyItem));
}

void ItemUpFill::BuyAction() {
    if (m_currentPrice == 0 || m_chargeScript == nullptr) {
        return;
    }
    if (Money::Spend(m_currentPrice)) {
        Bought();
    }
    // Runs after a refused spend too, so the text, percentage and blink follow the value as it is
    // now.
    CalculatePrice();
}

bool ItemUpFill::AttemptBuyAction() {
    if (m_chargeScript == nullptr) {
        return false;
    }
    // Charge what the popup showed: the quote without the row's minimum of 1.
    m_currentPrice = QuoteRefill(m_chargeScript->m_currentValue, m_chargeScript->m_maxValue,
                                 m_chargeScale, false)
                         .price;
    if (!Money::Spend(m_currentPrice)) {
        return false;
    }
    Bought();
    return true;
}

std::string ItemUpFill::GetPrice() const {
    if (m_chargeScript == nullptr) {
        return engine::Locale::Translate("Full");
    }
    const RefillQuote q = QuoteRefill(m_chargeScript->m_currentValue, m_chargeScript->m_maxValue,
                                      m_chargeScale, false);
    const std::string text = q.price != 0 ? FillText(q.price) : engine::Locale::Translate("Full");
    if (m_chargePercentageTxt != nullptr) {
        m_chargePercentageTxt->text = std::to_string(q.percent) + "%";
    }
    return text;
}

} // namespace game
