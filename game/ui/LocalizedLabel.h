#pragma once
// Keeps a label in the current language: shows the translation of `term` when created and
// again whenever the localisation raises its refresh event (the settings popup does after a
// language change). Put it on the label's object.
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

class LocalizedLabel : public engine::Behaviour {
public:
    explicit LocalizedLabel(std::string term) : m_term(std::move(term)) {}

    [[nodiscard]] const std::string& term() const { return m_term; }
    void SetTerm(std::string term);
    // Translates the term into the label now.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string m_term;
    engine::ui::Text* _label = nullptr;
    engine::Localization* _subscribedTo = nullptr;
    engine::LocaleRefreshEvent::Token _token = 0;
};

} // namespace game
