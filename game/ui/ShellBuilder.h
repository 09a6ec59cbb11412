#pragma once
// Building the shell's widgets in code, for the scene builder and the tests: the notice
// slots of the UI manager and the frame of a popup (body, close button, optional backdrop).
//
//   auto slots = CreateNotifySlots(hud.transform());
//   ui.notifies = slots.objects;
//   ui.txtNotifies = slots.labels;
//
//   auto frame = CreatePopupFrame(hud.transform(), "PopupSell", {.title = "SELL"});
//   auto& popup = frame.root.AddComponent<PopupSell>(frame.Parts());
//   frame.root.SetActive(false);
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BasePopup.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace game {

class ButtonEffectLogic;

struct NotifySlotSettings {
    int count = 3;
    engine::Vec2 size{600.0f, 68.0f}; // canvas units, each slot
    float top = 250.0f;               // canvas units from the top edge to the first slot
    float spacing = 12.0f;            // canvas units between slots
    float fontSize = 34.0f;           // canvas units
};

struct NotifySlots {
    std::vector<engine::GameObject*> objects; // inactive until a notice uses them
    std::vector<engine::ui::Text*> labels;
};

// Rounded dark pills stacked down from the top centre of `parent` (a full-screen element).
NotifySlots CreateNotifySlots(engine::Transform& parent, const NotifySlotSettings& settings = {});

struct PopupFrameSettings {
    engine::ui::RectSettings body =
        engine::ui::RectSettings::At(engine::ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 780.0f});
    std::string title{}; // empty: no title
    bool closeButton = true;
    bool backdrop = true; // a dimmed full-screen layer that also keeps touches off the HUD
    engine::Color backdropColor{0.0f, 0.0f, 0.0f, 0.55f};
    bool scaleMain = true;
    float timeScale = 0.2f; // seconds of every show and hide animation
};

struct PopupFrame {
    engine::GameObject& root; // where the popup component goes
    engine::ui::CanvasGroup& main;
    engine::ui::Image& body;  // lay the content out in body's rectangle
    ButtonEffectLogic* close; // null without a close button
    engine::ui::Text* title;  // null without a title
    bool scaleMain;
    float timeScale;

    [[nodiscard]] PopupParts Parts() const { return {&main, close, scaleMain, timeScale}; }
};

PopupFrame CreatePopupFrame(engine::Transform& parent, std::string name,
                            const PopupFrameSettings& settings = {});

} // namespace game
