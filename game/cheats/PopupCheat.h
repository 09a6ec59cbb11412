#pragma once
// The developer's cheat popup, opened from the settings popup's "DEV" button: add money
// (through the HUD's SetupMoney, so a spend beyond the purse is refused as in play), free a
// stuck player, hide interface layers for clean captures, give the drill super stats, and
// empty a hundred sticks of dynamite one every 0.1 s of game time while it stays open.
//
// Its two messages are fixed developer texts, never translated.
#include "engine/core/Routine.h"
#include "game/digging/StatEnum.h"
#include "game/ui/BasePopup.h"

#include <string_view>

namespace engine::ui {
class CanvasGroup;
class InputField;
} // namespace engine::ui

namespace game {

class BombAction;
class ButtonEffectLogic;
class DigToolManager;
class PanelGP;
class PlayerManager;

struct PopupCheatParts {
    PopupParts popup{};
    engine::ui::InputField* inputCoin = nullptr;
    ButtonEffectLogic* btnAddCoin = nullptr;
    ButtonEffectLogic* m_unstuck = nullptr;
    ButtonEffectLogic* m_ui1 = nullptr;
    ButtonEffectLogic* m_ui2 = nullptr;
    ButtonEffectLogic* m_superDrill = nullptr;
    ButtonEffectLogic* m_superDynamite = nullptr;
};

class PopupCheat : public BasePopup {
public:
    static constexpr std::string_view EMPTY_COIN = "Đang để trống ô nhập coin!";
    static constexpr std::string_view BAD_COIN = "Sai định dạng!";
    static constexpr int SUPER_DYNAMITE_STICKS = 100;
    static constexpr float RAPID_FIRE_SECONDS = 0.1f; // game seconds between two throws

    explicit PopupCheat(const PopupCheatParts& parts = {});

    engine::ui::InputField* inputCoin;
    ButtonEffectLogic* btnAddCoin;
    ButtonEffectLogic* m_unstuck;
    ButtonEffectLogic* m_ui1;
    ButtonEffectLogic* m_ui2;
    ButtonEffectLogic* m_superDrill;
    ButtonEffectLogic* m_superDynamite;

    // The interface layers the two toggles fade (any may be null): the HUD, the tutorial's
    // layer, a third layer, the tool's view and the notices.
    engine::ui::CanvasGroup* m_cv1 = nullptr;
    engine::ui::CanvasGroup* m_cv2 = nullptr;
    engine::ui::CanvasGroup* m_cv3 = nullptr;
    engine::ui::CanvasGroup* m_shovel = nullptr;
    engine::ui::CanvasGroup* m_cvNotis = nullptr;

    // Collaborators; null: the scene's instances (PanelGP through the UI manager).
    PanelGP* m_hud = nullptr;
    PlayerManager* m_player = nullptr;
    DigToolManager* m_tools = nullptr;
    BombAction* m_bomb = nullptr;

    // Built on creation: SIZE 1.2, RANGE 10, ENERGY 0, SPEED 0.
    StatDict m_superDict;
    bool m_isSuperDrill = false;

    void AddCoin();
    void Unstuck();
    // m_cv2, m_cv3 and m_shovel to 1 minus m_cv2's opacity.
    void ToggleLayerSet1();
    // m_cv1 to 1 minus its opacity, and every other layer to the same.
    void ToggleAllLayers();
    void SuperDrill();
    void SuperDynamite();

    void Hide() override;

protected:
    void Awake() override;

private:
    engine::Routine RapidFire(BombAction* bomb);
    [[nodiscard]] PanelGP* Hud() const;
    void Notify(std::string_view message) const;
};

} // namespace game
