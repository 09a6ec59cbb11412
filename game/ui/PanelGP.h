#pragma once
// The gameplay HUD: the buttons with which the player digs, jumps, flies, throws dynamite,
// places lamps, saves, interacts and opens the settings, and the read-outs of money, bag
// load, lamp and dynamite counts, health and battery.
//
// It shows the player's belongings (Belongings, in the model, is where they change; the
// HUD's SetupMoney, SetupBag, ResetBag, SetupLamp and SetupDynamite pass on to it) and
// never holds those values itself: it is their view while it lives.
//
// Reach it as UIManager::Instance->panelGameplay. Build the widgets first (HudBuilder.h does
// it for the game), point the fields at them, and let the first frame wire the buttons.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/model/IBelongingsView.h"
#include "game/ui/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class BasePopup;
class ButtonEffectLogic;
class IPlayerControls;
class EnergyFillController;
class IItemAction;

class PanelGP : public BasePanel, public IBelongingsView {
public:
    static constexpr float DAMAGE_FLASH_SECONDS = 0.2f;   // game seconds of the overlay fade
    static constexpr float LOW_HEALTH_PULSE_ALPHA = 0.4f; // overlay opacity at the pulse's far end
    static constexpr float LOW_HEALTH_PULSE_SECONDS = 0.7f; // game seconds of one way of the pulse
    static constexpr float LOW_HEALTH_HOLD_SECONDS = 3.0f;  // game seconds the pulse lasts
    static constexpr float LOW_HEALTH_FADE_SECONDS = 0.2f;  // game seconds of its closing fade

    // Buttons; any may be null (a test HUD with only what it needs).
    ButtonEffectLogic* btnSetting = nullptr;
    ButtonEffectLogic* btnShovel = nullptr;  // dig; swaps with btnInteract
    ButtonEffectLogic* btnShovel2 = nullptr; // a second dig button that never swaps
    ButtonEffectLogic* btnJump = nullptr;
    ButtonEffectLogic* btnLamp = nullptr;
    ButtonEffectLogic* btnDynamite = nullptr;
    ButtonEffectLogic* btnJetpack = nullptr;
    ButtonEffectLogic* btnAutoDig = nullptr;
    ButtonEffectLogic* btnSave = nullptr;
    ButtonEffectLogic* btnInteract = nullptr;

    // Read-outs.
    engine::ui::Text* txtMoney = nullptr;
    engine::ui::Text* txtBag = nullptr;
    engine::ui::Text* txtQuantityLamp = nullptr;
    engine::ui::Text* txtQuantityDynamite = nullptr;
    engine::ui::Image* fillHealth = nullptr; // fill amount 0..1 is the health fraction
    engine::ui::Image* fillEnergy = nullptr; // fill amount 0..1 is the battery fraction
    // The battery bar's colour; null: the controller on fillEnergy's object, if any.
    EnergyFillController* m_energyBarController = nullptr;

    // The jump button and the jetpack toggle drive it; null: the scene's movement.
    IPlayerControls* m_movement = nullptr;

    // The dynamite and lamp actions the item buttons run.
    IItemAction* m_bomb = nullptr;
    IItemAction* m_lamp = nullptr;

    // The on and off looks of the auto-dig and jetpack buttons.
    engine::GameObject* onAuto = nullptr;
    engine::GameObject* offAuto = nullptr;
    engine::GameObject* onJetpack = nullptr;
    engine::GameObject* offJetpack = nullptr;

    // Full-screen overlay whose opacity shows damage and low health; its colour is kept.
    engine::ui::Image* m_lowHealthImage = nullptr;

    BasePopup* m_popupMoney = nullptr;       // offered when a spend is refused
    BasePopup* m_popupBatteryFill = nullptr; // the battery refill offer

    // Changes money by `add` when the result is not negative, and refreshes the read-out.
    // A refused spend plays the not-enough-money sound, shows the red notice and the money
    // offer, changes nothing and returns false. A gain shows "+{add}$". 0 only refreshes.
    bool SetupMoney(int add);
    // Changes the bag load by `add`, clamped to 0..capacity, and shows "{load}/{capacity}".
    void SetupBag(int add);
    // Empties the bag and refreshes.
    void ResetBag();
    // Change the count by `add` (0: only refresh); the item's button shows while the count
    // is above 0, with the count on it.
    void SetupLamp(int add);
    void SetupDynamite(int add);

    // The health value's and the battery value's change listeners: set the bar's fill.
    void ChangeHealth(float percentage);
    void ChangeEnergy(float percentage);
    // Passes the low state to the battery bar's colour controller.
    void SetEnergyState(bool isLow);
    // Starts (true) or ends (false) the low-health pulse of the overlay; a repeat of the
    // state last applied does nothing. The pulse ends by itself after 3 game seconds.
    void SetLowHealth(bool isLow);
    // Flashes the overlay: full opacity, fading out over 0.2 game seconds.
    void SetDamageTaken();
    void ShowFillBattery();
    // Shows the interact button in place of the dig button (true) or the reverse.
    void ActiveInteract(bool active);

    // Toggle the jetpack / auto-dig; the Check* forms only turn them off.
    void Jetpack();
    void AutoDig();
    void CheckOffJetPack();
    void CheckOffAutoDig();
    // The tutorial has ended; the HUD has nothing to change for it.
    void DoneTutor(bool active);
    // The save button: an immediate save, then the "saved" notice, or "save failed" when the
    // disk refused it.
    void SaveGame();

    [[nodiscard]] bool autoDig() const { return _autoDig; }
    // The jetpack is on while the toggle count is odd.
    [[nodiscard]] bool jetpackOn() const { return _jetpackClickCount % 2 == 1; }
    [[nodiscard]] int jetpackClickCount() const { return _jetpackClickCount; }
    [[nodiscard]] bool lowHealthShown() const { return m_lowCache; }
    // The bag's capacity in ores; 0 without a bag in the scene (nowhere to put ores).
    [[nodiscard]] static int BagCapacity();

    // The read-outs of the belongings; a refused spend plays the not-enough-money sound,
    // shows the red notice and the money offer; a gain shows "+{add}$".
    void ShowMoney(int money) override;
    void ShowMoneyGained(int add) override;
    void ShowMoneyRefused() override;
    void ShowBag(int load, int capacity) override;
    void ShowLamps(int count) override;
    void ShowDynamite(int count) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void WireButtons();
    void RefreshItem(int count, ButtonEffectLogic* button, engine::ui::Text* quantity);
    void SetOverlayAlpha(float alpha);
    void LowHealthOff();
    engine::Routine LowHealthTimer();

    bool _autoDig = false;
    int _jetpackClickCount = 0;
    bool m_lowCache = false;
    engine::Tween m_healthTween;
    engine::Tween _overlayFade; // the damage flash or the pulse's closing fade
    engine::RoutineHandle _lowHealthRoutine{};
};

} // namespace game
