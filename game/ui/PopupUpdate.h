#pragma once
// The update the store asks for before play goes on: a popup with no close button whose
// one button opens the game's page in the store. It stands in for the store's own
// full-screen update screen, which a desktop build has no store to show.
#include "engine/platform/Device.h"
#include "engine/services/IAppUpdatePresenter.h"
#include "game/ui/BasePopup.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class ButtonEffectLogic;

struct PopupUpdateParts {
    PopupParts popup{};
    ButtonEffectLogic* btnUpdate = nullptr;
    std::string storeUrl{}; // the game's page in the store (data/tuning/services.json)
};

class PopupUpdate : public BasePopup, public engine::IAppUpdatePresenter {
public:
    // How the store page is opened. Empty (the default) uses the device's browser.
    using UrlOpener = std::function<engine::OpenResult(std::string_view url)>;

    explicit PopupUpdate(const PopupUpdateParts& parts = {});

    ButtonEffectLogic* btnUpdate;
    std::string storeUrl;
    UrlOpener openUrl{};

    // Shows the popup (the store's immediate update).
    void PresentImmediateUpdate(const engine::AppUpdateInfo& info) override;
    // Opens the store page; the popup stays until the new version is installed.
    engine::OpenResult OpenStore();

protected:
    void Awake() override;
};

} // namespace game
