#pragma once
// The store-rating popup: a panel that slides up with the game's name and five stars over a
// dimmed backdrop. A star lights the stars up to it; four or fewer open the feedback panel
// (the stars move up, the title goes), five start the store's in-app review and close the
// popup. Tapping the backdrop closes it once it has finished sliding in. Closing clears
// RateControl::popupShowing and asks for the `inter_rate` interstitial (level 0).
//
// The review ticket is asked for on the first frame; when there is none at five stars it is
// asked for again, and every failure of the store's review opens the store page instead.
// Animations run on game time, each effectTime long.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/platform/Device.h"
#include "engine/services/IStoreReview.h"
#include "engine/tween/Sequence.h"
#include "game/monetisation/AdsAdapter.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine::ui

namespace game {

class RatePackage : public engine::Behaviour {
public:
    static constexpr int STARS = 5;

    // How a close asks for its interstitial. Empty (the default) goes to AdsAdapter::Instance.
    using InterstitialRequest = std::function<void(int level, AdsAdapter::where placement)>;
    // How the store page is opened. Empty (the default) uses the device's browser.
    using UrlOpener = std::function<engine::OpenResult(std::string_view url)>;

    engine::ui::Text* txtNameGame = nullptr;
    std::array<engine::GameObject*, STARS> starsOn{}; // the lit face of each star
    engine::ui::RectTransform* starRow = nullptr;
    engine::GameObject* feedbackObj = nullptr;
    engine::GameObject* titleObject = nullptr;
    engine::ui::RectTransform* container = nullptr; // the sliding panel
    engine::ui::RectTransform* topPoint = nullptr;  // where the stars go for the feedback
    engine::GameObject* canvas = nullptr;           // on while shown
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::ui::Button* btnBackdrop = nullptr;
    engine::GameObject* objSubmitGray = nullptr;
    engine::GameObject* objSubmitGreen = nullptr;
    float effectTime = 0.2f;    // seconds of every animation
    float panelHeight = 852.0f; // canvas units below its rest place the panel starts
    bool showFB = false;        // the feedback panel is open

    std::string productName = "Orevein";
    std::string storePage; // the game's app-details page
    // The store's review service; null: this platform has none (the store page opens).
    engine::IStoreReview* m_reviewService = nullptr;
    InterstitialRequest requestInterstitial{};
    UrlOpener openUrl{};

    void ShowPopup();
    void HidePopup();
    // The star buttons pass 0 to 4, left to right.
    void OnStarClick(int value);
    void ShowFeedback();
    void RateAndReview();
    engine::OpenResult DirectlyOpen();

    // The backdrop closes the popup (the slide-in has finished).
    [[nodiscard]] bool backdropLive() const { return _backdropLive; }
    [[nodiscard]] bool hasTicket() const { return _ticket != nullptr; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Answer; // a service answer, shared with its callback

    engine::Routine InitReview(bool force);
    engine::Routine LaunchReview();

    engine::Sequence _sequence1;
    engine::Sequence _sequence2;
    std::unique_ptr<engine::ReviewTicket> _ticket;
    engine::RoutineHandle _preparation{};
    bool _backdropLive = false;
};

} // namespace game
