#pragma once
// The game scene's UI manager: it knows every panel and popup, shows the short coloured
// notices in a ring of slots, passes a language change on to the windows that cache
// translated text, and opens the no-connection popup while the device is offline.
//
// Windows that other subsystems make are set here by the scene builder as their base types;
// a window that caches translations implements ILocalizedWindow, the settings popup
// ISettingsInit.
#include "engine/core/Behaviour.h"
#include "game/ui/TypeNoti.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class BasePanel;
class BasePopup;
class PanelGP;
class PanelHome;

class UIManager : public engine::Behaviour {
public:
    static constexpr float NOTICE_SECONDS = 2.0f; // real seconds a notice stays up

    // The scene's manager; a newer manager destroys the previous one.
    static inline UIManager* Instance = nullptr;

    BasePanel* panelLoading = nullptr;
    PanelHome* panelHome = nullptr;
    BasePanel* panelTutor = nullptr;
    PanelGP* panelGameplay = nullptr;
    BasePopup* popupNoInternet = nullptr;
    BasePopup* popupSetting = nullptr;
    BasePopup* popupLanguage = nullptr;
    BasePopup* popupUpgrade = nullptr;
    BasePopup* popupSell = nullptr;
    BasePopup* popupReward = nullptr;
    BasePopup* popupPowerup = nullptr;
    BasePopup* popupDeath = nullptr;
    BasePopup* popupBuyShovel = nullptr;
    BasePopup* popupCheat = nullptr;

    // The notice slots and their labels, same order and length.
    std::vector<engine::GameObject*> notifies;
    std::vector<engine::ui::Text*> txtNotifies;

    // The start-up object's "the game scene has loaded" flag (StartupFlags::loadComplete, which
    // InitGame raises, unless set otherwise); the network watch waits for it. Null reads as not
    // loaded yet.
    const bool* loadComplete;

    UIManager();

    // Shows `s` (translated first when `localize`) in the next slot in the colour of
    // `typeNoti` for two real seconds. When that slot still shows its previous notice the
    // new one is dropped: a burst beyond the slot count within two seconds loses the rest.
    void Notify(std::string_view s, TypeNoti typeNoti, bool localize);
    // After the language changed: the upgrade popup, then the tutorial panel.
    void OnChangeLanguage();

    // The next slot to use.
    [[nodiscard]] int notifyIndex() const { return _index; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int _index = 0;
};

} // namespace game
