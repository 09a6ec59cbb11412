#pragma once
// One row of the language list: the language's own name, a tick shown while the row is the
// chosen one, and the row's button, which ticks the row and tells the language popup.
#include "engine/core/Behaviour.h"

#include <string_view>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class ButtonEffectLogic;
class PopupLanguage;

struct ItemLanguageParts {
    engine::ui::Text* txtLanguage = nullptr;
    ButtonEffectLogic* this_button = nullptr;
    engine::GameObject* tick_done = nullptr;
};

class ItemLanguage : public engine::Behaviour {
public:
    explicit ItemLanguage(const ItemLanguageParts& parts = {});

    engine::ui::Text* txtLanguage;
    ButtonEffectLogic* this_button;
    engine::GameObject* tick_done;
    int languageIndex = -1;
    // Told of a tap; the language popup sets itself here when it sets the rows up.
    PopupLanguage* popup = nullptr;

    // Shows `language` (the language's own name; its row index picks the shaping
    // language), ticks the row exactly when `isSelected` and connects the button once.
    void Init(int index, std::string_view language, bool isSelected);
    // Ticks the row, then tells the popup.
    void Button_Click();
    void SelectThis();
    void UnselectThis();
    [[nodiscard]] bool isTicked() const;

private:
    bool _connected = false;
};

} // namespace game
