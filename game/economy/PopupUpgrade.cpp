/*
 * Runs the rows of the upgrade table as one group. Start fills them once and wires the battery
 * button, OnChangeLanguage passes a new language on to them, and SwitchToDrill exchanges the
 * shovel pair for the drill pair. Null rows are skipped throughout, so a scene may leave some out.
 */
#include "game/economy/PopupUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/BuyableItemScript.h"
#include "game/model/IGameSaver.h"
#include "game/model/ITutorSteps.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ui/ButtonEffectLogic.h"

namespace game {

PopupUpgrade::PopupUpgrade(const PopupParts& parts) : BasePopup(parts) {}

void PopupUpgrade::Start() {
    for (BuyableItemScript* row : m_buyAbles) {
        if (row != nullptr) {
            row->InitBuyable();
        }
    }
    // Set only after the loop, so a reader of rowsInitialised never sees true while rows are still
    // being filled.
    _rowsInitialised = true;
    if (m_batteryButton != nullptr) {
        m_batteryButton->onClick.Subscribe([self = engine::Ref<PopupUpgrade>(this)] {
            if (self && self->m_energyFill != nullptr) {
                // Requotes the refill at the click, as the battery's charge may have changed since
                // the last quote.
                self->m_energyFill->CalculatePrice();
            }
        });
    }
}

void PopupUpgrade::Show() {
    BasePopup::Show();
    if (IGameSaver::Instance != nullptr) {
        IGameSaver::Instance->ImmediateSave();
    }
    // The tutorial accepts only the step in progress: 12 follows once 11 is done.
    if (ITutorSteps::Instance != nullptr) {
        ITutorSteps::Instance->NextTutor(TUTOR_STEP_UPGRADE_OPENED);
    }
}

void PopupUpgrade::Hide() {
    BasePopup::Hide();
    if (AdsAdapter::Instance != nullptr) {
        AdsAdapter::Instance->ShowInterstitial(1, AdsAdapter::where::inter_off_upgrade, false, {},
                                               {});
    }
}

void PopupUpgrade::OnChangeLanguage() {
    for (BuyableItemScript* row : m_buyAbles) {
        if (row != nullptr) {
            row->OnChangeLanguage();
        }
    }
}

// Can be called again without harm to the layout, because each row is set to a fixed state rather
// than toggled.
void PopupUpgrade::SwitchToDrill() {
    const auto setShown = [](BuyableItemScript* row, bool shown) {
        if (row != nullptr) {
            row->gameObject().SetActive(shown);
        }
    };
    setShown(m_shovelRadius, false);
    setShown(m_shovelSpeed, false);
    setShown(m_drillRadius, true);
    setShown(m_drillSpeed, true);
    // The drill rows are filled again here because what Start gave them may be out of date by the
    // time of the swap.
    if (m_drillRadius != nullptr) {
        m_drillRadius->InitBuyable();
    }
    if (m_drillSpeed != nullptr) {
        m_drillSpeed->InitBuyable();
    }
}

} // namespace game
