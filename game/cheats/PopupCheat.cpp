/*
 * Runs the developer cheats behind the popup's buttons. Awake ties each button to a method and
 * fills the super drill's stat table. The methods prefer the objects set on the popup; the HUD,
 * player and tools fall back to the shared instances at the time of use, while the bomb has no
 * fallback. Only the rapid fire lasts beyond its click, as a routine that Hide stops.
 */
#include "game/cheats/PopupCheat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/cheats/CheatText.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DrillScript.h"
#include "game/economy/BombAction.h"
#include "game/economy/Consumables.h"
#include "game/state/PlayerManager.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"
#include "game/util/Yielder.h"

namespace game {

namespace {

// Skips a missing button, so a popup with only some of its buttons still works. The method is kept
// by pointer and runs only while the popup is there.
void Wire(ButtonEffectLogic* button, PopupCheat* popup, void (PopupCheat::*action)()) {
    if (button == nullptr) {
        return;
    }
    button->onClick.Subscribe([self = engine::Ref<PopupCheat>(popup), action] {
        if (self) {
            (self.Get()->*action)();
        }
    });
}

// A missing layer counts as fully visible, so a toggle led by it gives 0.
float Opacity(const engine::ui::CanvasGroup* group) {
    return group != nullptr ? group->alpha : 1.0f;
}

void SetOpacity(engine::ui::CanvasGroup* group, float alpha) {
    if (group != nullptr) {
        group->alpha = alpha;
    }
}

} // namespace

PopupCheat::PopupCheat(const PopupCheatParts& parts)
    : BasePopup(parts.popup), inputCoin(parts.inputCoin), btnAddCoin(parts.btnAddCoin),
      m_unstuck(parts.m_unstuck), m_ui1(parts.m_ui1), m_ui2(parts.m_ui2),
      m_superDrill(parts.m_superDrill), m_superDynamite(parts.m_superDynamite) {}

void PopupCheat::Awake() {
    BasePopup::Awake();
    Wire(btnAddCoin, this, &PopupCheat::AddCoin);
    Wire(m_unstuck, this, &PopupCheat::Unstuck);
    Wire(m_ui1, this, &PopupCheat::ToggleLayerSet1);
    Wire(m_ui2, this, &PopupCheat::ToggleAllLayers);
    Wire(m_superDynamite, this, &PopupCheat::SuperDynamite);
    Wire(m_superDrill, this, &PopupCheat::SuperDrill);
    m_superDict = {{StatEnum::SIZE, 1.2f},
                   {StatEnum::RANGE, 10.0f},
                   {StatEnum::ENERGY, 0.0f},
                   {StatEnum::SPEED, 0.0f}};
}

PanelGP* PopupCheat::Hud() const {
    if (m_hud != nullptr) {
        return m_hud;
    }
    return UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay : nullptr;
}

void PopupCheat::Notify(std::string_view message) const {
    if (UIManager::Instance != nullptr) {
        UIManager::Instance->Notify(message, TypeNoti::ERROR, false);
    }
}

void PopupCheat::AddCoin() {
    const std::string text = inputCoin != nullptr ? inputCoin->text() : std::string();
    // An empty field has its own message; one holding only spaces gets past here and is reported
    // as a bad number.
    if (text.empty()) {
        Notify(EMPTY_COIN);
        return;
    }
    const std::optional<int> amount = ParseWholeNumber(text);
    if (!amount) {
        Notify(BAD_COIN);
        return;
    }
    if (PanelGP* hud = Hud()) {
        // A negative amount goes through as typed: "-100" calls SetupMoney with -100.
        static_cast<void>(hud->SetupMoney(*amount));
    }
}

void PopupCheat::Unstuck() {
    PlayerManager* player = m_player != nullptr ? m_player : PlayerManager::Instance;
    if (player != nullptr) {
        player->ResetPlayer();
    }
}

void PopupCheat::ToggleAllLayers() {
    // The first layer decides for all, which brings them back in step. If the other toggle has
    // hidden m_cv2 while m_cv1 is at 1, this press sets all five to 0 and the next sets them to 1.
    const float alpha = 1.0f - Opacity(m_cv1);
    SetOpacity(m_cv1, alpha);
    for (engine::ui::CanvasGroup* group : {m_cv2, m_cvNotis, m_cv3, m_shovel}) {
        SetOpacity(group, alpha);
    }
}

void PopupCheat::ToggleLayerSet1() {
    // Led by m_cv2; m_cv1 and the notices keep their opacity.
    const float alpha = 1.0f - Opacity(m_cv2);
    SetOpacity(m_cv2, alpha);
    SetOpacity(m_cv3, alpha);
    SetOpacity(m_shovel, alpha);
}

void PopupCheat::SuperDrill() {
    // Each press switches between the super table and the drill's own stats.
    m_isSuperDrill = !m_isSuperDrill;
    DigToolManager* tools = m_tools != nullptr ? m_tools : DigToolManager::Instance;
    DigToolBase* drill = tools != nullptr ? tools->m_drill : nullptr;
    if (drill == nullptr) {
        return;
    }
    if (m_isSuperDrill) {
        drill->SetStatDict(m_superDict);
    } else {
        drill->ResetStat();
    }
}

void PopupCheat::SuperDynamite() {
    // Ends a loop already running, so a second press does not fire at double rate.
    StopAllRoutines();
    if (m_bomb == nullptr) {
        return;
    }
    StartRoutine(RapidFire(m_bomb));
    m_bomb->UpdateAmount(SUPER_DYNAMITE_STICKS);
}

engine::Routine PopupCheat::RapidFire(BombAction* bomb) {
    // The stock is read after each wait: the sticks are added just after this starts, so a
    // first test before any wait would find none and end at once.
    while (true) {
        co_await Yielder::Get(RAPID_FIRE_SECONDS);
        // Reads the shared stock, so sticks the player already had are fired as well as the added
        // ones.
        if (Consumables::DynamiteStock() <= 0) {
            co_return;
        }
        bomb->Action();
    }
}

void PopupCheat::Hide() {
    StopAllRoutines(); // the rapid fire ends with the popup
    BasePopup::Hide();
}

} // namespace game
