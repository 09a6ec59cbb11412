/*
 * Drives the gameplay HUD: it turns button presses into calls on other subsystems and puts their
 * figures on labels, bars and the overlay. Awake registers the panel as the belongings view, and
 * Start then wires the buttons and sets up the lamp and dynamite stock. Stock changes are
 * forwarded to Belongings, while the Show methods only display. The damage flash and the
 * low-health warning share one image's alpha, and their tweens are tagged with that image so they
 * can be cancelled together.
 */
#include "game/ui/PanelGP.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/Belongings.h"
#include "game/model/IGameSaver.h"
#include "game/model/IInteractionHost.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/EnergyFillController.h"
#include "game/ui/IDigControls.h"
#include "game/ui/IItemAction.h"
#include "game/ui/IPlayerControls.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace game {

namespace {

// Pass localize as true when the text is a term to translate and false when it is already
// finished. Without a UI manager the notice is dropped.
void Notify(std::string_view text, TypeNoti kind, bool localize) {
    if (UIManager* ui = UIManager::Instance) {
        ui->Notify(text, kind, localize);
    }
}

// The movement the scene builder gave, else the scene's.
IPlayerControls* Movement(IPlayerControls* given) {
    return given != nullptr ? given : IPlayerControls::Instance;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetShown(ButtonEffectLogic* button, bool shown) {
    if (button != nullptr) {
        button->gameObject().SetActive(shown);
    }
}

} // namespace

void PanelGP::Awake() {
    BasePanel::Awake();
    IBelongingsView::Instance = this;
}

void PanelGP::Start() {
    WireButtons();
    SetupLamp(0);
    SetupDynamite(0);
}

// Clears the instance only if it is still this panel, so a newer panel that has registered stays
// in place. The overlay tweens write straight into the image, and one calls back into this panel,
// so they are cancelled too.
void PanelGP::OnDestroy() {
    if (IBelongingsView::Instance == this) {
        IBelongingsView::Instance = nullptr;
    }
    if (engine::Tweens::IsInstalled() && m_lowHealthImage != nullptr) {
        engine::Tweens::Runner().KillTarget(m_lowHealthImage);
    }
}

// Call once: a second run would subscribe each handler again and one press would act twice. The
// buttons must be linked by then, but the handlers look up the movement, item actions, popup and
// instances at press time, so those may arrive or change later.
void PanelGP::WireButtons() {
    for (ButtonEffectLogic* dig : {btnShovel, btnShovel2}) {
        if (dig != nullptr) {
            dig->onClick.Subscribe([] {
                if (IDigControls::Instance != nullptr) {
                    IDigControls::Instance->Dig();
                }
            });
        }
    }
    if (btnInteract != nullptr) {
        btnInteract->onClick.Subscribe([] {
            if (IInteractionHost::Instance != nullptr) {
                IInteractionHost::Instance->Interact();
            }
        });
    }
    if (btnJump != nullptr) {
        // On a touch screen the pointer enters the button the moment the finger lands.
        btnJump->onEnter.Subscribe([this] {
            if (IPlayerControls* movement = Movement(m_movement)) {
                movement->Jump();
            }
        });
    }
    if (btnJetpack != nullptr) {
        btnJetpack->onClick.Subscribe([this] { Jetpack(); });
    }
    if (btnAutoDig != nullptr) {
        btnAutoDig->onClick.Subscribe([this] { AutoDig(); });
    }
    if (btnLamp != nullptr) {
        btnLamp->onClick.Subscribe([this] {
            if (m_lamp != nullptr) {
                m_lamp->Action();
            }
        });
    }
    if (btnDynamite != nullptr) {
        btnDynamite->onClick.Subscribe([this] {
            if (m_bomb != nullptr) {
                m_bomb->Action();
            }
        });
    }
    if (btnSave != nullptr) {
        btnSave->onClick.Subscribe([this] { SaveGame(); });
    }
    if (btnSetting != nullptr) {
        btnSetting->onClick.Subscribe([] {
            if (UIManager::Instance != nullptr && UIManager::Instance->popupSetting != nullptr) {
                UIManager::Instance->popupSetting->Show();
            }
        });
    }
}

bool PanelGP::SetupMoney(int add) {
    return Belongings::SetupMoney(add);
}

void PanelGP::SetupBag(int add) {
    Belongings::SetupBag(add);
}

void PanelGP::ResetBag() {
    Belongings::ResetBag();
}

void PanelGP::SetupLamp(int add) {
    Belongings::SetupLamp(add);
}

void PanelGP::SetupDynamite(int add) {
    Belongings::SetupDynamite(add);
}

void PanelGP::ShowMoney(int money) {
    if (txtMoney != nullptr) {
        txtMoney->text = std::to_string(money);
    }
}

// A gain of 25 reads "+25$"; it is finished text, so it is not translated.
void PanelGP::ShowMoneyGained(int add) {
    Notify(fmt::format("+{}$", add), TypeNoti::REWARD, false);
}

void PanelGP::ShowMoneyRefused() {
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_notEnoughMoney);
    }
    Notify("Not enough money", TypeNoti::ERROR, true);
    if (m_popupMoney != nullptr) {
        m_popupMoney->Show();
    }
}

