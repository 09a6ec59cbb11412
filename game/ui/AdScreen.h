#pragma once
// How the game shows the ads the simulated networks serve: a full-screen ad over the paused
// game (a house ad for Orevein itself with a progress bar, a countdown, and a close button
// once the ad may be closed), and the banner and MRec as placeholders in their slots. A
// rewarded video counts as watched only when it has run to its end; closing it earlier
// earns nothing.
//
// It runs on real time: the game's clock stands still while a full-screen ad is up.
#include "engine/adnet/IAdPresenter.h"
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
class Image;
class Text;
} // namespace engine::ui

namespace game {

class AdScreen final : public engine::Behaviour, public engine::adnet::IAdPresenter {
public:
    // A canvas of its own at `sortOrder` (over the HUD, the loading screen and the notices).
    static AdScreen& Build(engine::Scene& scene, int sortOrder);

    // Parts, set by Build.
    engine::GameObject* m_fullScreen = nullptr;
    engine::ui::Text* m_badge = nullptr;
    engine::ui::Text* m_network = nullptr;
    engine::ui::Text* m_countdown = nullptr;
    engine::ui::Image* m_progress = nullptr;
    engine::ui::Button* m_close = nullptr;
    engine::GameObject* m_banner = nullptr;
    engine::GameObject* m_mrec = nullptr;

    void PresentFullScreen(const engine::adnet::MediationAdInfo& ad, float lengthSeconds,
                           float closableAfterSeconds,
                           std::function<void(engine::adnet::AdViewing)> onClosed) override;
    void PresentSlot(engine::adnet::AdFormat format, const engine::adnet::MediationAdInfo& ad,
                     bool shown) override;

    [[nodiscard]] bool showing() const { return static_cast<bool>(_onClosed); }
    [[nodiscard]] bool closable() const { return _elapsed >= _closableAfter; }
    // The close button, as a tap on it does.
    void Close();

protected:
    void Update() override;

private:
    void Wire(); // the buttons, once Build has made them
    void Refresh();
    void Relabel();
    void Finish(bool watchedToEnd);

    std::function<void(engine::adnet::AdViewing)> _onClosed;
    float _length = 0.0f;        // real seconds
    float _closableAfter = 0.0f; // real seconds
    float _elapsed = 0.0f;       // real seconds since it appeared
    bool _rewarded = false;
    std::vector<std::pair<engine::ui::Text*, std::string>> _terms; // translated labels
};

} // namespace game
