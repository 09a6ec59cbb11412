#pragma once
// A fixed label in the player's language: on its first frame the text shows the term's
// translation, and it follows every later language change (a preview in the language list
// included), without a restart. The selling and buying tables' signs are labelled this way,
// and so is any other text that never changes but its language.
//
// The localisation installed when the label starts must outlive it (the game session's does).
#include "engine/core/Behaviour.h"
#include "engine/locale/LocaleRefreshEvent.h"

#include <string>

namespace engine {
class Localization;
}
namespace engine::ui {
class Text;
}

namespace game {

class BuySellLocalizer : public engine::Behaviour {
public:
    BuySellLocalizer(std::string code, engine::ui::Text* txt)
        : m_code(std::move(code)), m_txt(txt) {}

    std::string m_code;      // the localisation term
    engine::ui::Text* m_txt; // the label it fills; null does nothing

    // Shows the term's translation in the current language now.
    void Translate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Localization* _subscribedTo = nullptr;
    engine::LocaleRefreshEvent::Token _token = 0;
};

} // namespace game