void PanelGP::ShowBag(int load, int capacity) {
    if (txtBag != nullptr) {
        txtBag->text = fmt::format("{}/{}", load, capacity);
    }
}

void PanelGP::ShowLamps(int count) {
    RefreshItem(count, btnLamp, txtQuantityLamp);
}

void PanelGP::ShowDynamite(int count) {
    RefreshItem(count, btnDynamite, txtQuantityDynamite);
}

void PanelGP::RefreshItem(int count, ButtonEffectLogic* button, engine::ui::Text* quantity) {
    // Callers only spend while the count is positive; a count that still went below zero
    // hides the button like an empty stock rather than offering a negative one.
    const bool any = count > 0;
    // A count of 3 shows the button and writes "3"; at 0 the button is hidden and the label left
    // as it was.
    SetShown(button, any);
    if (any && quantity != nullptr) {
        quantity->text = std::to_string(count);
    }
}

// Despite its name, percentage is a fraction: 0.35 fills about a third of the bar, while 35 would
// be clamped to a full one.
void PanelGP::ChangeHealth(float percentage) {
    if (fillHealth != nullptr) {
        fillHealth->fillAmount = std::clamp(percentage, 0.0f, 1.0f);
    }
}

void PanelGP::ChangeEnergy(float percentage) {
    if (fillEnergy != nullptr) {
        fillEnergy->fillAmount = std::clamp(percentage, 0.0f, 1.0f);
    }
}

void PanelGP::SetEnergyState(bool isLow) {
    // Looked up on use and retried until found, because the controller may be added after this
    // panel has started; once found it is kept.
    if (m_energyBarController == nullptr && fillEnergy != nullptr) {
        m_energyBarController = fillEnergy->gameObject().GetComponent<EnergyFillController>();
    }
    if (m_energyBarController != nullptr) {
        m_energyBarController->SetStateColor(isLow);
    }
}

void PanelGP::SetOverlayAlpha(float alpha) {
    if (m_lowHealthImage != nullptr) {
        m_lowHealthImage->color.a = alpha;
    }
}

void PanelGP::SetDamageTaken() {
    if (m_lowHealthImage == nullptr) {
        return;
    }
    // Ends the previous flash's fade first, so that two hits in quick succession do not leave two
    // fades writing the same alpha.
    _overlayFade.Kill();
    SetOverlayAlpha(1.0f);
    if (engine::Tweens::IsInstalled()) {
        _overlayFade = engine::Tweens::Runner()
                           .To(&m_lowHealthImage->color.a, 0.0f, DAMAGE_FLASH_SECONDS)
                           .SetTarget(m_lowHealthImage);
    }
}

