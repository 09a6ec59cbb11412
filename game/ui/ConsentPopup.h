#pragma once
// The advertising consent form as the player sees it, over the paused game: what the game
// and its partners do with data, and three answers (accept all, reject all, options). The
// same form opens later from the settings as the privacy options form.
#include "engine/adnet/IConsentFormPresenter.h"
#include "engine/core/Behaviour.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace game {

class ConsentPopup final : public engine::Behaviour, public engine::adnet::IConsentFormPresenter {
public:
    static ConsentPopup& Build(engine::Scene& scene, int sortOrder);

    engine::GameObject* m_form = nullptr;
    engine::ui::Button* m_accept = nullptr;
    engine::ui::Button* m_reject = nullptr;
    engine::ui::Button* m_options = nullptr;

    void PresentConsentForm(bool privacyOptions,
                            std::function<void(engine::adnet::ConsentChoice)> onChoice) override;
    [[nodiscard]] bool showing() const { return static_cast<bool>(_onChoice); }
    void Choose(engine::adnet::ConsentChoice choice);

private:
    void Wire(); // the buttons, once Build has made them
    void Relabel();

    std::function<void(engine::adnet::ConsentChoice)> _onChoice;
    std::vector<std::pair<engine::ui::Text*, std::string>> _terms; // translated labels
};

} // namespace game
