#pragma once
// Building the developer tools in code: the cheat popup with its coin field and buttons, and
// the money field under it. Made inactive; the UI manager (when given) gets the popup as
// popupCheat, which the settings popup's "DEV" button opens. Only a development build or a
// run with --dev builds them (the scene builder decides).
//
//   CheatParts cheats = BuildCheatPopup(servicesCanvas, {.uiManager = &ui, .bomb = bomb,
//                                                         .layers = {.cv1 = hudGroup}});
namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

class BombAction;
class DigToolManager;
class MoneyDebuggerScript;
class PanelGP;
class PlayerManager;
class PopupCheat;
class UIManager;

// The layers the popup's two toggles fade; any may be null.
struct CheatLayers {
    engine::ui::CanvasGroup* cv1 = nullptr;
    engine::ui::CanvasGroup* cv2 = nullptr;
    engine::ui::CanvasGroup* cv3 = nullptr;
    engine::ui::CanvasGroup* shovel = nullptr;
    engine::ui::CanvasGroup* notices = nullptr;
};

struct CheatBuild {
    UIManager* uiManager = nullptr;
    PanelGP* hud = nullptr; // null: the UI manager's
    PlayerManager* player = nullptr;
    DigToolManager* tools = nullptr;
    BombAction* bomb = nullptr;
    CheatLayers layers{};
};

struct CheatParts {
    PopupCheat& popup;
    MoneyDebuggerScript& money;
};

// `parent` is a full-screen element; keep it outside the layers, or hiding them hides the
// popup that shows them again.
CheatParts BuildCheatPopup(engine::Transform& parent, const CheatBuild& build = {});

} // namespace game