// Acts only on a change, so it can be called repeatedly with the same state without restarting the
// pulse or the hold timer. The timer ending does not reset m_lowCache: after the warning has run
// out, it shows again only once health has been reported as not low and then low.
void PanelGP::SetLowHealth(bool isLow) {
    if (isLow == m_lowCache) {
        return;
    }
    if (_lowHealthRoutine.valid()) {
        StopRoutine(_lowHealthRoutine);
        _lowHealthRoutine = {};
    }
    if (isLow) {
        if (m_lowHealthImage != nullptr && engine::Tweens::IsInstalled()) {
            // Takes the image over from a damage flash still fading, which would otherwise write
            // the same alpha as the pulse. The pulse loops without end, so it relies on
            // LowHealthOff to stop it.
            engine::Tweens::Runner().KillTarget(m_lowHealthImage);
            m_healthTween = engine::Tweens::Runner()
                                .To(&m_lowHealthImage->color.a, LOW_HEALTH_PULSE_ALPHA,
                                    LOW_HEALTH_PULSE_SECONDS)
                                .SetEase(engine::Ease::LINEAR)
                                .SetLoops(-1, engine::LoopType::YOYO)
                                .SetTarget(m_lowHealthImage);
        }
        _lowHealthRoutine = StartRoutine(LowHealthTimer());
    } else {
        LowHealthOff();
    }
    m_lowCache = isLow;
}

// Shared ending for both ways out: health recovering, and the timer's fade completing. It cancels
// every tween on the image, a damage flash included, before clearing the alpha.
void PanelGP::LowHealthOff() {
    m_healthTween.Kill();
    if (m_lowHealthImage != nullptr && engine::Tweens::IsInstalled()) {
        engine::Tweens::Runner().KillTarget(m_lowHealthImage);
    }
    SetOverlayAlpha(0.0f);
}

engine::Routine PanelGP::LowHealthTimer() {
    co_await engine::Wait::Seconds(LOW_HEALTH_HOLD_SECONDS);
    // The wait is over and this routine is about to finish, so its handle is dropped; SetLowHealth
    // then has no ended routine to stop.
    _lowHealthRoutine = {};
    if (m_lowHealthImage == nullptr || !engine::Tweens::IsInstalled()) {
        LowHealthOff();
        co_return;
    }
    _overlayFade = engine::Tweens::Runner()
                       .To(&m_lowHealthImage->color.a, 0.0f, LOW_HEALTH_FADE_SECONDS)
                       .SetTarget(m_lowHealthImage)
                       .OnComplete([this] { LowHealthOff(); });
}

void PanelGP::ShowFillBattery() {
    if (m_popupBatteryFill != nullptr) {
        m_popupBatteryFill->Show();
    }
}

// The interact button takes the place of the main dig button, so exactly one of the two is shown;
// btnShovel2 is not affected.
void PanelGP::ActiveInteract(bool active) {
    SetShown(btnInteract, active);
    SetShown(btnShovel, !active);
}

// The click count's parity is the state: the first click sees 0 and switches on, the second sees 1
// and switches off. The count advances even when there is no movement to tell, so the icons follow
// the clicks.
void PanelGP::Jetpack() {
    const int before = _jetpackClickCount++;
    const bool on = before % 2 == 0;
    if (IPlayerControls* movement = Movement(m_movement)) {
        movement->Jetpack(on);
    }
    SetShown(onJetpack, on);
    SetShown(offJetpack, !on);
}

// Switches off by way of a normal click, which keeps the count, the movement and the icons in
// agreement.
void PanelGP::CheckOffJetPack() {
    if (jetpackOn()) {
        Jetpack();
    }
}

// SwitchAutoDigState carries no on or off value, so the panel's flag matches the tool only if both
// start alike and are flipped together. Switch through this method rather than setting the flag
// alone.
void PanelGP::AutoDig() {
    _autoDig = !_autoDig;
    SetShown(onAuto, _autoDig);
    SetShown(offAuto, !_autoDig);
    if (IDigControls::Instance != nullptr) {
        IDigControls::Instance->SwitchAutoDigState();
    }
}

// Does nothing when auto-dig is already off; an unconditional call to AutoDig would turn it on.
void PanelGP::CheckOffAutoDig() {
    if (_autoDig) {
        AutoDig();
    }
}

void PanelGP::DoneTutor(bool /*active*/) {}

void PanelGP::SaveGame() {
    // A save the disk refused must not be reported as done: the player may quit on it.
    if (IGameSaver::Instance != nullptr && !IGameSaver::Instance->ImmediateSave()) {
        Notify("save_failed", TypeNoti::ERROR, true);
        return;
    }
    Notify("successfully_saved", TypeNoti::REWARD, true);
}

int PanelGP::BagCapacity() {
    return Belongings::BagCapacity();
}

} // namespace game
